/*
 * Shows one of three dB sources as a moving needle. A timer tick reads the power value and the
 * current mode's source, eases needleDb towards it, and asks for a repaint when the picture has
 * changed enough. A press can change the mode and makes the needle jump straight to its source,
 * bypassing the easing. Painting only reads that shared state, together with the rectangles that
 * resized() has laid out.
 */
#include "editor/widgets/NeedleMeter.h"

#include "editor/widgets/MeterDrawing.h"

#include <cmath>

namespace
{
constexpr float sweepDegrees = 124.0f;
constexpr float riseRate = 0.45f;
constexpr float fallRate = 0.10f;
// The follower closes only a fraction of the gap per tick, so without a threshold it would go on
// repainting for movements too small to see.
constexpr float repaintThresholdDb = 0.01f;
constexpr int pollIntervalMs = 33;
const juce::Colour bodyColour (0xff121417);
const juce::Colour buttonBlue (0xff2fb6ff);

struct ModeScale
{
    float minDb;
    float maxDb;
    float restDb;
    juce::uint32 accent;
    std::array<int, 7> labels;
    int numLabels;
};

// The mode indexes the table unchecked, so it must be 0, 1 or 2; the constructor clamps it and a
// press stores only a button index. Scales with numLabels 6 leave the seventh label as padding
// that isn't drawn.
const ModeScale& scaleOf (int mode)
{
    static const std::array<ModeScale, 3> scales { {
        { -24.0f, 3.0f, -24.0f, 0xff2fb6ff, { -24, -12, -6, -3, 0, 3, 0 }, 6 },
        { 0.0f, 24.0f, 0.0f, 0xffffb000, { 0, 4, 8, 12, 16, 20, 24 }, 7 },
        { -24.0f, 3.0f, -24.0f, 0xff2fb6ff, { -24, -12, -6, -3, 0, 3, 0 }, 6 },
    } };
    return scales[static_cast<size_t> (mode)];
}

// The needle's angle for a value: -62 degrees at the bottom of the scale, +62 at the top.
float angleOf (const ModeScale& scale, float db)
{
    // On the -24 to 3 scale, -10.5 dB is halfway and points straight up, while 0 dB gives 24/27 of
    // the sweep, about +48 degrees. Values off the scale stop at its ends.
    const auto proportion = juce::jlimit (0.0f, 1.0f, (db - scale.minDb) / (scale.maxDb - scale.minDb));
    return juce::degreesToRadians (sweepDegrees * proportion - sweepDegrees * 0.5f);
}

// Angle 0 is straight up and positive angles turn clockwise; the cosine is subtracted because y
// grows downwards.
juce::Point<float> pointAt (juce::Point<float> pivot, float radius, float angle)
{
    return { pivot.x + radius * std::sin (angle), pivot.y - radius * std::cos (angle) };
}

juce::String labelText (int value)
{
    return (value > 0 ? "+" : "") + juce::String (value);
}

juce::String readoutText (float db)
{
    return juce::String (static_cast<double> (db), 1) + " dB";
}
} // namespace

// The sources are kept as pointers and loaded on timer ticks, so they must be valid for as long as
// the timer runs.
NeedleMeter::NeedleMeter (const std::atomic<float>* inputSourceToUse, const std::atomic<float>* gainReductionSourceToUse,
                          const std::atomic<float>* outputSourceToUse, const std::atomic<float>* powerSourceToUse,
                          bool withModeButtons, int initialMode)
    : inputSource (inputSourceToUse),
      gainReductionSource (gainReductionSourceToUse),
      outputSource (outputSourceToUse),
      powerSource (powerSourceToUse),
      hasModeButtons (withModeButtons),
      // A mode outside the three would read past the scale table.
      mode (juce::jlimit (static_cast<int> (inputMode), static_cast<int> (outputMode), initialMode))
{
    if (! hasModeButtons)
        setInterceptsMouseClicks (false, false);

    startTimer (pollIntervalMs);
}

NeedleMeter::~NeedleMeter()
{
    // Stops the ticks while the members that the callback uses still exist.
    stopTimer();
}

