#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// One knob of the editor: a rotary slider with its caption above and an editable value read-out
// below, all three children of the editor itself. The attachment is declared last so that it goes
// first, detaching from the slider and the parameter while both still exist.
struct KnobControl
{
    juce::Slider slider { juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox };
    juce::Label nameLabel;
    juce::Label valueLabel;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;
};
