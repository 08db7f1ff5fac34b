/*
 * Checks the drawn sidechain response by measuring pixels and comparing them with a response
 * calculated independently from JUCE filter designs. Settings go into the processor's raw
 * parameter values, the graph is rendered at twice its size, and helpers turn pixel columns and
 * rows back into frequency and decibels. Further tests locate the marker and the axis labels the
 * same way. The last two cover parameter listening: changes made on another thread must lead to
 * merged redraws, and must not reach a destroyed graph.
 */
#include "editor/widgets/SidechainEQGraph.h"

#include "editor/Pictures.h"
#include "editor/RepaintCounter.h"
#include "processor/KestrinAudioProcessor.h"
#include "processor/ParameterIDs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <thread>

// Runs a waiting asynchronous update straight away, so the redraw tests need no running message
// loop. With nothing pending the call does nothing.
struct SidechainEQGraphTestAccess
{
    static void deliverPendingRedraw (SidechainEQGraph& graph) { graph.handleUpdateNowIfNeeded(); }
};

namespace
{
// 95 curve segments of 4 units each across, 5.39 units per dB up and down.
constexpr int graphWidth = 382;
constexpr int graphHeight = 218;
// The plot spans x = 1 to 381, one unit in from both sides of the 382 wide graph, and covers three
// decades from 20 Hz to 20 kHz.
constexpr float plotWidth = 380.0f;
// The height of 0 dB. The plot reaches 97 units either way, so +18 dB lies at y = 5 and -18 dB at
// y = 199.
constexpr float midY = 102.0f;
constexpr float unitsPerDb = 97.0f / 18.0f;
constexpr float scale = 2.0f;
const juce::Colour curveColour (0xff2fb6ff);

// The defaults give a flat response: a cutoff of 20 leaves the high-pass out and a boost of 0
// leaves the bell out. Cases may therefore list just the leading fields and let the others
// default.
struct Settings
{
    float cutoff = 20.0f;
    float boostCut = 0.0f;
    float frequency = 650.0f;
    float bandwidth = 1.8f;
};

// The response the detector's filters have, designed here straight from JUCE at the display's rate.
double expectedDb (const Settings& s, double frequencyHz)
{
    using Coefficients = juce::dsp::IIR::Coefficients<float>;
    // The filters run in series, so their magnitudes multiply and a filter that is off contributes
    // a factor of 1.
    auto magnitude = 1.0;

    if (s.cutoff > 20.01f)
        magnitude *= Coefficients::makeHighPass (48000.0, std::min (s.cutoff, 20000.0f))->getMagnitudeForFrequency (frequencyHz, 48000.0);

    if (std::abs (s.boostCut) >= 0.01f)
    {
        // Turns a bandwidth in octaves into Q: 1 octave gives a = 2 and q = 1.414. The floor of
        // 0.05 keeps a above 1, so the division below stays finite.
        const auto a = std::pow (2.0f, std::max (s.bandwidth, 0.05f));
        const auto q = std::sqrt (a) / (a - 1.0f);
        magnitude *= Coefficients::makePeakFilter (48000.0, s.frequency, q, std::pow (10.0f, s.boostCut / 20.0f))
                         ->getMagnitudeForFrequency (frequencyHz, 48000.0);
    }

    // Clamped like the plot. With a 640 Hz cutoff the response at 25 Hz is about -56 dB, so the
    // expected value becomes -18. A magnitude of zero gives minus infinity and ends at the same
    // limit.
    return juce::jlimit (-18.0, 18.0, 20.0 * std::log10 (magnitude));
}

// A raw store notifies no parameter listener, so nothing asks the graph to redraw. Callers have to
// render after this to see the new settings.
void apply (KestrinAudioProcessor& processor, const Settings& s)
{
    // The curve reads the raw values; storing them directly reaches settings finer than the knobs' steps.
    processor.parameters.getRawParameterValue (ParameterIDs::scCutoff)->store (s.cutoff);
    processor.parameters.getRawParameterValue (ParameterIDs::scBoostCut)->store (s.boostCut);
    processor.parameters.getRawParameterValue (ParameterIDs::scFrequency)->store (s.frequency);
    processor.parameters.getRawParameterValue (ParameterIDs::scBandwidth)->store (s.bandwidth);
}

juce::Image picture (SidechainEQGraph& graph)
{
    return pictures::renderAt (graph, graphWidth, graphHeight, scale);
}

// The centre of the drawn line in one pixel column, in logical units; empty when no line is there.
std::optional<float> curveCentreInColumn (const juce::Image& image, int column)
{
    // Averages the centres of the matching pixels, which gives a position finer than one pixel.
    // Rows 203 and 204 at scale 2 give (203.5 + 204.5) / 2 / 2 = 102, exactly midY.
    float sum = 0.0f;
    int count = 0;

    for (int y = 0; y < image.getHeight(); ++y)
    {
        if (pictures::coloursNear (image.getPixelAt (column, y), curveColour, 10))
        {
            sum += static_cast<float> (y) + 0.5f;
            ++count;
        }
    }

    if (count == 0)
        return {};

    return sum / static_cast<float> (count) / scale;
}

// Gives the frequency at the middle of a pixel column, undoing columnOf apart from its rounding.
// 200 Hz falls in column 255, whose middle is about 200.3 Hz.
double frequencyAtColumn (int column)
{
    const auto x = (static_cast<double> (column) + 0.5) / static_cast<double> (scale);
    return std::pow (10.0, (x - 1.0) / static_cast<double> (plotWidth) * 3.0 + std::log10 (20.0));
}

// The cast drops the fraction, so a test should take its expected level from frequencyAtColumn of
// the result and not from the frequency passed in.
int columnOf (double frequencyHz)
{
    const auto x = 1.0 + (std::log10 (frequencyHz) - std::log10 (20.0)) / 3.0 * static_cast<double> (plotWidth);
    return static_cast<int> (x * static_cast<double> (scale));
}

// The centre of the marker's white ring, if one is drawn: nothing else in the graph is white.
std::optional<juce::Point<float>> markerCentre (const juce::Image& image)
{
    // Averages the positions of near-white pixels, which for a symmetrical ring gives its centre.
    // The curve's own red of 0x2f is far under the 0xa0 limit, so the line passing through the
    // marker does not pull the average.
    juce::Point<float> sum;
    int count = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (const auto c = image.getPixelAt (x, y); c.getRed() > 0xa0 && c.getGreen() > 0xc0 && c.getAlpha() > 0x40)
            {
                sum += { static_cast<float> (x) + 0.5f, static_cast<float> (y) + 0.5f };
                ++count;
            }

    if (count == 0)
        return {};

    return sum / (static_cast<float> (count) * scale);
}

// The name becomes the test's suffix, so it has to be unique and made of letters, digits and
// underscores. The probe is the frequency at which the curve is measured.
struct ResponseCase
{
    const char* name;
    Settings settings;
    double probeHz;
};

class SidechainCurve : public testing::TestWithParam<ResponseCase>
{
};

// Joining before returning means the listeners have already been called, on a thread other than
// the test's, when the next check runs.
void setFromAnotherThread (juce::RangedAudioParameter& parameter, float value)
{
    std::thread host ([&parameter, value] { parameter.setValueNotifyingHost (parameter.convertTo0to1 (value)); });
    host.join();
}
} // namespace

