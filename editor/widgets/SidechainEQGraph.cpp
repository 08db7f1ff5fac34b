/*
 * Plots the combined response of a high-pass and a peak filter against a logarithmic frequency
 * axis. A change to one of the four parameters triggers an asynchronous update, which repaints on
 * the message thread. Painting then reads the current values, designs the filters afresh, samples
 * their joint magnitude across the width and strokes the curve, with a marker at the peak. No
 * filter or curve is kept between paints.
 */
#include "editor/widgets/SidechainEQGraph.h"

#include "processor/JuceCompat.h"
#include "processor/ParameterIDs.h"
#include "processor/SidechainFilterDesign.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr juce::uint32 backgroundColour = 0x80121417;
constexpr juce::uint32 gridColour = 0x807d8590;
constexpr juce::uint32 curveColour = 0xff2fb6ff;
constexpr juce::uint32 borderColour = 0xff0a0b0d;
// The axis starts at 20 Hz, whose base-10 logarithm this is; three decades on it ends at 20 kHz.
constexpr float log10Of20Hz = 1.30103f;
constexpr float decades = 3.0f;
constexpr int numCurvePoints = 96;

// The filters the detector hears through, designed for the display.
struct SidechainResponse
{
    // A null pointer means that the filter is off and leaves the magnitude unchanged.
    SidechainFilterDesign::Coefficients::Ptr highPass;
    SidechainFilterDesign::Coefficients::Ptr peak;

    float magnitudeAt (float frequencyHz) const
    {
        // The filters act in series, so their gains multiply. With both off the result stays 1,
        // which is 0 dB and draws a flat line in the middle.
        auto magnitude = 1.0;

        for (const auto* filter : { highPass.get(), peak.get() })
            if (filter != nullptr)
                magnitude *= filter->getMagnitudeForFrequency (static_cast<double> (frequencyHz),
                                                               SidechainEQGraph::designSampleRate);

        return static_cast<float> (magnitude);
    }
};

// Where things sit in the plot: three decades across, +-18 dB up and down, labels below.
struct PlotGeometry
{
    float left, width, right, bottom, midY, halfHeight;

    // The top is a fixed 5 units, while the lower limit leaves 18 above the bottom for labels. For
    // a plot from y = 1 to 99 the curve lies between 5 and 81, with its middle at 43.
    explicit PlotGeometry (juce::Rectangle<float> plot)
        : left (plot.getX()), width (plot.getWidth()), right (plot.getRight()), bottom (plot.getBottom())
    {
        const auto top = 5.0f;
        const auto low = bottom - 18.0f;
        midY = (top + low) * 0.5f;
        halfHeight = (low - top) * 0.5f;
    }

    static float proportionOf (float frequencyHz)
    {
        // Raising the frequency to at least 20 first keeps zero and negative values away from the
        // logarithm. 20 Hz gives 0, 200 Hz a third and 20 kHz or more gives 1.
        return juce::jlimit (0.0f, 1.0f, (std::log10 (std::max (frequencyHz, 20.0f)) - log10Of20Hz) / decades);
    }

    // The inverse of proportionOf for proportions from 0 to 1: 0.5 gives about 632 Hz.
    static float frequencyAt (float proportion)
    {
        return std::pow (10.0f, decades * proportion + log10Of20Hz);
    }

    float xOf (float frequencyHz) const { return left + proportionOf (frequencyHz) * width; }

    float yOf (float magnitude) const
    {
        // Zero has no finite logarithm, so it goes straight to the bottom of the range. A
        // magnitude of 2 is about 6 dB, which in a range of 18 lies a third of the way from the
        // middle to the top.
        const auto db = magnitude > 0.0f
                            ? juce::jlimit (-SidechainEQGraph::rangeDb, SidechainEQGraph::rangeDb, 20.0f * std::log10 (magnitude))
                            : -SidechainEQGraph::rangeDb;
        return midY - db / SidechainEQGraph::rangeDb * halfHeight;
    }
};

void drawGrid (juce::Graphics& g, const PlotGeometry& plot)
{
    struct GridLine
    {
        float frequencyHz;
        const char* label;
    };

    static constexpr GridLine lines[] { { 20.0f, "20" }, { 100.0f, "100" }, { 1000.0f, "1K" }, { 10000.0f, "10K" } };

    g.setFont (juce::Font (juce::FontOptions (8.5f, juce::Font::plain)).withExtraKerningFactor (0.06f));
    g.setColour (juce::Colour (gridColour));

    for (const auto& line : lines)
    {
        const auto x = plot.xOf (line.frequencyHz);
        g.drawLine (x, 1.0f, x, plot.bottom - 12.0f, 0.5f);

        // The 26-unit label is centred on its line, then pushed inwards if it would pass either
        // edge, as the 20 Hz one would at the left.
        auto labelLeft = x - 13.0f;

        if (labelLeft < 1.0f)
            labelLeft = 1.0f;
        else if (labelLeft > plot.right - 26.0f)
            labelLeft = plot.right - 26.0f;

        g.drawText (line.label, juce::Rectangle<float> (labelLeft, plot.bottom - 12.0f, 26.0f, 12.0f).toNearestInt(),
                    juce::Justification::centred, false);
    }
}

