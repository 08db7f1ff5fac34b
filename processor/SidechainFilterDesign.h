#pragma once

#include <juce_dsp/juce_dsp.h>

// The sidechain filter section's design, shared by the detector and the editor's response curve:
// a second-order high-pass and a peak (bell) filter. The detector designs at the host's rate, the
// curve at a fixed rate; each passes the highest frequency it allows.
namespace SidechainFilterDesign
{
using Coefficients = juce::dsp::IIR::Coefficients<float>;

inline constexpr float lowestFrequencyHz = 20.0f;

// The high-pass is out of the circuit at its lowest setting.
bool isHighPassOff (float cutoffHz) noexcept;

// The peak filter is out of the circuit while it neither boosts nor cuts.
bool isPeakOff (float boostCutDb) noexcept;

// The frequency a filter is designed at: 20 Hz up to highestHz.
float clampFrequency (float frequencyHz, float highestHz) noexcept;

// Q of a bell whose bandwidth is given in octaves (never narrower than 0.05 octave).
float peakQ (float bandwidthOct) noexcept;

Coefficients::Ptr makeHighPass (double sampleRate, float cutoffHz, float highestHz);
Coefficients::Ptr makePeak (double sampleRate, float frequencyHz, float bandwidthOct, float boostCutDb, float highestHz);
} // namespace SidechainFilterDesign