float NeedleMeter::targetDb (int modeToRead) const
{
    const std::atomic<float>* sources[] = { inputSource, gainReductionSource, outputSource };
    const auto& scale = scaleOf (modeToRead);
    const auto value = sources[modeToRead]->load();
    // Holds the value to the scale at both ends: in input mode -60 becomes -24 and 5 becomes 3, so
    // the readout stays within the scale too.
    return value < scale.minDb ? scale.minDb : std::min (value, scale.maxDb);
}

float NeedleMeter::stepNeedleTowards (float target)
{
    auto shown = needleDb.load();
    // From -24 towards -4 the first step is 0.45 of 20 dB, to -15; from -4 back towards -24 it is
    // only 0.10 of 20 dB, to -6.
    const auto next = meters::followed (shown, target, riseRate, fallRate);

    // A press between the load and the store snapped the needle: that snap stands, as if it came
    // just after this tick.
    if (needleDb.compare_exchange_strong (shown, next))
        return next;

    // The failed exchange has loaded the present needleDb into shown, so this returns the snapped
    // value, not the stale one.
    return shown;
}

void NeedleMeter::timerCallback()
{
    powered = meters::isPoweredOn (powerSource->load());
    const auto currentMode = mode.load();
    // With the power off the needle isn't cut to rest but eases there through the same follower.
    const auto target = powered ? targetDb (currentMode) : scaleOf (currentMode).restDb;
    const auto shown = stepNeedleTowards (target);

    // The comparison is with the last painted value, not the last tick's, so slow creep adds up
    // until it is drawn. The initial -999 makes the first tick repaint.
    if (std::abs (shown - lastPaintedDb) > repaintThresholdDb || powered != lastPaintedPowered)
    {
        lastPaintedDb = shown;
        lastPaintedPowered = powered;
        repaint();
    }
}

void NeedleMeter::mouseDown (const juce::MouseEvent& event)
{
    const auto position = event.position;

    for (size_t i = 0; i < modeButtons.size(); ++i)
    {
        if (modeButtons[i].contains (position))
        {
            mode = static_cast<int> (i);
            break;
        }
    }

    // The mode must be stored first, so that the needle jumps to the new mode's source. A press
    // that hits no button keeps the mode but still snaps the needle.
    needleDb = targetDb (mode.load());
    repaint();
}

void NeedleMeter::resized()
{
    // Strips are cut from the area in order, and the face gets the rest. A 200 by 120 meter with
    // buttons starts from 192 by 112, loses 38 and 4 on the right and 18 at the bottom, and leaves
    // a face of 150 by 94.
    auto area = meters::insetArea (static_cast<float> (getWidth()), static_cast<float> (getHeight()), 4.0f);

    if (hasModeButtons)
    {
        modeStrip = area.removeFromRight (std::min (area.getWidth(), 38.0f));
        area.removeFromRight (4.0f);
        const auto third = modeStrip.getHeight() / 3.0f;
        modeButtons[0] = modeStrip.removeFromTop (third);
        modeButtons[1] = modeStrip.removeFromTop (third);
        // The last button takes what remains of the strip, so rounding in the thirds can't leave a
        // gap below it.
        modeButtons[2] = modeStrip;
    }

    readoutArea = area.removeFromBottom (std::min (area.getHeight(), 18.0f));
    faceArea = area;
}

