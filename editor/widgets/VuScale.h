#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The dB scale beside the level meters: a faint line at each mark, placed on the meters' own
// position curve, and its number wherever it does not crowd the one above it.
class VuScale : public juce::Component
{
public:
    VuScale() = default;

    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VuScale)
};
