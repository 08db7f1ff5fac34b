#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// A pill-shaped on/off switch with a red lamp and an upper-case caption. Turning on plays a short
// flicker, one step per timer tick, like a lamp striking; turning off is immediate.
class ToggleSwitch : public juce::Button,
                     private juce::Timer
{
public:
    explicit ToggleSwitch (const juce::String& caption);
    ~ToggleSwitch() override;

    // The brightness the next paint uses, 0 (dark) to 1 (fully lit).
    float getBrightness() const noexcept;

    // The lamp counts as lit only above this brightness.
    static constexpr float lampLitThreshold = 0.4f;
    static constexpr int flickerIntervalMs = 33;

protected:
    void clicked() override;
    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    friend struct ToggleSwitchTestAccess;

    void timerCallback() override;

    juce::String label;
    bool flickering = false;
    int flickerFrame = 0;
    std::vector<float> flickerSequence;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToggleSwitch)
};
