/*
 * Polls two atomics on a timer, smooths the amount, and draws it as a waveform icon, lamps, a bar
 * and a number. The timer tick is where the sources are read: it updates powered and shownAmount
 * and asks for a repaint once the picture would differ noticeably. Painting then works from those
 * two members alone, so its parts agree with each other within a frame. Each paint builds a fresh
 * Layout from the component size and hands it to the helpers, which do no sizing of the zones
 * themselves. When the power is off, the colour turns grey and dim, the lamps and the bar go out,
 * and the number reads zero.
 */
#include "editor/widgets/DiodeMeter.h"

#include "editor/lookandfeel/PaintHelpers.h"
#include "editor/widgets/MeterDrawing.h"

#include <cmath>

namespace
{
// No elapsed time is passed along with these rates, so how fast the meter moves is tied to
// pollIntervalMs; changing one calls for retuning the other.
constexpr float riseRate = 0.45f;
constexpr float fallRate = 0.1f;
// In units of the 0..1 amount, so 0.0015 is 0.15 points on the percentage read-out.
constexpr float repaintThreshold = 0.0015f;
constexpr int pollIntervalMs = 33;
constexpr int wavePoints = 48;
constexpr float lampGap = 2.0f;
// Together with the 10 px gap before it, this makes up the 100 px that Layout takes off the row
// width; change them together.
constexpr float textColumnWidth = 90.0f;
const juce::Colour offColour (0xff7d8590);
const juce::Colour darkTrack (0xff20232a);
const juce::Colour darkOutline (0xff0a0b0d);
} // namespace

// Splits the area inside a 6 px margin into a square icon on the left, a lamp row over a bar in
// the middle, and a fixed text column on the right. Only the middle zone stretches with the width,
// and it is the one that runs out first, so rowWidth can be zero or negative and has to be checked
// before use.
struct DiodeMeter::Layout
{
    float contentHeight;
    juce::Point<float> iconCentre;
    float iconRadius;
    float rowX;
    float rowWidth; // the lamps and the bar, left of the text column
    float barY;
    float barHeight;
    float textX;

    // For 300 x 60 the content is 288 x 48: the icon takes 48 and its gap 10, so the row starts at
    // 64 and is 288 - 48 - 10 - 100 = 130 wide. The text then starts at 204 and its 90 px end at
    // 294, right on the margin.
    Layout (float w, float h)
    {
        const auto content = meters::insetArea (w, h, 6.0f);
        const auto width = content.getWidth();
        contentHeight = content.getHeight();
        const auto iconSide = std::min (width, contentHeight);
        const auto iconGap = std::min (width - iconSide, 10.0f);
        iconCentre = { 6.0f + iconSide / 2.0f, 6.0f + contentHeight / 2.0f };
        iconRadius = 0.48f * contentHeight;
        rowX = 6.0f + iconSide + iconGap;
        rowWidth = width - iconSide - iconGap - 100.0f;
        textX = rowX + rowWidth + 10.0f;
        // The lower 58% of the height holds the gap and the bar. Capping the gap at that share
        // keeps barHeight from going negative on a very low meter. With a content height of 48,
        // the bar starts at 32.16 and is 21.84 high, ending at 54.
        const auto verticalGap = std::min (0.58f * contentHeight, 6.0f);
        barY = 6.0f + 0.42f * contentHeight + verticalGap;
        barHeight = 0.58f * contentHeight - verticalGap;
    }
};

// Both pointers are dereferenced on every tick without a check, so neither may be null.
DiodeMeter::DiodeMeter (const std::atomic<float>* amountSourceToUse, const std::atomic<float>* powerSourceToUse)
    : amountSource (amountSourceToUse), powerSource (powerSourceToUse)
{
    startTimer (pollIntervalMs);
}

// Stops the ticks before the members that timerCallback uses are destroyed.
DiodeMeter::~DiodeMeter()
{
    stopTimer();
}

