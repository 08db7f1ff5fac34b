/*
 * Paints the pill switch and times its strike. A change to on makes clicked() start a timer; each
 * tick moves to the next step and repaints, and the paint asks getBrightness() for the one number
 * that body, sheen, outline and lamp all follow. The toggle state overrides the flicker: while the
 * switch is off, the brightness is 0 whatever the frame. Once the steps run out, the timer stops
 * and the switch stays fully lit.
 */
#include "editor/widgets/ToggleSwitch.h"

#include "editor/lookandfeel/PaintHelpers.h"
#include "processor/JuceCompat.h"

#include <algorithm>

namespace
{
constexpr juce::uint32 red = 0xffff3b30;
constexpr juce::uint32 darkBodyTop = 0xd9121417;
constexpr juce::uint32 darkBodyBottom = 0xf2121417;
constexpr juce::uint32 darkOutline = 0xff0a0b0d;
constexpr juce::uint32 litOutline = 0xccff3b30;
constexpr juce::uint32 captionOn = 0xffe9edf2;
constexpr juce::uint32 captionOff = 0xff7d8590;

// At brightness 1 the gradient runs from red lightened by 30% down to red darkened by half; at 0
// it is the dark pair.
void fillBody (juce::Graphics& g, float w, float h, float brightness)
{
    const auto lit = juce::Colour (red);
    const auto top = juce::Colour (darkBodyTop).interpolatedWith (lit.interpolatedWith (juce::Colours::white, 0.3f), brightness);
    const auto bottom = juce::Colour (darkBodyBottom).interpolatedWith (lit.interpolatedWith (juce::Colours::black, 0.5f), brightness);
    g.setGradientFill ({ top, 0.0f, 0.0f, bottom, 0.0f, h, false });
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, h * 0.5f);
}

void strokeSheen (juce::Graphics& g, float w, float h, float brightness)
{
    juce::Path sheen;
    sheen.startNewSubPath (0.25f * h, 0.22f * h);
    // The control point lies above the body, but the curve goes only halfway towards it: its
    // middle is at 0.5 * 0.22h - 0.5 * 0.05h = 0.085h.
    sheen.quadraticTo (0.5f * w, -0.05f * h, w - 0.25f * h, 0.22f * h);
    g.setColour (juce::Colours::white.withAlpha (0.12f + 0.28f * brightness));
    g.strokePath (sheen, juce::PathStrokeType (0.26f * h, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
} // namespace

ToggleSwitch::ToggleSwitch (const juce::String& caption)
    : juce::Button (caption),
      label (caption),
      flickerSequence { 0.1f, 0.85f, 0.05f, 0.6f, 1.0f, 0.2f, 0.75f, 1.0f, 0.5f, 1.0f, 1.0f }
{
    // Without this a click would leave the toggle state as it was, and clicked() would find
    // nothing new to show.
    setClickingTogglesState (true);
}

ToggleSwitch::~ToggleSwitch()
{
    stopTimer();
}

float ToggleSwitch::getBrightness() const noexcept
{
    if (! getToggleState())
        return 0.0f;

    if (! flickering)
        return 1.0f;

    const auto last = static_cast<int> (flickerSequence.size()) - 1;
    return flickerSequence[static_cast<size_t> (juce::jlimit (0, last, flickerFrame))];
}

// The base calls this after every notified change of the toggle state, including the ones a
// parameter attachment makes, so host automation and A/B recalls flicker just like a click.
void ToggleSwitch::clicked()
{
    if (getToggleState())
    {
        // Turning on again during a flicker starts it over from the first step.
        flickering = true;
        flickerFrame = 0;
        startTimer (flickerIntervalMs);
    }
    else
    {
        flickering = false;
        stopTimer();
    }
}

void ToggleSwitch::timerCallback()
{
    // With eleven steps at 33 ms, step 0 shows until the first tick, and the eleventh tick, about
    // 363 ms in, ends the flicker.
    if (++flickerFrame >= static_cast<int> (flickerSequence.size()))
    {
        flickering = false;
        stopTimer();
    }

    repaint();
}

void ToggleSwitch::paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool)
{
    const auto w = static_cast<float> (getWidth());
    const auto h = static_cast<float> (getHeight());
    const auto brightness = getBrightness();

    fillBody (g, w, h, brightness);
    strokeSheen (g, w, h, brightness);

    g.setColour (juce::Colour (darkOutline).interpolatedWith (juce::Colour (litOutline), brightness));
    // Inset by half a pixel so the one-pixel stroke falls inside the bounds; the max keeps a tiny
    // component from giving a negative size.
    g.drawRoundedRectangle (0.5f, 0.5f, std::max (0.0f, w - 1.0f), std::max (0.0f, h - 1.0f), h * 0.5f, 1.0f);

    // At height 20 the lamp is 6.8 wide and the caption starts at 2.6 * 6.8 = 17.68, rounded to
    // 18. Above a height of about 23.5 the lamp stays at 8.
    const auto lampSize = std::min (0.34f * h, 8.0f);
    drawLamp (g, { lampSize, h * 0.5f - lampSize * 0.5f, lampSize, lampSize }, juce::Colour (red),
              brightness > lampLitThreshold);

    // The toggle state, not the brightness, lights the caption: it turns light as the flicker starts.
    g.setColour (juce::Colour (getToggleState() ? captionOn : captionOff));
    g.setFont (juce::Font (juce::FontOptions (10.0f, juce::Font::bold)).withExtraKerningFactor (0.14f));
    const auto captionX = 2.6f * lampSize;
    g.drawFittedText (label.toUpperCase(),
                      juce::roundToInt (captionX), 0,
                      juce::roundToInt (std::max (0.0f, w - captionX)), juce::roundToInt (h),
                      juce::Justification::centredLeft, 1);

    if (shouldDrawButtonAsHighlighted)
    {
        g.setColour (juce::Colours::white.withAlpha (0.04f));
        g.fillRoundedRectangle (0.0f, 0.0f, w, h, h * 0.5f);
    }
}
