#pragma once

#include "host/EditorCapture.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace host
{
class EffectInstance;

// The editor as Unity's inspector shows it: a texture of the size the library reports, render
// requests that fill it, and mouse and key events at points of the picture. Resizing keeps to the
// size limits the library reports, as Unity's GUI script does, then gives the editor its new
// bounds and a new texture of that size.
class EditorView
{
public:
    explicit EditorView (const EffectInstance& instance);
    ~EditorView();

    // Asks for a size; returns the size the view has afterwards, held within the reported limits.
    std::array<int, 2> resize (int width, int height);

    // Sends render requests until the texture holds a fresh picture. Throws HostError when none arrives.
    EditorPicture render();

    void press (float x, float y);
    void release (float x, float y);
    void click (float x, float y);

    // Key events as Unity sends them: a printable character as its own code, return as 13.
    void type (const std::string& text);
    void key (int keyCode, const char* name = "");

    EditorView (const EditorView&) = delete;
    EditorView& operator= (const EditorView&) = delete;

private:
    void attachTexture (int newWidth, int newHeight);

    const EffectInstance& instance;
    const int editorId;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> texture;
};
} // namespace host