TEST_P (SidechainCurve, DrawsTheFilterDesignsMagnitude)
{
    KestrinAudioProcessor processor;
    apply (processor, GetParam().settings);
    SidechainEQGraph graph (processor.parameters);

    const auto image = picture (graph);
    pictures::saveRender (image);

    const auto column = columnOf (GetParam().probeHz);
    const auto drawnY = curveCentreInColumn (image, column);
    ASSERT_TRUE (drawnY.has_value());

    // Subtracted because y grows downwards: +6 dB lies 32.3 units above midY, at about 69.7.
    const auto expectedY = midY - static_cast<float> (expectedDb (GetParam().settings, frequencyAtColumn (column))) * unitsPerDb;
    // The tolerance is 0.15 dB, or about 0.8 of a unit.
    EXPECT_NEAR (*drawnY, expectedY, 0.15f * unitsPerDb);
}

INSTANTIATE_TEST_SUITE_P (
    Settings, SidechainCurve,
    testing::Values (ResponseCase { "FlatAt30Hz", {}, 30.0 }, ResponseCase { "FlatAt15kHz", {}, 15000.0 },
                     ResponseCase { "HighPassOffAt20_01", { 20.01f }, 20.5 },
                     ResponseCase { "HighPassOnAt20_02", { 20.02f }, 20.5 },
                     ResponseCase { "HighPass200At100Hz", { 200.0f }, 100.0 },
                     ResponseCase { "HighPass200At1kHz", { 200.0f }, 1000.0 },
                     ResponseCase { "HighPassBeyondRangeDrawnAtLimit", { 640.0f }, 25.0 },
                     ResponseCase { "BoostAtCentre", { 20.0f, 6.0f, 1000.0f, 1.0f }, 1000.0 },
                     ResponseCase { "BoostHalfAnOctaveAway", { 20.0f, 6.0f, 1000.0f, 1.0f }, 707.0 },
                     ResponseCase { "CutWithHighPass", { 100.0f, -12.0f, 3000.0f, 2.0f }, 2500.0 },
                     ResponseCase { "WidestBoost", { 20.0f, 9.0f, 12000.0f, 5.4f }, 12000.0 },
                     ResponseCase { "BoostBelowThreshold", { 20.0f, -0.009f, 650.0f, 1.8f }, 650.0 }),
    [] (const testing::TestParamInfo<ResponseCase>& testCase) { return std::string (testCase.param.name); });

