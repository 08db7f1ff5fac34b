#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The A/B compare switch. It only reports which half was pressed and draws the half its owner
// says is live; the owner decides whether a press switches anything.
class ABSwitch : public juce::Component
{
public:
    ~ABSwitch() override = default;

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    // Called on a press with true for the B half, false for the A half.
    std::function<void (bool)> onChange;
    bool isB = false;

private:
    static void drawHalf (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& letter, bool lit);
};
