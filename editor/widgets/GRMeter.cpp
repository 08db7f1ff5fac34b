/*
 * Shows a polled gain reduction as a centred row of lamps with a numbered scale below. The timer
 * tick clamps the value into the scale and repaints only on a visible change; paint reads the
 * stored value and never touches the sources. The lamps and the labels share one origin and one
 * total width, which is what keeps the numbers lined up with the segments. With the power off the
 * lamps stay visible but unlit, and the labels are dimmed.
 */
#include "editor/widgets/GRMeter.h"

#include "editor/lookandfeel/PaintHelpers.h"
#include "editor/widgets/MeterDrawing.h"

#include <cmath>

namespace
{
// The 70 px used in paint is the room for the 35 gaps of 2 px between 36 segments, so it has to
// change along with this count or segmentGap.
constexpr int numSegments = 36;
constexpr float segmentGap = 2.0f;
constexpr float repaintThresholdDb = 0.02f;
constexpr int pollIntervalMs = 33;
constexpr int labelWidth = 22;

// Where a label's box sits against its scale position: the first starts there, the last ends
// there, the others are centred on it, so none of them sticks out of the segment row.
void drawLabel (juce::Graphics& g, float value, float maxDb, float x, int top, int height)
{
    // The offsets 11 and 22 are half of labelWidth and all of it. With x at 100, a centred box
    // spans 89 to 111, and the last label's box spans 78 to 100.
    auto left = juce::roundToInt (x - 11.0f);
    auto justification = juce::Justification (juce::Justification::centred);

    if (value <= 0.0f)
    {
        left = juce::roundToInt (x);
        justification = juce::Justification::centredLeft;
    }
    else if (value >= maxDb)
    {
        left = juce::roundToInt (x - 22.0f);
        justification = juce::Justification::centredRight;
    }

    g.drawFittedText (juce::String (static_cast<double> (value), 0), left, top, labelWidth, height, justification, 1);
}
} // namespace

// Neither pointer may be null: each tick loads through both without a check.
GRMeter::GRMeter (const std::atomic<float>* gainReductionSourceToUse, const std::atomic<float>* powerSourceToUse)
    : gainReductionSource (gainReductionSourceToUse), powerSource (powerSourceToUse)
{
    startTimer (pollIntervalMs);
}

// Ends the polling before the members it writes to go away.
GRMeter::~GRMeter()
{
    stopTimer();
}

void GRMeter::timerCallback()
{
    powered = meters::isPoweredOn (powerSource->load());
    const auto reduction = gainReductionSource->load();
    // Clamping to 0..maxDb keeps the lit count in paint between 0 and numSegments.
    shownDb = reduction < 0.0f ? 0.0f : std::min (reduction, maxDb);

    // Measured against the value last painted, so small steps add up to a repaint. Power is
    // compared separately because switching it changes the picture even when the reduction stands
    // still.
    if (std::abs (shownDb - lastPaintedDb) > repaintThresholdDb || powered != lastPaintedPowered)
    {
        lastPaintedDb = shownDb;
        lastPaintedPowered = powered;
        repaint();
    }
}

// Paint works out all positions from the current size, so there is nothing to update here.
void GRMeter::resized()
{
}

void GRMeter::paint (juce::Graphics& g)
{
    const auto w = static_cast<float> (getWidth());
    const auto h = static_cast<float> (getHeight());

    meters::drawBezel (g, w, h, 7.0f, 2.5f);
    meters::drawInnerEdge (g, meters::insetArea (w, h, 3.0f), 5.0f);

    const auto inner = meters::insetArea (w, h, 5.0f);
    const auto barHeight = 0.62f * inner.getHeight();
    // A segment is as large as the width allows, up to 10 px. An inner width of 320 gives (320 -
    // 70) / 36, about 6.9 px, and the row fills the width; at 500 the cap applies, the row is 430
    // wide and x0 moves in by 35 to centre it.
    const auto size = std::min ((inner.getWidth() - 70.0f) / static_cast<float> (numSegments), 10.0f);
    const auto total = static_cast<float> (numSegments) * size + 70.0f;
    const auto x0 = 5.0f + (inner.getWidth() - total) / 2.0f;
    const auto centreY = 5.0f + barHeight / 2.0f;

    // Too narrow a meter leaves no room for a single segment.
    if (size > 0.0f)
    {
        // One segment stands for 24 / 36 dB, or two thirds of a dB, so a reduction of 6 dB lights
        // 9.
        const auto numLit = powered ? static_cast<int> (std::round (shownDb / maxDb * static_cast<float> (numSegments))) : 0;

        for (int i = 0; i < numSegments; ++i)
        {
            const auto index = static_cast<float> (i);
            const juce::Rectangle<float> square (x0 + index * (size + segmentGap), centreY - size / 2.0f, size, size);
            meters::drawSegment (g, square, meterColourAt (index / static_cast<float> (numSegments - 1)), i < numLit);
        }
    }

    g.setFont (meters::boldFont (8.0f));
    g.setColour (juce::Colour (0xff7d8590).withAlpha (powered ? 1.0f : 0.18f));
    const auto labelsTop = juce::roundToInt (5.0f + barHeight);
    const auto labelsHeight = juce::roundToInt (inner.getHeight() - barHeight);

    // The upper limit repeats maxDb as a literal; the two must match for the last label to land on
    // the end of the row, where drawLabel aligns it to the right.
    for (int value = 0; value <= 24; value += 2)
    {
        const auto v = static_cast<float> (value);
        // Uses the same x0 and total as the segments: 12 dB falls at the middle of the row. When
        // no segment fits, total still equals the inner width, so the scale is drawn across it.
        drawLabel (g, v, maxDb, x0 + v / maxDb * total, labelsTop, labelsHeight);
    }

    meters::drawClippedGlass (g, meters::insetArea (w, h, 3.0f), 5.0f);
}
