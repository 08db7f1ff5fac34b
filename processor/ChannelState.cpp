#include "processor/ChannelState.h"

#include "processor/SidechainFilterDesign.h"

#include <algorithm>
#include <cmath>

namespace
{
// Copies freshly designed values into the coefficient object the filter already holds, so the
// filter keeps its state memory across the change.
void copyCoefficientsInto (juce::dsp::IIR::Filter<float>& filter,
                           const SidechainFilterDesign::Coefficients::Ptr& designed)
{
    *filter.coefficients = *designed;
}

float smoothingCoefficient (float timeMs, float sampleRate) noexcept
{
    return std::exp (-1.0f / (timeMs * 0.001f * sampleRate));
}
} // namespace

void updateSidechainEqCoefficients (SidechainEq& eq)
{
    const auto highestHz = static_cast<float> (eq.sampleRate * 0.45);

    eq.highPassOff = SidechainFilterDesign::isHighPassOff (eq.cutoffHz);
    eq.peakOff = SidechainFilterDesign::isPeakOff (eq.boostCutDb);

    copyCoefficientsInto (eq.highPass, SidechainFilterDesign::makeHighPass (eq.sampleRate, eq.cutoffHz, highestHz));
    copyCoefficientsInto (eq.peakFilter,
                          SidechainFilterDesign::makePeak (eq.sampleRate, eq.frequencyHz, eq.bandwidthOct, eq.boostCutDb, highestHz));

    eq.needsUpdate = false;
}

void updateEnvelopeCoefficients (ChannelState& state) noexcept
{
    const auto sampleRate = static_cast<float> (state.sampleRate);

    // However short the attack is set, it never falls below 0.02 ms per unit of ratio above 1.
    const auto ratioAttackFloorMs = std::max ((state.compressionRatio - 1.0f) * 0.02f, 0.0f);
    const auto attackMs = std::max (std::max (ratioAttackFloorMs, state.attackMs), 0.01f);

    state.attackCoef = smoothingCoefficient (attackMs, sampleRate);
    state.releaseCoef = smoothingCoefficient (std::max (state.releaseMs, 1.0f), sampleRate);
}
