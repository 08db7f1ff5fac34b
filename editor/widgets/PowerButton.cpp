/*
 * Paints a round toggle button in layers from the back: bezel, ticks, dark well, cap, shadow while
 * pressed, outline and caption. The toggle state chooses the cap and caption colours, and the
 * pressed state separately chooses the cap's size, position and shading. The sizes of the round
 * face derive from the button's width, and the caption gets whatever height is left below.
 */
#include "editor/widgets/PowerButton.h"

#include "processor/JuceCompat.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr juce::uint32 bezelColour = 0xff15171a;
constexpr juce::uint32 wellColour = 0xff050607;
constexpr juce::uint32 captionOn = 0xffff3b30;
constexpr juce::uint32 captionOff = 0xff7d8590;
constexpr int numTicks = 26;

struct CapColours
{
    juce::Colour centre;
    juce::Colour middle;
    juce::Colour edge;
};

CapColours capColours (bool on)
{
    if (on)
        return { juce::Colour (0xffff9a8e), juce::Colour (0xffe5251a), juce::Colour (0xff7a0f08) };

    return { juce::Colour (0xff7a3530), juce::Colour (0xff6e1510), juce::Colour (0xff3a0703) };
}

juce::Rectangle<float> disc (float x, float y, float radius)
{
    return { x - radius, y - radius, 2.0f * radius, 2.0f * radius };
}

void drawTicks (juce::Graphics& g, float cx, float cy, float r)
{
    g.setColour (juce::Colours::black.withAlpha (0.5f));

    for (int i = 0; i < numTicks; ++i)
    {
        // Ticks start at 12 o'clock and go clockwise, about 13.8 degrees apart. They end at 0.78
        // r, just outside the well's edge at 0.74 r, so the well doesn't cover them.
        const auto a = static_cast<float> (i) / static_cast<float> (numTicks) * juce::MathConstants<float>::twoPi;
        const auto s = std::sin (a);
        const auto c = std::cos (a);
        g.drawLine (cx + s * 0.96f * r, cy - c * 0.96f * r, cx + s * 0.78f * r, cy - c * 0.78f * r, 1.6f);
    }
}

// Pressed, the cap sits lower and smaller and loses the bright ring of its gradient.
void drawCap (juce::Graphics& g, float cx, float cy, float wellRadius, bool on, bool pressed)
{
    // With a well radius of 50 the raised cap has radius 46. Pressed, it shrinks to 39 and moves
    // down 5, so its lowest point is 44 from the centre and stays inside the well.
    const auto capR = (pressed ? 0.78f : 0.92f) * wellRadius;
    const auto kx = cx;
    const auto ky = pressed ? cy + 0.1f * wellRadius : cy;
    const auto colours = capColours (on);

    // The gradient is radial: its first point, up and to the left, is the brightest spot, and the
    // distance to the second sets its reach.
    juce::ColourGradient gradient (pressed ? colours.middle : colours.centre, kx - 0.4f * capR, ky - 0.4f * capR,
                                   colours.edge, kx + 0.5f * capR, ky + 0.6f * capR, true);
    if (! pressed)
        gradient.addColour (0.4, colours.middle);

    g.setGradientFill (gradient);
    g.fillEllipse (disc (kx, ky, capR));

    const auto hr = (pressed ? 0.32f : 0.42f) * capR;
    g.setColour (juce::Colours::white.withAlpha (pressed ? 0.18f : 0.5f));
    g.fillEllipse (juce::Rectangle<float> (2.0f * hr, 1.2f * hr).withCentre ({ kx - 0.32f * capR, ky - 0.34f * capR }));
}

void drawPressedShadow (juce::Graphics& g, float cx, float cy, float wellRadius)
{
    juce::Path arc;
    arc.addCentredArc (cx, cy, 0.95f * wellRadius, 0.95f * wellRadius, 0.0f, 3.4906585f, 5.934119f, true);
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    // The stroke is centred on 0.95 of the well radius and spans about 0.84 to 1.06, so it darkens
    // the well's rim and a little of the bezel.
    g.strokePath (arc, juce::PathStrokeType (0.22f * wellRadius));
}
} // namespace

PowerButton::PowerButton() : juce::Button ("Power")
{
    // Lets the base class flip the toggle state on a click; painting only reads that state.
    setClickingTogglesState (true);
}

void PowerButton::paintButton (juce::Graphics& g, bool, bool shouldDrawButtonAsDown)
{
    const auto on = getToggleState();
    const auto w = static_cast<float> (getWidth());
    const auto h = static_cast<float> (getHeight());
    // The face is a square as wide as the button, set at the top. A button of 40 by 52 gets a
    // 40-wide face and a 12-high caption strip.
    const auto faceSide = std::max (w, 0.0f);
    const auto cx = w * 0.5f;
    const auto cy = faceSide * 0.5f;
    const auto r = w * 0.5f;
    const auto wellRadius = 0.74f * r;

    g.setColour (juce::Colour (bezelColour));
    g.fillEllipse (disc (cx, cy, r));
    drawTicks (g, cx, cy, r);
    g.setColour (juce::Colour (wellColour));
    g.fillEllipse (disc (cx, cy, wellRadius));

    drawCap (g, cx, cy, wellRadius, on, shouldDrawButtonAsDown);

    if (shouldDrawButtonAsDown)
        drawPressedShadow (g, cx, cy, wellRadius);

    // The half-unit inset keeps the one-unit outline inside the face, and the floor at zero covers
    // a button without width.
    const auto outlineSide = std::max (2.0f * r - 1.0f, 0.0f);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.drawEllipse (cx - r + 0.5f, cy - r + 0.5f, outlineSide, outlineSide, 1.0f);

    const auto captionHeight = std::max (h - faceSide, 0.0f);

    // A strip of 4 units or less gets no caption. Above that the type is three quarters of the
    // strip's height, up to 9: a strip of 10 gives 7.5.
    if (captionHeight > 4.0f)
    {
        g.setColour (juce::Colour (on ? captionOn : captionOff));
        g.setFont (juce::Font (juce::FontOptions (std::min (captionHeight * 0.75f, 9.0f), juce::Font::bold))
                       .withExtraKerningFactor (0.1f));
        g.drawText ("AZ-5", juce::Rectangle<float> (0.0f, faceSide, w, captionHeight).toNearestInt(),
                    juce::Justification::centred, false);
    }
}
