#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

// The horizontal gain-reduction meter: a row of lamp segments lit from the left over 0 to 24 dB,
// with the scale numbered underneath. It shows the gain reduction as it is, without smoothing.
class GRMeter : public juce::Component,
                private juce::Timer
{
public:
    // The sources point into the processor, which outlives the meter.
    GRMeter (const std::atomic<float>* gainReductionSource, const std::atomic<float>* powerSource);
    ~GRMeter() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void timerCallback() override;

    const std::atomic<float>* gainReductionSource;
    const std::atomic<float>* powerSource;
    bool powered = true;
    float shownDb = 0.0f;
    const float maxDb = 24.0f;
    float lastPaintedDb = -1.0f;
    bool lastPaintedPowered = true;

    friend struct MeterTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GRMeter)
};
