/*
 * Gives tests a way to the editor's private children, panel areas and cached background. A knob is
 * looked up by parameter ID and another child by the editor's member name, while bounds() takes
 * member names for children, knob parts and areas alike, so a layout case needs just a string. The
 * lookup tables are built afresh on each call. What comes back as a pointer or reference leads
 * into the editor passed in, so it holds only while that editor lives.
 */
#pragma once

#include "editor/KestrinAudioProcessorEditor.h"

#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

// Reaches the editor's children and layout records, which are private to the editor.
struct KestrinAudioProcessorEditorTestAccess
{
    using Editor = KestrinAudioProcessorEditor;

    // Every knob with its parameter ID, in the order the editor sets them up.
    static std::vector<std::pair<juce::String, KnobControl*>> knobs (Editor& e)
    {
        // The strings are parameter IDs, not member names, and the pointers lead to the editor's
        // own members, so the vector can be thrown away while the pointers stay good.
        return { { "inputDrive", &e.inputDriveKnob }, { "ratio", &e.ratioKnob },
                 { "attack", &e.attackKnob },         { "release", &e.releaseKnob },
                 { "output", &e.outputKnob },         { "colour", &e.colourKnob },
                 { "scCutoff", &e.scCutoffKnob },     { "scBoostCut", &e.scBoostCutKnob },
                 { "scFrequency", &e.scFrequencyKnob }, { "scBandwidth", &e.scBandwidthKnob },
                 { "clipDrive", &e.clipDriveKnob } };
    }

    // Searches a temporary vector, yet the returned reference outlives it because the vector holds
    // pointers into the editor. An unknown ID throws, which fails the test at once instead of
    // handing it a null knob.
    static KnobControl& knob (Editor& e, const juce::String& parameterID)
    {
        for (auto& [id, knobControl] : knobs (e))
            if (id == parameterID)
                return *knobControl;

        throw std::invalid_argument ("no knob for " + parameterID.toStdString());
    }

    // The children the editor adds itself, besides the knobs, by member name.
    static std::map<juce::String, juce::Component*> widgets (Editor& e)
    {
        // A child added to the editor needs an entry here too, or HasNoChildItDidNotAddItself
        // counts it as a foreign one.
        return { { "aboutOverlay", &e.aboutOverlay },   { "monogram", &e.monogram },
                 { "vuScale", &e.vuScale },             { "inCaption", &e.inCaption },
                 { "inputLevelMeter", &e.inputLevelMeter }, { "outCaption", &e.outCaption },
                 { "outputLevelMeter", &e.outputLevelMeter }, { "powerButton", &e.powerButton },
                 { "nuclearLogo", &e.nuclearLogo },     { "abSwitch", &e.abSwitch },
                 { "needleMeter", &e.needleMeter },     { "outputNeedleMeter", &e.outputNeedleMeter },
                 { "grCaption", &e.grCaption },         { "grMeter", &e.grMeter },
                 { "feedbackCoreTitle", &e.feedbackCoreTitle }, { "softKneeSwitch", &e.softKneeSwitch },
                 { "controlRodTitle", &e.controlRodTitle }, { "sidechainGraph", &e.sidechainGraph },
                 { "thdValveTitle", &e.thdValveTitle }, { "clipStageSwitch", &e.clipStageSwitch },
                 { "limitSwitch", &e.limitSwitch },     { "diodeMeter", &e.diodeMeter } };
    }

    // The bounds of a child by member name ("inputDriveKnob.slider" for a knob's part), or of one of
    // the areas the layout keeps for the background.
    static juce::Rectangle<int> bounds (Editor& e, const juce::String& name)
    {
        // The areas are read at the moment of the call, so set the editor's size first.
        // mainPanelArea is held in whole pixels and the others in floats; all go in as floats so
        // that one map can hold them.
        const std::map<juce::String, juce::Rectangle<float>> areas {
            { "mainPanelArea", e.mainPanelArea.toFloat() }, { "feedbackCoreArea", e.feedbackCoreArea },
            { "controlRodArea", e.controlRodArea },         { "thdValveArea", e.thdValveArea },
            { "sideColumnArea", e.sideColumnArea } };

        if (const auto area = areas.find (name); area != areas.end())
            return area->second.toNearestInt();

        if (name.contains ("."))
            return knobPart (e, name)->getBounds();

        // at() throws for a name that is not in the table.
        return widgets (e).at (name)->getBounds();
    }

    static juce::Component* knobPart (Editor& e, const juce::String& name)
    {
        // Three knobs are enough for the layout cases; another knob has to be added here before a
        // case can name it, since at() throws otherwise.
        const std::map<juce::String, KnobControl*> byMember { { "inputDriveKnob", &e.inputDriveKnob },
                                                              { "scCutoffKnob", &e.scCutoffKnob },
                                                              { "clipDriveKnob", &e.clipDriveKnob } };
        auto* knobControl = byMember.at (name.upToFirstOccurrenceOf (".", false, false));
        const auto part = name.fromFirstOccurrenceOf (".", false, false);
        // The casts give the three branches one common type. A part that is neither "slider" nor
        // "nameLabel" yields the value label.
        return part == "slider" ? static_cast<juce::Component*> (&knobControl->slider)
             : part == "nameLabel" ? static_cast<juce::Component*> (&knobControl->nameLabel)
                                   : static_cast<juce::Component*> (&knobControl->valueLabel);
    }

    // Hands out the member itself rather than a copy, so a test that keeps the reference sees the
    // cache being replaced.
    static const juce::Image& backgroundCache (Editor& e) { return e.backgroundCache; }
    static ABSwitch& abSwitch (Editor& e) { return e.abSwitch; }
    static AboutOverlay& aboutOverlay (Editor& e) { return e.aboutOverlay; }
    static VellmarkMonogram& monogram (Editor& e) { return e.monogram; }
    static PowerButton& powerButton (Editor& e) { return e.powerButton; }
    static juce::Rectangle<int> mainPanelArea (Editor& e) { return e.mainPanelArea; }
};