TEST (SidechainEQGraph, DefaultsDrawAFlatLineAndNoMarker)
{
    KestrinAudioProcessor processor;
    SidechainEQGraph graph (processor.parameters);
    const auto image = picture (graph);
    pictures::saveRender (image);

    // The probes include points close to both ends, so a line that stops short of the plot's edges
    // fails too.
    for (const auto frequency : { 20.5, 100.0, 650.0, 5000.0, 19000.0 })
    {
        const auto y = curveCentreInColumn (image, columnOf (frequency));
        ASSERT_TRUE (y.has_value());
        EXPECT_NEAR (*y, midY, 0.3f);
    }

    EXPECT_FALSE (markerCentre (image).has_value());
}

TEST (SidechainEQGraph, MarkerAppearsWithTheBellAtItsFrequency)
{
    KestrinAudioProcessor processor;
    SidechainEQGraph graph (processor.parameters);

    apply (processor, { 20.0f, -0.009f, 650.0f, 1.8f });
    EXPECT_FALSE (markerCentre (picture (graph)).has_value());

    // The same graph is drawn again with a boost that just reaches the limit. At 0.01 dB the
    // marker rises by about 0.05 units, well inside the tolerance around midY.
    apply (processor, { 20.0f, 0.01f, 650.0f, 1.8f });
    const auto image = picture (graph);
    pictures::saveRender (image);
    const auto marker = markerCentre (image);
    ASSERT_TRUE (marker.has_value());
    // For 650 Hz this is 1 + 1.512 / 3 * 380, about 192.5.
    EXPECT_NEAR (marker->x, 1.0f + (std::log10 (650.0f) - std::log10 (20.0f)) / 3.0f * plotWidth, 0.3f);
    EXPECT_NEAR (marker->y, midY, 0.3f);
}

TEST (SidechainEQGraph, FullBoostPutsTheMarkerAtTheTop)
{
    KestrinAudioProcessor processor;
    apply (processor, { 20.0f, 18.0f, 650.0f, 1.8f });
    SidechainEQGraph graph (processor.parameters);
    const auto image = picture (graph);
    pictures::saveRender (image);

    const auto marker = markerCentre (image);
    ASSERT_TRUE (marker.has_value());
    // 18 dB times 97 / 18 units is 97, and 102 - 97 = 5.
    EXPECT_NEAR (marker->y, 5.0f, 0.3f);
}

