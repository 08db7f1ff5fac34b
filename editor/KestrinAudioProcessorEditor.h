#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class KestrinAudioProcessor;

// Brastel's interface, drawn into the host's texture.
class KestrinAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    explicit KestrinAudioProcessorEditor (KestrinAudioProcessor& processorToEdit);

    void paint (juce::Graphics& g) override;

    static constexpr int defaultWidth = 760;
    static constexpr int defaultHeight = 642;

    // A picture that shows at a glance whether it arrived upright and in its true colours: a
    // different colour in each quadrant.
    static constexpr juce::uint32 topLeftColour = 0xffff0000;
    static constexpr juce::uint32 topRightColour = 0xff00ff00;
    static constexpr juce::uint32 bottomLeftColour = 0xff0000ff;
    static constexpr juce::uint32 bottomRightColour = 0xff000000;

private:
    KestrinAudioProcessor& audioProcessor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KestrinAudioProcessorEditor)
};
