/*
 * Owns the pixel buffer the library paints into and drives the editor through the library's calls.
 * The constructor attaches a texture of the reported size, and a resize attaches a new one. A
 * render clears the texture, then alternates render requests with message pumping until pixels
 * appear. The view keeps a reference to the effect instance, which must outlive it because the
 * destructor still calls its library.
 */
#include "host/EditorView.h"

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
// Together with the pause below, this gives the editor about 100 * 20 ms = 2 seconds to draw
// before render() gives up.
constexpr int maxRenderRequests = 100;
constexpr auto pauseBetweenRequests = std::chrono::milliseconds (20);
constexpr int leftButton = 0;

// A cleared texture is fully transparent, so a single non-zero alpha byte, the fourth of each
// pixel, proves that something was drawn.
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

    // With height 3, picture row 0 comes from texture row 2, row 1 from row 1 and row 2 from row
    // 0.
    for (int row = 0; row < height; ++row)
        std::memcpy (picture.data() + static_cast<std::size_t> (row) * rowBytes,
                     texture.data() + static_cast<std::size_t> (height - 1 - row) * rowBytes, rowBytes);

    return picture;
}
} // namespace

EditorView::EditorView (const EffectInstance& effect) : instance (effect), editorId (effect.editorId())
{
    const auto [reportedWidth, reportedHeight] = instance.editorSize();

    if (reportedWidth <= 0 || reportedHeight <= 0)
        throw HostError ("the library reports no editor size");

    attachTexture (reportedWidth, reportedHeight);
}

EditorView::~EditorView()
{
    // Detach the texture before it goes, so no later paint reaches freed memory.
    instance.library().initialiseTexture (editorId, nullptr, 1, 1);
}

std::array<int, 2> EditorView::resize (int newWidth, int newHeight)
{
    const auto limits = instance.editorSizeLimits();
    // A request beyond a limit is held there, not refused: asking for 5000 where the largest width
    // is 1200 gives 1200, and the caller learns it from the return value.
    attachTexture (std::clamp (newWidth, limits.minWidth, limits.maxWidth),
                   std::clamp (newHeight, limits.minHeight, limits.maxHeight));
    return { width, height };
}

void EditorView::attachTexture (int newWidth, int newHeight)
{
    const auto& library = instance.library();
    width = newWidth;
    height = newHeight;

    library.setScreenBounds (editorId, 0.0f, 0.0f, static_cast<float> (width), static_cast<float> (height));
    // Four bytes per pixel. Assigning may move the storage, so the library is given the new
    // address straight after; nothing else changes the vector's size, so that address holds until
    // the next attach.
    texture.assign (static_cast<std::size_t> (width) * static_cast<std::size_t> (height) * 4, 0);
    library.initialiseTexture (editorId, texture.data(), width, height);
}

EditorPicture EditorView::render()
{
    // Without clearing, the pixels of an earlier render would pass for a fresh picture.
    std::fill (texture.begin(), texture.end(), std::uint8_t { 0 });

    for (int request = 0; request < maxRenderRequests; ++request)
    {
        instance.library().renderCallback (editorId);

        if (hasPicture (texture))
            return { topRowFirst (texture, width, height), width, height };

        // Pumping between requests lets the editor handle its window messages on this thread.
        pumpMessagesFor (pauseBetweenRequests);
    }

    throw HostError ("the editor drew nothing into its texture");
}

void EditorView::press (float x, float y)
{
    instance.library().mouseDown (editorId, x, y, 0, leftButton);
}

void EditorView::release (float x, float y)
{
    instance.library().mouseUp (editorId, x, y, 0);
}

void EditorView::click (float x, float y)
{
    press (x, y);
    release (x, y);
}

void EditorView::type (const std::string& text)
{
    for (const auto character : text)
    {
        const char name[2] { character, 0 };
        // The cast keeps bytes above 127 from becoming negative key codes; 'a' is sent as code 97
        // with the name "a".
        key (static_cast<unsigned char> (character), name);
    }
}

void EditorView::key (int keyCode, const char* name)
{
    instance.library().keyEvent (editorId, keyCode, 0, name);
}
} // namespace host