void DiodeMeter::timerCallback()
{
    // The amount keeps being followed while the power is off, so the meter shows the current value
    // at once when it comes back on.
    powered = meters::isPoweredOn (powerSource->load());
    const auto target = juce::jlimit (0.0f, 1.0f, amountSource->load());
    shownAmount = meters::followed (shownAmount, target, riseRate, fallRate);

    // Compares with the last painted amount, not with the previous tick, so a slow drift adds up
    // until it passes the threshold instead of being missed forever. The initial lastPaintedAmount
    // of -1 lies outside the range and forces a repaint on the first tick.
    if (std::abs (shownAmount - lastPaintedAmount) > repaintThreshold || powered != lastPaintedPowered)
    {
        lastPaintedPowered = powered;
        lastPaintedAmount = shownAmount;
        repaint();
    }
}

// Nothing to store here, since paint derives its Layout from the current size each time.
void DiodeMeter::resized()
{
}

juce::String DiodeMeter::readoutText() const
{
    return juce::String (static_cast<double> (powered ? 100.0f * shownAmount : 0.0f), 1) + "%";
}

// Draws from back to front: the glass comes last so that it lies over the icon, the lamps, the bar
// and the text.
void DiodeMeter::paint (juce::Graphics& g)
{
    const auto w = static_cast<float> (getWidth());
    const auto h = static_cast<float> (getHeight());
    const Layout layout (w, h);
    const auto brightness = powered ? 1.0f : 0.18f;
    const auto colour = powered ? meterColourAt (shownAmount) : offColour;

    meters::drawBezel (g, w, h, 7.0f, 2.5f);
    meters::drawInnerEdge (g, meters::insetArea (w, h, 3.0f), 5.0f);
    paintIcon (g, layout, colour, brightness);

    // Too narrow a meter leaves no room for the lamp row and the bar.
    if (layout.rowWidth > 0.0f)
    {
        paintLamps (g, layout);
        paintBar (g, layout, colour);
    }

    paintText (g, layout, colour, brightness);
    meters::drawClippedGlass (g, meters::insetArea (w, h, 3.0f), 5.0f);
}

