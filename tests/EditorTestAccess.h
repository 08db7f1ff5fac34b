#pragma once

#include "editor/KestrinAudioProcessorEditor.h"

#include <stdexcept>
#include <utility>
#include <vector>

// Reaches the editor's knobs, which are private children of the editor.
struct KestrinAudioProcessorEditorTestAccess
{
    // Every knob with its parameter ID, in the order the editor sets them up.
    static std::vector<std::pair<juce::String, KnobControl*>> knobs (KestrinAudioProcessorEditor& e)
    {
        return { { "inputDrive", &e.inputDriveKnob }, { "ratio", &e.ratioKnob },
                 { "attack", &e.attackKnob },         { "release", &e.releaseKnob },
                 { "output", &e.outputKnob },         { "colour", &e.colourKnob },
                 { "scCutoff", &e.scCutoffKnob },     { "scBoostCut", &e.scBoostCutKnob },
                 { "scFrequency", &e.scFrequencyKnob }, { "scBandwidth", &e.scBandwidthKnob },
                 { "clipDrive", &e.clipDriveKnob } };
    }

    static KnobControl& knob (KestrinAudioProcessorEditor& e, const juce::String& parameterID)
    {
        for (auto& [id, knobControl] : knobs (e))
            if (id == parameterID)
                return *knobControl;

        throw std::invalid_argument ("no knob for " + parameterID.toStdString());
    }
};
