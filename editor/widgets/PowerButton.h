#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The power switch: a round red push button in a ticked bezel, captioned "AZ-5". Lit while on; the
// cap sinks while the mouse holds it down. A click flips its toggle state.
class PowerButton : public juce::Button
{
public:
    PowerButton();

protected:
    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PowerButton)
};
