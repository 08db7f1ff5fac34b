/*
 * Polls a level, a clip flag and a power value, and draws a column of segments with a clip lamp
 * and a number. The timer tick smooths the level and records the time of a reported clip; whether
 * the lamp is lit is worked out from that time whenever it is needed. A click sets a dismissal
 * flag, which the next reported clip takes back. The areas are stored by resized and used by both
 * painting and the hit test of the click, so what is drawn and what can be clicked stay the same.
 */
#include "editor/widgets/LevelMeter.h"

#include "editor/lookandfeel/PaintHelpers.h"
#include "editor/widgets/MeterDrawing.h"

#include <cmath>

namespace
{
constexpr int numSegments = 34;
constexpr float riseRate = 0.6f;
constexpr float fallRate = 0.12f;
constexpr float repaintThresholdDb = 0.03f;
constexpr juce::uint32 clipHoldMs = 2000;
constexpr int pollIntervalMs = 33;
const juce::Colour clipRed (0xffff3b30);
} // namespace

// The three sources must not be null, as each tick loads through them unchecked. The clock is a
// plain function pointer, so another time source can be passed in place of the default.
LevelMeter::LevelMeter (const std::atomic<float>* levelSourceToUse, const std::atomic<bool>* clipSourceToUse,
                        const std::atomic<float>* powerSourceToUse, MillisecondClock clock)
    : levelSource (levelSourceToUse),
      clipSource (clipSourceToUse),
      powerSource (powerSourceToUse),
      millisecondClock (clock)
{
    startTimer (pollIntervalMs);
}

// No tick may run once the members it uses start to be destroyed.
LevelMeter::~LevelMeter()
{
    stopTimer();
}

bool LevelMeter::isClipLampLit() const
{
    // Unsigned 32-bit difference: right across the counter's wrap.
    const auto sinceClip = millisecondClock() - static_cast<juce::uint32> (clipTimeMs);
    return powered && ! clipCleared.load() && clipTimeMs >= 0 && sinceClip < clipHoldMs;
}

void LevelMeter::timerCallback()
{
    powered = meters::isPoweredOn (powerSource->load());
    const auto level = levelSource->load();
    // The level is clamped before smoothing, so a very low or silent input does not pull the shown
    // value far below the floor and delay its next rise.
    const auto target = level < floorDb ? floorDb : std::min (level, ceilingDb);
    shownDb = meters::followed (shownDb, target, riseRate, fallRate);

    // While the processor keeps reporting clips, every tick re-arms the lamp.
    if (clipSource->load())
    {
        clipTimeMs = static_cast<juce::int64> (millisecondClock());
        // A new clip cancels an earlier dismissal. If the source still reports a clip after a
        // click, the lamp lights again on the next tick.
        clipCleared = false;
    }

    // Evaluated after the clip handling above, so a new clip shows in this tick. Comparing it with
    // the last painted state also repaints the meter when the hold runs out while the level stands
    // still.
    const auto lampLit = isClipLampLit();

    if (std::abs (shownDb - lastPaintedDb) > repaintThresholdDb || powered != lastPaintedPowered
        || lampLit != lastPaintedLampLit)
    {
        lastPaintedPowered = powered;
        lastPaintedLampLit = lampLit;
        lastPaintedDb = shownDb;
        repaint();
    }
}

// Clicks outside the lamp do nothing. The clip time is left alone; the flag alone puts the lamp
// out.
void LevelMeter::mouseDown (const juce::MouseEvent& event)
{
    if (! lampArea.contains (event.position))
        return;

    clipCleared = true;
    repaint();
}