// Label text is the only thing in the strip under the plot brighter than its background.
int labelPixelsBetween (const juce::Image& image, float fromX, float toX, float stripTop)
{
    // Limits are logical units and the right one is exclusive. The result counts pixels, so one
    // square unit can add up to four at this scale.
    int count = 0;
    for (auto y = static_cast<int> (stripTop * scale); y < image.getHeight(); ++y)
        for (auto x = static_cast<int> (fromX * scale); x < static_cast<int> (toX * scale); ++x)
            count += image.getPixelAt (x, y).getBrightness() > 0.2f ? 1 : 0;
    return count;
}

TEST (SidechainEQGraph, LeftLabelStartsAtTheLeftEdge)
{
    KestrinAudioProcessor processor;
    SidechainEQGraph graph (processor.parameters);
    const auto image = picture (graph);
    // The label strip takes the bottom 13 units, here from y = 205 down.
    const auto strip = static_cast<float> (graphHeight) - 13.0f;

    // "20" is centred in a box that begins at the plot's edge, not on the 20 Hz line itself.
    EXPECT_EQ (labelPixelsBetween (image, 2.0f, 6.0f, strip), 0);
    EXPECT_GT (labelPixelsBetween (image, 9.0f, 19.0f, strip), 0);
}

TEST (SidechainEQGraph, RightLabelEndsAtTheRightEdgeOfANarrowGraph)
{
    KestrinAudioProcessor processor;
    apply (processor, { 150.0f, -9.0f, 2500.0f, 1.0f });
    SidechainEQGraph graph (processor.parameters);
    // At 62 wide the plot ends at x = 61, and at 60 high the label strip starts at 60 - 13 = 47.
    const auto image = pictures::renderAt (graph, 62, 60, scale);
    pictures::saveRender (image);

    // Centred on its line, "10K" would run past x = 61; its box ends there instead.
    EXPECT_GT (labelPixelsBetween (image, 40.0f, 61.0f, 47.0f), 0);
    EXPECT_EQ (labelPixelsBetween (image, 59.5f, 62.0f, 47.0f), 0);
}

TEST (SidechainEQGraph, RedrawsOnTheMessageThreadAfterAChangeFromAnotherThread)
{
    KestrinAudioProcessor processor;
    SidechainEQGraph graph (processor.parameters);
    graph.setSize (graphWidth, graphHeight);
    // Bound by reference, so later checks read the live count. The counter goes on after the graph
    // has its size.
    const auto& repaints = RepaintCounter::installOn (graph).count;
    auto& cutoff = *processor.parameters.getParameter (ParameterIDs::scCutoff);

    setFromAnotherThread (cutoff, 200.0f);
    // The change has reached the listener by now, but it may only queue a redraw: repainting from
    // the other thread would break JUCE's rule that components belong to the message thread.
    EXPECT_EQ (repaints, 0);
    SidechainEQGraphTestAccess::deliverPendingRedraw (graph);
    EXPECT_EQ (repaints, 1);

    // Two changes before one delivery merge into a single repaint, so the count goes from 1 to 2
    // and not to 3.
    setFromAnotherThread (cutoff, 300.0f);
    setFromAnotherThread (*processor.parameters.getParameter (ParameterIDs::scBoostCut), 6.0f);
    SidechainEQGraphTestAccess::deliverPendingRedraw (graph);
    EXPECT_EQ (repaints, 2);

    // This parameter does not shape the sidechain curve, so nothing is pending and the count stays
    // at 2.
    setFromAnotherThread (*processor.parameters.getParameter (ParameterIDs::inputDrive), 3.0f);
    SidechainEQGraphTestAccess::deliverPendingRedraw (graph);
    EXPECT_EQ (repaints, 2);
}

TEST (SidechainEQGraph, StopsListeningWhenDestroyed)
{
    // The processor outlives the graph because of the inner scope, so its parameters can still
    // notify whoever is registered.
    KestrinAudioProcessor processor;
    {
        SidechainEQGraph graph (processor.parameters);
    }

    // With a listener left behind this would call into the destroyed graph (sanitizer builds catch it).
    for (const auto* id : { ParameterIDs::scCutoff, ParameterIDs::scBoostCut, ParameterIDs::scFrequency, ParameterIDs::scBandwidth })
        setFromAnotherThread (*processor.parameters.getParameter (id), 100.0f);

    SUCCEED();
}