void strokeCurve (juce::Graphics& g, const juce::Path& curve)
{
    const auto colour = juce::Colour (curveColour);

    // The glow is laid down widest first: 5.6 units at alpha 0.2, then 4.2, 2.8 and 1.4, each
    // fainter. Their overlap brightens towards the centre, where the solid line follows.
    for (int k = 4; k >= 1; --k)
    {
        const auto spread = static_cast<float> (k);
        g.setColour (colour.withAlpha (spread * 0.05f));
        g.strokePath (curve, juce::PathStrokeType (1.4f * spread, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    g.setColour (colour);
    g.strokePath (curve, juce::PathStrokeType (1.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void drawMarker (juce::Graphics& g, juce::Point<float> centre)
{
    g.setColour (juce::Colour (curveColour).withAlpha (0.18f));
    g.fillEllipse (juce::Rectangle<float> (14.0f, 14.0f).withCentre (centre));

    const auto dot = juce::Rectangle<float> (6.0f, 6.0f).withCentre (centre);
    g.setColour (juce::Colour (curveColour));
    g.fillEllipse (dot);
    g.setColour (juce::Colours::white.withAlpha (0.8f));
    g.drawEllipse (dot, 0.8f);
}
} // namespace

// These are the same four parameters that paint() reads. One that was read there but absent here
// could change without the graph being redrawn.
const std::array<const char*, 4> SidechainEQGraph::sidechainParameterIDs {
    ParameterIDs::scCutoff, ParameterIDs::scBoostCut, ParameterIDs::scFrequency, ParameterIDs::scBandwidth
};

SidechainEQGraph::SidechainEQGraph (juce::AudioProcessorValueTreeState& state) : valueTreeState (state)
{
    for (const auto* id : sidechainParameterIDs)
        valueTreeState.addParameterListener (id, this);
}

SidechainEQGraph::~SidechainEQGraph()
{
    // Removes what the constructor added, so the state isn't left calling a destroyed graph.
    for (const auto* id : sidechainParameterIDs)
        valueTreeState.removeParameterListener (id, this);
}

// Any thread may change a parameter; the repaint waits for the message thread, and changes that
// arrive before it runs share one repaint.
void SidechainEQGraph::parameterChanged (const juce::String&, float)
{
    triggerAsyncUpdate();
}

void SidechainEQGraph::handleAsyncUpdate()
{
    repaint();
}

float SidechainEQGraph::rawValue (const char* parameterID, float fallback) const
{
    const auto* value = valueTreeState.getRawParameterValue (parameterID);
    // The lookup returns null for an ID the state doesn't know; the fallback then lets the graph
    // still draw.
    return value != nullptr ? value->load() : fallback;
}

void SidechainEQGraph::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat().reduced (1.0f);
    const PlotGeometry plot (bounds);

    g.setColour (juce::Colour (backgroundColour));
    g.fillRoundedRectangle (bounds, 5.0f);
    drawGrid (g, plot);

    const auto cutoff = rawValue (ParameterIDs::scCutoff, 20.0f);
    const auto boostCut = rawValue (ParameterIDs::scBoostCut, 0.0f);
    const auto frequency = rawValue (ParameterIDs::scFrequency, 650.0f);
    const auto bandwidth = rawValue (ParameterIDs::scBandwidth, 1.8f);

    SidechainResponse response;

    // A filter that counts as off is not designed at all, so its pointer stays null. For the peak
    // this also removes the marker further down.
    if (! SidechainFilterDesign::isHighPassOff (cutoff))
        response.highPass = SidechainFilterDesign::makeHighPass (designSampleRate, cutoff, highestFrequencyHz);

    if (! SidechainFilterDesign::isPeakOff (boostCut))
        response.peak = SidechainFilterDesign::makePeak (designSampleRate, frequency, bandwidth, boostCut, highestFrequencyHz);

    juce::Path curve;

    for (int i = 0; i < numCurvePoints; ++i)
    {
        // Dividing by one less than the count puts the first point at 20 Hz and the last at 20
        // kHz. The points are even in logarithm, each about 7.5% higher in frequency than the one
        // before.
        const auto t = static_cast<float> (i) / static_cast<float> (numCurvePoints - 1);
        const juce::Point<float> point { plot.left + t * plot.width, plot.yOf (response.magnitudeAt (PlotGeometry::frequencyAt (t))) };

        if (i == 0)
            curve.startNewSubPath (point);
        else
            curve.lineTo (point);
    }

    strokeCurve (g, curve);

    // The marker sits on the curve where the bell is centred, read at the frequency of its column.
    if (response.peak != nullptr)
    {
        // The proportion is clamped, so a centre frequency beyond the axis puts the marker at the
        // plot's edge.
        const auto t = PlotGeometry::proportionOf (frequency);
        drawMarker (g, { plot.left + t * plot.width, plot.yOf (response.magnitudeAt (PlotGeometry::frequencyAt (t))) });
    }

    // The border comes last, so that it lies over the ends of the curve and its glow.
    g.setColour (juce::Colour (borderColour));
    g.drawRoundedRectangle (bounds.reduced (0.5f), 5.0f, 0.5f);
}
