#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// The response of the compressor's sidechain high-pass and bell, as its four parameters set them.
// It redraws, on the message thread, whenever one of them changes, whoever changed it.
class SidechainEQGraph : public juce::Component,
                         private juce::AudioProcessorValueTreeState::Listener,
                         private juce::AsyncUpdater
{
public:
    explicit SidechainEQGraph (juce::AudioProcessorValueTreeState& state);
    ~SidechainEQGraph() override;

    void paint (juce::Graphics& g) override;

    // The curve is designed at this rate whatever the host runs at, over 20 Hz to 20 kHz.
    static constexpr double designSampleRate = 48000.0;
    static constexpr float highestFrequencyHz = 20000.0f;
    static constexpr float rangeDb = 18.0f;

private:
    friend struct SidechainEQGraphTestAccess;

    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void handleAsyncUpdate() override;

    float rawValue (const char* parameterID, float fallback) const;

    juce::AudioProcessorValueTreeState& valueTreeState;

    static const std::array<const char*, 4> sidechainParameterIDs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SidechainEQGraph)
};
