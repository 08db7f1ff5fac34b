/*
 * Draws the scale from top to bottom in one pass over the marks, loudest first. Each mark gets its
 * line; its number is drawn only if it lies far enough below the last number drawn.
 */
#include "editor/widgets/VuScale.h"

#include "editor/lookandfeel/PaintHelpers.h"
#include "editor/widgets/MeterDrawing.h"

#include <array>
#include <cmath>

namespace
{
constexpr std::array<float, 20> marksDb { 0.0f,   -0.5f,  -1.0f,  -2.0f,  -3.0f,  -4.0f,  -5.0f,
                                          -6.0f,  -8.0f,  -10.0f, -12.0f, -14.0f, -18.0f, -24.0f,
                                          -30.0f, -36.0f, -42.0f, -48.0f, -54.0f, -60.0f };
constexpr float minLabelSpacing = 8.5f;

// Whole values print without decimals, as -6, and others with one, as -0.5.
juce::String markText (float db)
{
    if (std::abs (db - std::round (db)) < 0.01f)
        return juce::String (juce::roundToInt (db));

    return juce::String (static_cast<double> (db), 1);
}
} // namespace

void VuScale::paint (juce::Graphics& g)
{
    const auto width = getWidth();
    const auto w = static_cast<float> (width);
    // The 0 dB line lies 29 below the top and the -60 dB line 16 above the bottom, level with the
    // meters' segment columns beside it.
    const auto bottom = static_cast<float> (getHeight()) - 16.0f;
    const auto span = bottom - 29.0f;
    // Far outside the component, so the first mark gets its number.
    auto lastLabelY = -1000.0f;

    g.setFont (meters::boldFont (7.5f));

    for (const auto db : marksDb)
    {
        const auto y = bottom - span * dbToMeterPosition (db, -60.0f, 0.0f);
        g.setColour (juce::Colours::white.withAlpha (static_cast<juce::uint8> (0x2e)));
        g.drawLine (0.0f, y, w, y, 1.0f);

        // Measured from the last number drawn, not the last mark: with marks at 29, 34 and 39 the
        // second is skipped, but the third, 10 below the first, is labelled.
        if (std::abs (y - lastLabelY) < minLabelSpacing)
            continue;

        lastLabelY = y;
        const auto text = markText (db);
        // A dark copy one pixel lower goes first, as a shadow under the light text.
        g.setColour (juce::Colours::black.withAlpha (static_cast<juce::uint8> (0xd9)));
        g.drawText (text, 0, juce::roundToInt (y - 4.0f), width, 10, juce::Justification::centred, false);
        g.setColour (juce::Colours::white.withAlpha (static_cast<juce::uint8> (0xe6)));
        g.drawText (text, 0, juce::roundToInt (y - 5.0f), width, 10, juce::Justification::centred, false);
    }
}