void LevelMeter::resized()
{
    // For 40 x 300 the lamp is 22 px wide at (9, 4), the bar area runs from 32 to 284, and the
    // read-out takes the last 16 px.
    const auto w = static_cast<float> (getWidth());
    const auto h = static_cast<float> (getHeight());
    const auto lampSize = juce::jlimit (10.0f, 22.0f, 0.55f * w);
    lampArea = { w / 2.0f - lampSize / 2.0f, 4.0f, lampSize, lampSize };
    // The two min calls give up space in order when the height is short: first the bar, then the
    // read-out. At a height of 20, top becomes 20 and both get zero height, never a negative one.
    const auto top = std::min (h, lampSize + 10.0f);
    const auto readoutHeight = std::min (h - top, 16.0f);
    readoutArea = { 0.0f, h - readoutHeight, w, readoutHeight };
    barArea = { 0.0f, top, w, h - top - readoutHeight };
}

juce::String LevelMeter::readoutText() const
{
    // The lowest half dB counts as silence: -59.6 reads "-INF", while -59.4 is shown as a number.
    if (! powered || shownDb <= floorDb + 0.5f)
        return "-INF";

    return juce::String (static_cast<double> (shownDb), 1);
}

void LevelMeter::paint (juce::Graphics& g)
{
    const auto w = static_cast<float> (getWidth());
    const auto h = static_cast<float> (getHeight());

    meters::drawBezel (g, w, h, 6.0f, 2.0f);
    meters::drawInnerEdge (g, meters::insetArea (w, h, 2.5f), 4.5f);
    g.setColour (juce::Colour (0xff1a1d21));
    g.fillRoundedRectangle (meters::insetArea (w, h, 3.0f), 3.5f);

    drawLamp (g, lampArea, clipRed, isClipLampLit());
    g.setColour (juce::Colours::black.withAlpha (static_cast<juce::uint8> (0x80)));
    g.drawEllipse (lampArea, 1.0f);

    paintSegments (g);
    paintReadout (g);
    meters::drawClippedGlass (g, meters::insetArea (w, h, 3.0f), 3.5f);
}

void LevelMeter::paintSegments (juce::Graphics& g) const
{
    const auto columnWidth = std::max (barArea.getWidth() - 4.0f, 0.0f);
    const auto columnHeight = barArea.getHeight();
    // 66 px are the 33 gaps of 2 px between 34 segments. A bar height of 252 gives (252 - 66) /
    // 34, about 5.5 px; a narrow meter is limited by the column width instead, so the segments
    // stay square.
    const auto size = std::min ((columnHeight - 66.0f) / static_cast<float> (numSegments), columnWidth - 2.0f);

    // Too small a column leaves no room for a single segment.
    if (size <= 0.0f)
        return;

    const auto centreX = barArea.getX() + 2.0f + columnWidth / 2.0f;
    const auto base = barArea.getBottom();
    // Clamped so that the lit count stays within 0 and numSegments; a position of 0.5 lights 17.
    const auto position = juce::jlimit (0.0f, 1.0f, dbToMeterPosition (shownDb, floorDb, ceilingDb));
    const auto numLit = powered ? static_cast<int> (std::round (position * static_cast<float> (numSegments))) : 0;

    for (int i = 0; i < numSegments; ++i)
    {
        const auto index = static_cast<float> (i);
        // Index 0 sits at the bottom, and each further segment is one size plus 2 px higher, so
        // the column fills upwards.
        const juce::Rectangle<float> square (centreX - size / 2.0f, base - (index + 1.0f) * size - 2.0f * index, size,
                                             size);
        meters::drawSegment (g, square, meterColourAt (index / static_cast<float> (numSegments - 1)), i < numLit);
    }
}

void LevelMeter::paintReadout (juce::Graphics& g) const
{
    // The 2 px inset keeps the box clear of the meter's edges; the text is fitted to the same box,
    // rounded to whole pixels.
    const auto box = readoutArea.reduced (2.0f);
    g.setColour (juce::Colour (0xff0a1620));
    g.fillRoundedRectangle (box, 2.0f);

    g.setColour (juce::Colour (0xff3fd0ff).withAlpha (powered ? 1.0f : 0.18f));
    g.setFont (meters::boldFont (9.5f));
    g.drawFittedText (readoutText(), box.toNearestInt(), juce::Justification::centred, 1);
}
