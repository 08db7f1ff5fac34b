/*
 * Reports a press on either half of the switch and paints the two halves, lighting the one that
 * isB selects. A press goes only to the callback and leaves isB alone, so the picture changes once
 * the owner has set isB and asked for a repaint.
 */
#include "editor/widgets/ABSwitch.h"

#include "processor/JuceCompat.h"

#include <algorithm>

namespace
{
constexpr juce::uint32 bodyColour = 0xb2121417;
constexpr juce::uint32 outlineColour = 0xff0a0b0d;
constexpr juce::uint32 amber = 0xffffb000;
constexpr juce::uint32 litLetter = 0xffe9edf2;
constexpr juce::uint32 darkLetter = 0xff7d8590;
} // namespace

void ABSwitch::mouseDown (const juce::MouseEvent& e)
{
    // A press exactly on the middle line counts as A, because the comparison is strict. Without a
    // callback the press has no effect.
    if (onChange)
        onChange (e.position.x > static_cast<float> (getWidth()) * 0.5f);
}

void ABSwitch::paint (juce::Graphics& g)
{
    const auto w = static_cast<float> (getWidth());
    const auto h = static_cast<float> (getHeight());

    g.setColour (juce::Colour (bodyColour));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, h * 0.5f);

    const auto leftWidth = std::min (w, w * 0.5f);
    drawHalf (g, { 0.0f, 0.0f, leftWidth, h }, "A", ! isB);
    drawHalf (g, { leftWidth, 0.0f, w - leftWidth, h }, "B", isB);

    g.setColour (juce::Colour (outlineColour));
    g.drawRoundedRectangle (0.5f, 0.5f, std::max (w - 1.0f, 0.0f), std::max (h - 1.0f, 0.0f), h * 0.5f, 1.0f);
}

void ABSwitch::drawHalf (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& letter, bool lit)
{
    if (lit)
    {
        // The lit plate is pulled in by 2 px so that the body shows around it.
        const auto plate = area.reduced (2.0f);
        g.setColour (juce::Colour (amber).withAlpha (0.22f));
        g.fillRoundedRectangle (plate, area.getHeight() * 0.4f);
        g.setColour (juce::Colour (amber).withAlpha (0.6f));
        g.drawRoundedRectangle (plate, area.getHeight() * 0.4f, 1.0f);
    }

    g.setColour (juce::Colour (lit ? litLetter : darkLetter));
    g.setFont (juce::Font (juce::FontOptions (10.5f, juce::Font::bold)).withExtraKerningFactor (0.06f));
    g.drawText (letter, area.toNearestInt(), juce::Justification::centred, false);
}
