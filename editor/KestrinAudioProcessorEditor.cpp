#include "editor/KestrinAudioProcessorEditor.h"

#include "editor/lookandfeel/PaintHelpers.h"
#include "processor/JuceCompat.h"
#include "processor/KestrinAudioProcessor.h"
#include "processor/ParameterIDs.h"

namespace
{
constexpr juce::uint32 captionColour = 0xff7d8590;
constexpr juce::uint32 valueTextColour = 0xffffffff;
constexpr juce::uint32 valuePlateColour = 0xff0a1620;
constexpr juce::uint32 editingOutlineColour = 0xff2fb6ff;

// The knobs sweep 288 degrees, from 7 o'clock round to 5 o'clock.
constexpr float knobStartAngle = 1.2f * juce::MathConstants<float>::pi;
constexpr float knobEndAngle = 2.8f * juce::MathConstants<float>::pi;
} // namespace

KestrinAudioProcessorEditor::KestrinAudioProcessorEditor (KestrinAudioProcessor& processorToEdit)
    : juce::AudioProcessorEditor (processorToEdit), audioProcessor (processorToEdit)
{
    // Set before any child exists, so that every child draws through it from the start.
    setLookAndFeel (&cyberpunkLookAndFeel);

    const juce::Colour blue (accentBlue);
    const juce::Colour amber (accentAmber);

    setupKnob (inputDriveKnob, ParameterIDs::inputDrive, "Input", blue);
    setupKnob (ratioKnob, ParameterIDs::ratio, "Ratio", amber);
    ratioKnob.slider.getProperties().set ("brastelAtMax", true);
    setupKnob (attackKnob, ParameterIDs::attack, "Attack", blue);
    setupKnob (releaseKnob, ParameterIDs::release, "Release", blue);
    setupKnob (outputKnob, ParameterIDs::output, "Output", blue);
    setupKnob (colourKnob, ParameterIDs::colour, "Colour", amber);
    setupKnob (scCutoffKnob, ParameterIDs::scCutoff, "Cutoff", amber);
    setupKnob (scBoostCutKnob, ParameterIDs::scBoostCut, "Boost/Cut", amber);
    setupKnob (scFrequencyKnob, ParameterIDs::scFrequency, "Frequency", amber);
    setupKnob (scBandwidthKnob, ParameterIDs::scBandwidth, "Bandwidth", amber);
    setupKnob (clipDriveKnob, ParameterIDs::clipDrive, "Clip Drive", juce::Colour (accentRed));

    setSize (defaultWidth, defaultHeight);
}

KestrinAudioProcessorEditor::~KestrinAudioProcessorEditor()
{
    // The children go after this body; none of them may still point at the look-and-feel by then.
    setLookAndFeel (nullptr);
}

void KestrinAudioProcessorEditor::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds();
    const auto top = bounds.withHeight (bounds.getHeight() / 2);
    const auto bottom = bounds.withTop (top.getBottom());

    g.setColour (juce::Colour (topLeftColour));
    g.fillRect (top.withWidth (top.getWidth() / 2));
    g.setColour (juce::Colour (topRightColour));
    g.fillRect (top.withLeft (top.getWidth() / 2));
    g.setColour (juce::Colour (bottomLeftColour));
    g.fillRect (bottom.withWidth (bottom.getWidth() / 2));
    g.setColour (juce::Colour (bottomRightColour));
    g.fillRect (bottom.withLeft (bottom.getWidth() / 2));
}

void KestrinAudioProcessorEditor::setupKnob (KnobControl& knob, const juce::String& parameterID,
                                             const juce::String& caption, juce::Colour accent)
{
    knob.slider.setRotaryParameters (knobStartAngle, knobEndAngle, true);
    setAccentColour (knob.slider, accent);
    addAndMakeVisible (knob.slider);

    knob.nameLabel.setText (caption, juce::dontSendNotification);
    knob.nameLabel.setJustificationType (juce::Justification::centred);
    knob.nameLabel.setFont (juce::Font (juce::FontOptions (10.5f, juce::Font::bold).withKerningFactor (0.05f)));
    knob.nameLabel.setColour (juce::Label::textColourId, juce::Colour (captionColour));
    addAndMakeVisible (knob.nameLabel);

    knob.valueLabel.setJustificationType (juce::Justification::centred);
    knob.valueLabel.setFont (juce::Font (juce::FontOptions (13.5f, juce::Font::bold)));
    knob.valueLabel.setColour (juce::Label::textColourId, juce::Colour (valueTextColour));
    knob.valueLabel.setColour (juce::Label::backgroundColourId, juce::Colour (valuePlateColour));
    addAndMakeVisible (knob.valueLabel);

    knob.attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (
        audioProcessor.parameters, parameterID, knob.slider);

    attachValueLabel (knob.slider, audioProcessor.parameters.getParameter (parameterID), knob.valueLabel);
}

void KestrinAudioProcessorEditor::attachValueLabel (juce::Slider& slider, juce::RangedAudioParameter* parameter,
                                                    juce::Label& valueLabel)
{
    if (parameter == nullptr)
        return;

    // The attachment's own text function shows no unit; the value label and the slider must agree.
    slider.textFromValueFunction = [parameter] (double value) { return parameterValueText (*parameter, value); };
    valueLabel.setText (parameterValueText (*parameter, slider.getValue()), juce::dontSendNotification);

    // Never with notification: onTextChange must only ever see what the user typed.
    slider.onValueChange = [&slider, &valueLabel, parameter] {
        valueLabel.setText (parameterValueText (*parameter, slider.getValue()), juce::dontSendNotification);
    };

    valueLabel.setEditable (true, false, false);
    valueLabel.setColour (juce::Label::backgroundWhenEditingColourId, juce::Colour (valuePlateColour).brighter (0.18f));
    valueLabel.setColour (juce::Label::textWhenEditingColourId, juce::Colour (valueTextColour));
    valueLabel.setColour (juce::Label::outlineWhenEditingColourId, juce::Colour (editingOutlineColour));

    // Typed text is never refused: whatever the parameter reads from it is clamped into range. A value
    // equal to the current one makes the slider stay silent, so the typed text then stays as typed.
    valueLabel.onTextChange = [&slider, &valueLabel, parameter] {
        const auto normalised = juce::jlimit (0.0f, 1.0f, parameter->getValueForText (valueLabel.getText()));
        slider.setValue (parameter->convertFrom0to1 (normalised), juce::sendNotificationSync);
    };
}

juce::String KestrinAudioProcessorEditor::parameterValueText (const juce::RangedAudioParameter& parameter, double value)
{
    auto text = parameter.getText (parameter.convertTo0to1 (static_cast<float> (value)), 0);
    const auto unit = parameter.getLabel();

    if (unit.isNotEmpty())
        text << " " << unit;

    return text;
}
