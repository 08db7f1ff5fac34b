#pragma once

#include <cstdint>
#include <vector>

namespace host
{
class EffectInstance;

// The editor's picture, as the host's texture holds it after a render, turned the right way up.
struct EditorPicture
{
    std::vector<std::uint8_t> rgba; // top row first
    int width = 0;
    int height = 0;
};

// Gives the editor a texture of the size it reports, as Unity's inspector does, and sends render
// events, pumping the window messages between them, until the texture holds a picture. Throws
// HostError when none arrives.
EditorPicture captureEditor (const EffectInstance& instance);
} // namespace host
