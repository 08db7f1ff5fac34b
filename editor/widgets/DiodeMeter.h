#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

// How hard the clip stage works, 0..1: a scope icon whose sine flattens towards a square wave as
// the amount rises, a lamp row above a filling bar, and the amount as a percentage over "THD".
class DiodeMeter : public juce::Component,
                   private juce::Timer
{
public:
    // The sources point into the processor, which outlives the meter.
    DiodeMeter (const std::atomic<float>* amountSource, const std::atomic<float>* powerSource);
    ~DiodeMeter() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    // Where the three zones lie at the current size.
    struct Layout;

    void timerCallback() override;
    juce::String readoutText() const;
    void paintIcon (juce::Graphics& g, const Layout& layout, juce::Colour colour, float brightness) const;
    void paintLamps (juce::Graphics& g, const Layout& layout) const;
    void paintBar (juce::Graphics& g, const Layout& layout, juce::Colour colour) const;
    void paintText (juce::Graphics& g, const Layout& layout, juce::Colour colour, float brightness) const;

    const std::atomic<float>* amountSource;
    const std::atomic<float>* powerSource;
    bool powered = true;
    float shownAmount = 0.0f;
    const int numLamps = 10;
    float lastPaintedAmount = -1.0f;
    bool lastPaintedPowered = true;

    friend struct MeterTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DiodeMeter)
};
