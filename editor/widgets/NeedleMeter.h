#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>

// An analogue-style moving-needle meter over a 124-degree scale, showing the input level, the gain
// reduction or the output level in dB; optionally with three buttons that choose which.
class NeedleMeter : public juce::Component,
                    private juce::Timer
{
public:
    enum Mode
    {
        inputMode = 0,
        gainReductionMode = 1,
        outputMode = 2
    };

    // The sources point into the processor, which outlives the meter. Without mode buttons the
    // meter takes no clicks at all, so presses reach whatever lies behind it.
    NeedleMeter (const std::atomic<float>* inputSource, const std::atomic<float>* gainReductionSource,
                 const std::atomic<float>* outputSource, const std::atomic<float>* powerSource, bool hasModeButtons,
                 int mode);
    ~NeedleMeter() override;

    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void timerCallback() override;
    void drawModeButton (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& label, bool active);

    // The current mode's source, held inside its scale.
    float targetDb (int modeToRead) const;
    // Moves the needle one step towards the target and returns where it now stands.
    float stepNeedleTowards (float target);

    const std::atomic<float>* inputSource;
    const std::atomic<float>* gainReductionSource;
    const std::atomic<float>* outputSource;
    const std::atomic<float>* powerSource;
    bool powered = true;
    const bool hasModeButtons;
    // A press may come from the thread that delivers the editor's mouse events while the timer
    // and paint run on the message thread, so what a press writes is atomic.
    std::atomic<int> mode;
    std::atomic<float> needleDb { 0.0f };
    float lastPaintedDb = -999.0f;
    bool lastPaintedPowered = true;
    juce::Rectangle<float> faceArea;
    juce::Rectangle<float> modeStrip;
    std::array<juce::Rectangle<float>, 3> modeButtons;
    juce::Rectangle<float> readoutArea;

    friend struct MeterTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NeedleMeter)
};