void DiodeMeter::paintIcon (juce::Graphics& g, const Layout& layout, juce::Colour colour, float brightness) const
{
    const auto centre = layout.iconCentre;
    const auto r = layout.iconRadius;
    const auto disc = juce::Rectangle<float> (2.0f * r, 2.0f * r).withCentre (centre);

    g.setColour (colour.withAlpha (0.1f * brightness));
    g.fillEllipse (disc);
    g.setColour (colour.withAlpha (0.7f * brightness));
    g.drawEllipse (disc, 1.4f);
    g.setColour (colour.withAlpha (0.12f * brightness));
    g.drawLine (centre.x - 0.8f * r, centre.y, centre.x + 0.8f * r, centre.y, 0.6f);
    g.drawLine (centre.x, centre.y - 0.8f * r, centre.x, centre.y + 0.8f * r, 0.6f);

    // Two periods of a sine through a tanh of rising drive: a rounded sine at rest, close to a
    // square wave of the same height when the clip stage works hard.
    const auto drive = 7.0f * shownAmount + 1.0f;
    juce::Path wave;

    for (int i = 0; i < wavePoints; ++i)
    {
        // Dividing by wavePoints - 1 makes t reach exactly 1 at the last point, so the trace spans
        // the full 1.7 radii and ends on the centre line.
        const auto t = static_cast<float> (i) / static_cast<float> (wavePoints - 1);
        const auto x = centre.x - 0.85f * r + 1.7f * r * t;
        const auto y = centre.y
                       - 0.62f * r * std::tanh (drive * std::sin (2.0f * juce::MathConstants<float>::twoPi * t))
                             / std::tanh (drive);

        if (i == 0)
            wave.startNewSubPath (x, y);
        else
            wave.lineTo (x, y);
    }

    const juce::PathStrokeType glow (3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    const juce::PathStrokeType trace (1.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    // The wide, faint stroke goes first so that the thin, bright trace stays crisp on top of its
    // glow.
    g.setColour (colour.withAlpha (0.3f * brightness));
    g.strokePath (wave, glow);
    g.setColour (colour.withAlpha (brightness));
    g.strokePath (wave, trace);
}

void DiodeMeter::paintLamps (juce::Graphics& g, const Layout& layout) const
{
    const auto count = static_cast<float> (numLamps);
    // Rounds to the nearest lamp: an amount of 0.37 lights 4 of 10, while 0.04 lights none
    // although the bar already shows a short fill.
    const auto numLit = powered ? static_cast<int> (std::round (count * shownAmount)) : 0;
    // Ten lamps have nine gaps between them, 18 px in all. A row of 130 would allow 11.2 px a
    // lamp, so the cap of 9 applies; the lamps then take 108 px and start 11 px in, which centres
    // them.
    const auto diameter = std::min ((layout.rowWidth - lampGap * (count - 1.0f)) / count, 9.0f);
    const auto rowWidth = count * diameter + lampGap * (count - 1.0f);
    const auto firstLeft = layout.rowX + (layout.rowWidth - rowWidth) / 2.0f;
    // 0.21 is half of the upper 42% that Layout leaves above the bar, so the lamps are centred
    // vertically in that band.
    const auto top = 6.0f + 0.21f * layout.contentHeight - diameter / 2.0f;

    for (int i = 0; i < numLamps; ++i)
    {
        const auto index = static_cast<float> (i);
        const juce::Rectangle<float> square (firstLeft + index * (diameter + lampGap), top, diameter, diameter);
        // Each lamp's colour follows from its place in the row, from 0 at the first to 1 at the
        // last; the amount decides only how many are lit.
        meters::drawSegment (g, square, meterColourAt (index / (count - 1.0f)), i < numLit);
    }
}

void DiodeMeter::paintBar (juce::Graphics& g, const Layout& layout, juce::Colour colour) const
{
    const juce::Rectangle<float> track (layout.rowX, layout.barY, layout.rowWidth, layout.barHeight);
    const auto cornerSize = layout.barHeight / 2.0f;

    g.setColour (darkTrack);
    g.fillRoundedRectangle (track, cornerSize);

    if (powered && shownAmount > 0.002f)
    {
        const auto fill = track.withWidth (std::max (0.0f, shownAmount * layout.rowWidth));
        // The gradient ends at the right edge of the fill, not of the track, so the tip of the bar
        // has the same colour as the icon and the number.
        g.setGradientFill (juce::ColourGradient (meterColourAt (0.0f), fill.getTopLeft(), colour, fill.getTopRight(),
                                                 false));
        g.fillRoundedRectangle (fill, cornerSize);
        // The cast picks the overload that takes alpha as a byte, 0x2e of 255 or about 18%, rather
        // than the one that takes a 0..1 float.
        g.setColour (juce::Colours::white.withAlpha (static_cast<juce::uint8> (0x2e)));
        g.fillRoundedRectangle (fill.withHeight (0.4f * layout.barHeight), 0.3f * layout.barHeight);
    }

    g.setColour (darkOutline);
    g.drawRoundedRectangle (track.reduced (0.5f), cornerSize, 1.0f);
}

void DiodeMeter::paintText (juce::Graphics& g, const Layout& layout, juce::Colour colour, float brightness) const
{
    const auto x = juce::roundToInt (layout.textX);
    const auto width = static_cast<int> (textColumnWidth);
    // The number gets the upper 66% of the column and the caption the rest; the font is capped at
    // 28 so that a tall meter does not outgrow the fixed column width.
    const auto valueHeight = 0.66f * layout.contentHeight;

    g.setColour (colour.withAlpha (brightness));
    g.setFont (meters::boldFont (std::min (0.82f * valueHeight, 28.0f)));
    g.drawFittedText (readoutText(), x, 6, width, juce::roundToInt (valueHeight), juce::Justification::centred, 1);

    g.setColour (offColour.withAlpha (brightness));
    g.setFont (meters::boldFont (10.0f, 0.18f));
    g.drawFittedText ("THD", x, juce::roundToInt (6.0f + valueHeight), width,
                      juce::roundToInt (layout.contentHeight - valueHeight), juce::Justification::centred, 1);
}
