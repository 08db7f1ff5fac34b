#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

// A vertical segmented level meter with a clip lamp above the column and a read-out below it.
// The lamp holds for two seconds after the last clip; a click on it dismisses it.
class LevelMeter : public juce::Component,
                   private juce::Timer
{
public:
    // The clock the clip hold is measured with, in milliseconds; it may wrap.
    using MillisecondClock = juce::uint32 (*)();

    // The sources point into the processor, which outlives the meter.
    LevelMeter (const std::atomic<float>* levelSource, const std::atomic<bool>* clipSource,
                const std::atomic<float>* powerSource, MillisecondClock clock = &juce::Time::getMillisecondCounter);
    ~LevelMeter() override;

    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void timerCallback() override;
    bool isClipLampLit() const;
    juce::String readoutText() const;
    void paintSegments (juce::Graphics& g) const;
    void paintReadout (juce::Graphics& g) const;

    const std::atomic<float>* levelSource;
    const std::atomic<bool>* clipSource;
    const std::atomic<float>* powerSource;
    bool powered = true;
    float shownDb = -60.0f;
    float lastPaintedDb = -999.0f;
    bool lastPaintedPowered = true;
    bool lastPaintedLampLit = false;
    const float floorDb = -60.0f;
    const float ceilingDb = 0.0f;
    juce::int64 clipTimeMs = -1; // -1: no clip seen yet
    // A click may come from the thread that delivers the editor's mouse events while the timer
    // and paint run on the message thread, so the dismissal is atomic.
    std::atomic<bool> clipCleared { false };
    juce::Rectangle<float> lampArea;
    juce::Rectangle<float> barArea;
    juce::Rectangle<float> readoutArea;
    const MillisecondClock millisecondClock;

    friend struct MeterTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LevelMeter)
};
