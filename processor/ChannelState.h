#pragma once

#include <juce_dsp/juce_dsp.h>

// The detector's filter section: the settings it was last designed from and the two filters.
struct SidechainEq
{
    double sampleRate = 44100.0;
    float cutoffHz = 20.0f;
    float boostCutDb = 0.0f;
    float frequencyHz = 650.0f;
    float bandwidthOct = 1.8f;
    bool needsUpdate = true;  // the coefficients must be recomputed before the next filtered sample
    bool highPassOff = true;  // as of the last coefficient update
    bool peakOff = true;      // as of the last coefficient update
    juce::dsp::IIR::Filter<float> highPass;
    juce::dsp::IIR::Filter<float> peakFilter;
};

// Everything one channel's drive, compressor and colour stage remember between samples and blocks.
struct ChannelState
{
    double sampleRate = 44100.0;
    float colourAmount = 0.0f;   // 0..1
    float dcCoef = 0.995f;       // pole of the colour stage's DC blocker
    float colourPrevIn = 0.0f;   // DC blocker memory: previous shaped sample
    float colourPrevOut = 0.0f;  // DC blocker memory: previous blocker output
    float thresholdDb = -24.0f;  // fixed: the input drive sets how hard the compressor works
    float kneeDb = 6.0f;
    float compressionRatio = 2.0f;
    float attackMs = 5.0f;
    float releaseMs = 100.0f;
    float attackCoef = 0.0f;     // smoothing while the gain reduction rises
    float releaseCoef = 0.0f;    // smoothing while it falls
    float inputGain = 1.0f;
    float outputGain = 1.0f;
    float envelopeDb = 0.0f;     // smoothed gain reduction, never negative
    float previousOutput = 0.0f; // the compressor's last output: what the detector hears next
    SidechainEq sidechainEq;
};

// Redesigns both sidechain filters from the section's settings, keeping the filters' coefficient
// objects and state memories, and clears needsUpdate. Allocates: call it only after a change.
void updateSidechainEqCoefficients (SidechainEq& eq);

// Recomputes the attack and release smoothing coefficients from the ratio, times and sample rate.
void updateEnvelopeCoefficients (ChannelState& state) noexcept;
