#pragma once

#include "editor/KnobControl.h"
#include "editor/lookandfeel/CyberpunkLookAndFeel.h"

#include <juce_audio_processors/juce_audio_processors.h>

class KestrinAudioProcessor;

// Brastel's interface, drawn into the host's texture.
class KestrinAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    explicit KestrinAudioProcessorEditor (KestrinAudioProcessor& processorToEdit);
    ~KestrinAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;

    // Gives a knob's value label the parameter's value text and lets the user type a value into it.
    // With no parameter the label stays empty and cannot be edited.
    static void attachValueLabel (juce::Slider& slider, juce::RangedAudioParameter* parameter, juce::Label& valueLabel);

    // The parameter's own text for a value in its own units, followed by its unit when it has one.
    static juce::String parameterValueText (const juce::RangedAudioParameter& parameter, double value);

    static constexpr int defaultWidth = 760;
    static constexpr int defaultHeight = 642;

    // A picture that shows at a glance whether it arrived upright and in its true colours: a
    // different colour in each quadrant.
    static constexpr juce::uint32 topLeftColour = 0xffff0000;
    static constexpr juce::uint32 topRightColour = 0xff00ff00;
    static constexpr juce::uint32 bottomLeftColour = 0xff0000ff;
    static constexpr juce::uint32 bottomRightColour = 0xff000000;

    static constexpr juce::uint32 accentBlue = 0xff2fb6ff;
    static constexpr juce::uint32 accentAmber = 0xffffb000;
    static constexpr juce::uint32 accentRed = 0xffff3b30;

private:
    friend struct KestrinAudioProcessorEditorTestAccess;

    void setupKnob (KnobControl& knob, const juce::String& parameterID, const juce::String& caption, juce::Colour accent);

    KestrinAudioProcessor& audioProcessor;
    CyberpunkLookAndFeel cyberpunkLookAndFeel;

    KnobControl inputDriveKnob;
    KnobControl ratioKnob;
    KnobControl attackKnob;
    KnobControl releaseKnob;
    KnobControl outputKnob;
    KnobControl colourKnob;
    KnobControl scCutoffKnob;
    KnobControl scBoostCutKnob;
    KnobControl scFrequencyKnob;
    KnobControl scBandwidthKnob;
    KnobControl clipDriveKnob;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KestrinAudioProcessorEditor)
};
