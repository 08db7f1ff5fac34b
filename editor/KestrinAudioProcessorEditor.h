#pragma once

#include "editor/KnobControl.h"
#include "editor/lookandfeel/CyberpunkLookAndFeel.h"
#include "editor/widgets/ABSwitch.h"
#include "editor/widgets/AboutOverlay.h"
#include "editor/widgets/DiodeMeter.h"
#include "editor/widgets/GRMeter.h"
#include "editor/widgets/LevelMeter.h"
#include "editor/widgets/NeedleMeter.h"
#include "editor/widgets/NuclearLogo.h"
#include "editor/widgets/PowerButton.h"
#include "editor/widgets/SidechainEQGraph.h"
#include "editor/widgets/ToggleSwitch.h"
#include "editor/widgets/VellmarkMonogram.h"
#include "editor/widgets/VuScale.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <initializer_list>
#include <memory>

class KestrinAudioProcessor;

// Brastel's interface, drawn into the host's texture. It owns every widget directly; the order of
// the members is the order they are built in, and the constructor's order of adding them is the
// order they stack in.
class KestrinAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    explicit KestrinAudioProcessorEditor (KestrinAudioProcessor& processorToEdit);
    ~KestrinAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // Gives a knob's value label the parameter's value text and lets the user type a value into it.
    // With no parameter the label stays empty and cannot be edited.
    static void attachValueLabel (juce::Slider& slider, juce::RangedAudioParameter* parameter, juce::Label& valueLabel);

    // The parameter's own text for a value in its own units, followed by its unit when it has one.
    static juce::String parameterValueText (const juce::RangedAudioParameter& parameter, double value);

    static constexpr int defaultWidth = 760;
    static constexpr int defaultHeight = 642;
    static constexpr int maximumWidth = 1700;
    static constexpr int maximumHeight = 1332;

    // The top strip keeps this height at every size; the divider marks its lower edge.
    static constexpr int topStripHeight = 170;

    static constexpr juce::uint32 accentBlue = 0xff2fb6ff;
    static constexpr juce::uint32 accentAmber = 0xffffb000;
    static constexpr juce::uint32 accentRed = 0xffff3b30;
    static constexpr juce::uint32 dividerColour = 0x2e2fb6ff;
    static constexpr juce::uint32 powerOffVeilColour = 0x73000000;

private:
    friend struct KestrinAudioProcessorEditorTestAccess;

    void setupKnob (KnobControl& knob, const juce::String& parameterID, const juce::String& caption, juce::Colour accent);
    void styleMeterCaption (juce::Label& label, const juce::String& text);
    void styleSectionTitle (juce::Label& label, const juce::String& text);
    void styleCaption (juce::Label& label, const juce::String& text, juce::Justification justification,
                       float fontHeight, float kerning);
    void toggleAbout();
    void showSlot (bool showB);

    void layoutSideColumn (juce::Rectangle<int> side);
    void layoutTopStrip (juce::Rectangle<int> top);
    void layoutSectionPanels (juce::Rectangle<int> main);

    // Places each knob's caption, slider and value read-out in equal cells across the row, the
    // slider never smaller than 56 nor larger than maxDiameter.
    static void layoutKnobRow (juce::Rectangle<int> row, std::initializer_list<KnobControl*> knobs, int maxDiameter);
    void renderBackground();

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
    SidechainEQGraph sidechainGraph;
    KnobControl clipDriveKnob;

    GRMeter grMeter;
    NeedleMeter needleMeter;
    NeedleMeter outputNeedleMeter;
    DiodeMeter diodeMeter;
    LevelMeter inputLevelMeter;
    LevelMeter outputLevelMeter;

    PowerButton powerButton;
    ToggleSwitch limitSwitch { "Limit" };
    ToggleSwitch clipStageSwitch { "Clip On" };
    ToggleSwitch softKneeSwitch { "Soft" };

    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;
    std::unique_ptr<ButtonAttachment> powerAttachment;
    std::unique_ptr<ButtonAttachment> limitAttachment;
    std::unique_ptr<ButtonAttachment> clipStageAttachment;
    std::unique_ptr<ButtonAttachment> softKneeAttachment;

    ABSwitch abSwitch;
    NuclearLogo nuclearLogo;
    VellmarkMonogram monogram;
    VuScale vuScale;
    AboutOverlay aboutOverlay;

    juce::Label grCaption;
    juce::Label inCaption;
    juce::Label outCaption;
    juce::Label feedbackCoreTitle;
    juce::Label controlRodTitle;
    juce::Label thdValveTitle;

    juce::ComponentBoundsConstrainer sizeConstrainer;

    juce::Rectangle<int> mainPanelArea;
    juce::Rectangle<float> feedbackCoreArea;
    juce::Rectangle<float> controlRodArea;
    juce::Rectangle<float> thdValveArea;
    juce::Rectangle<float> sideColumnArea;

    juce::Image backgroundCache;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KestrinAudioProcessorEditor)
};
