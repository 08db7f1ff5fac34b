#include "host/EditorCapture.h"

#include "host/EffectInstance.h"
#include "host/HostError.h"
#include "host/MessagePump.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace host
{
namespace
{
constexpr int maxRenderRequests = 100;
constexpr auto pauseBetweenRequests = std::chrono::milliseconds (20);

bool hasPicture (const std::vector<std::uint8_t>& rgba)
{
    for (std::size_t alpha = 3; alpha < rgba.size(); alpha += 4)
        if (rgba[alpha] != 0)
            return true;

    return false;
}

// The texture's rows run from the bottom up.
std::vector<std::uint8_t> topRowFirst (const std::vector<std::uint8_t>& texture, int width, int height)
{
    const auto rowBytes = static_cast<std::size_t> (width) * 4;
    std::vector<std::uint8_t> picture (texture.size());

    for (int row = 0; row < height; ++row)
        std::memcpy (picture.data() + static_cast<std::size_t> (row) * rowBytes,
                     texture.data() + static_cast<std::size_t> (height - 1 - row) * rowBytes, rowBytes);

    return picture;
}
} // namespace

EditorPicture captureEditor (const EffectInstance& instance)
{
    const auto& library = instance.library();
    const auto id = instance.editorId();
    const auto [width, height] = instance.editorSize();

    if (width <= 0 || height <= 0)
        throw HostError ("the library reports no editor size");

    std::vector<std::uint8_t> texture (static_cast<std::size_t> (width) * static_cast<std::size_t> (height) * 4);
    library.initialiseTexture (id, texture.data(), width, height);
    library.setScreenBounds (id, 0.0f, 0.0f, static_cast<float> (width), static_cast<float> (height));

    for (int request = 0; request < maxRenderRequests; ++request)
    {
        library.renderCallback (id);

        if (hasPicture (texture))
        {
            // Detach the texture before it goes, so no later paint reaches freed memory.
            library.initialiseTexture (id, nullptr, 1, 1);
            return { topRowFirst (texture, width, height), width, height };
        }

        pumpMessagesFor (pauseBetweenRequests);
    }

    library.initialiseTexture (id, nullptr, 1, 1);
    throw HostError ("the editor drew nothing into its texture");
}
} // namespace host
