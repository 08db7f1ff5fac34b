/*
 * Small stateless helpers that read the power value, smooth a meter's movement, and draw its
 * frame, segments, glass and type. The drawing functions leave the last colour or gradient set in
 * the graphics context, except the glass, which restores the context it found.
 */
#include "editor/widgets/MeterDrawing.h"

#include "editor/lookandfeel/PaintHelpers.h"
#include "processor/JuceCompat.h"

namespace meters
{
bool isPoweredOn (float rawPowerValue)
{
    return rawPowerValue > 0.5f;
}

float followed (float shown, float target, float riseRate, float fallRate)
{
    // The rate is a fraction of the remaining distance, so steps shrink on approach: at 0.45, a
    // value of 0 heading for 10 goes to 4.5, then 6.975.
    const auto rate = target > shown ? riseRate : fallRate;
    return shown + rate * (target - shown);
}

juce::Rectangle<float> insetArea (float width, float height, float inset)
{
    // A width of 1 with an inset of 1 would give -1, hence the floor at zero.
    return { inset, inset, std::max (width - 2.0f * inset, 0.0f), std::max (height - 2.0f * inset, 0.0f) };
}

void drawBezel (juce::Graphics& g, float width, float height, float cornerSize, float thickness)
{
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff3c3f45), 0.0f, 0.0f, juce::Colour (0xff15171a), 0.0f,
                                             height, false));
    g.drawRoundedRectangle (insetArea (width, height, 1.0f), cornerSize, thickness);
}

void drawInnerEdge (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize)
{
    g.setColour (juce::Colours::black.withAlpha (static_cast<juce::uint8> (0x80)));
    g.drawRoundedRectangle (area, cornerSize, 1.0f);
}

void drawSegment (juce::Graphics& g, juce::Rectangle<float> square, juce::Colour colour, bool lit)
{
    if (lit)
    {
        drawLamp (g, square, colour, true);
        return;
    }

    g.setColour (juce::Colour (0xff20232a));
    g.fillEllipse (square);
    g.setColour (juce::Colour (0xff0a0b0d));
    g.drawEllipse (square, 0.5f);
}

void drawClippedGlass (juce::Graphics& g, juce::Rectangle<float> face, float cornerSize)
{
    // Restores the clip region on return, so later drawing isn't confined to the face.
    juce::Graphics::ScopedSaveState saved (g);
    juce::Path outline;
    outline.addRoundedRectangle (face, cornerSize);
    g.reduceClipRegion (outline);
    drawGlassReflection (g, face);
}

juce::Font boldFont (float height, float extraKerning)
{
    return juce::Font (juce::FontOptions (height, juce::Font::bold).withKerningFactor (extraKerning));
}
} // namespace meters