void NeedleMeter::paint (juce::Graphics& g)
{
    const auto currentMode = mode.load();
    const auto& scale = scaleOf (currentMode);
    const auto accent = juce::Colour (scale.accent);
    const auto alpha = powered ? 1.0f : 0.15f;
    const auto body = meters::insetArea (static_cast<float> (getWidth()), static_cast<float> (getHeight()), 1.0f);
    const juce::Point<float> pivot (faceArea.getCentreX(), faceArea.getBottom() - 6.0f);
    // The dial scales with the face's height alone. At a height of 94 the outer radius is 65.8 and
    // the label centres lie 76.8 from the pivot, 11.2 below the top of the face.
    const auto outerRadius = 0.7f * faceArea.getHeight();
    const auto innerRadius = 0.78f * outerRadius;
    const auto shownDb = needleDb.load();

    g.setColour (bodyColour.withAlpha (static_cast<juce::uint8> (0x8c)));
    g.fillRoundedRectangle (body, 8.0f);
    g.setColour (accent.withAlpha (0.5f * alpha));
    g.drawRoundedRectangle (body, 8.0f, 1.2f);

    g.setColour (bodyColour.withAlpha (static_cast<juce::uint8> (0x73)));
    g.fillRoundedRectangle (faceArea, 6.0f);

    if (powered)
    {
        g.setGradientFill (juce::ColourGradient (accent.withAlpha (static_cast<juce::uint8> (0x29)), pivot,
                                                 juce::Colour (0x00000000), { pivot.x, faceArea.getY() }, false));
        g.fillRoundedRectangle (faceArea, 6.0f);
    }

    g.setColour (accent.withAlpha (0.5f * alpha));

    for (int i = 0; i <= 6; ++i)
    {
        // Seven ticks sit evenly, about 20.7 degrees apart, whatever the mode. Labels are placed
        // by value instead, so they all meet ticks only on the 0 to 24 scale.
        const auto angle = juce::degreesToRadians (sweepDegrees * static_cast<float> (i) / 6.0f - sweepDegrees * 0.5f);
        g.drawLine ({ pointAt (pivot, innerRadius, angle), pointAt (pivot, outerRadius, angle) }, 1.3f);
    }

    g.setFont (meters::boldFont (7.6f));
    g.setColour (accent.withAlpha (0.9f * alpha));

    for (int i = 0; i < scale.numLabels; ++i)
    {
        const auto value = scale.labels[static_cast<size_t> (i)];
        const auto centre = pointAt (pivot, outerRadius + 11.0f, angleOf (scale, static_cast<float> (value)));
        g.drawText (labelText (value), juce::roundToInt (centre.x - 11.0f), juce::roundToInt (centre.y - 5.0f), 22, 10,
                    juce::Justification::centred, false);
    }

    const auto tip = pointAt (pivot, innerRadius - 7.0f, angleOf (scale, shownDb));
    g.setColour (accent.withAlpha (0.22f * alpha));
    // A wide faint stroke goes under the thin solid one, which gives the needle its glow.
    g.drawLine ({ pivot, tip }, 3.6f);
    g.setColour (accent.withAlpha (alpha));
    g.drawLine ({ pivot, tip }, 1.6f);

    // Drawn after the needle, so that the hub covers its lower end.
    g.setColour (juce::Colour (0xff0c0d10));
    g.fillEllipse (juce::Rectangle<float> (5.2f, 5.2f).withCentre (pivot));

    g.setFont (meters::boldFont (13.0f));
    g.setColour (accent.withAlpha (alpha));
    g.drawText (readoutText (shownDb), readoutArea.toNearestInt(), juce::Justification::centred, false);

    meters::drawClippedGlass (g, faceArea, 6.0f);

    if (hasModeButtons)
    {
        drawModeButton (g, modeButtons[0], "IN", currentMode == inputMode);
        drawModeButton (g, modeButtons[1], "GR", currentMode == gainReductionMode);
        drawModeButton (g, modeButtons[2], "OUT", currentMode == outputMode);
    }
}

void NeedleMeter::drawModeButton (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& label, bool active)
{
    const auto r = area.reduced (2.0f, 1.5f);
    // Half the height as corner size rounds the ends fully into a pill shape.
    const auto cornerSize = r.getHeight() / 2.0f;

    g.setColour (active ? buttonBlue.withAlpha (static_cast<juce::uint8> (0x2e)) : juce::Colour (0x00000000));
    g.fillRoundedRectangle (r, cornerSize);
    g.setColour (active ? buttonBlue : juce::Colour (0xff0a0b0d));
    g.drawRoundedRectangle (r.reduced (0.5f), cornerSize, 1.0f);

    g.setColour (juce::Colour (active ? 0xffe9edf2 : 0xff7d8590));
    g.setFont (meters::boldFont (8.5f, 0.08f));
    g.drawText (label, r.toNearestInt(), juce::Justification::centred, false);
}
