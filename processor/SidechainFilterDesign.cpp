/*
 * Turns the sidechain settings into JUCE filter coefficients, bringing frequency, bandwidth and
 * gain into range or form first, and tells when a filter is left out.
 */
#include "processor/SidechainFilterDesign.h"

#include "processor/LevelConversions.h"

#include <algorithm>
#include <cmath>

namespace SidechainFilterDesign
{
bool isHighPassOff (float cutoffHz) noexcept
{
    return cutoffHz <= 20.01f;
}

bool isPeakOff (float boostCutDb) noexcept
{
    return std::abs (boostCutDb) < 0.01f;
}

float clampFrequency (float frequencyHz, float highestHz) noexcept
{
    // With std::min's arguments in this order, a NaN frequency comes out as highestHz.
    return frequencyHz < lowestFrequencyHz ? lowestFrequencyHz : std::min (highestHz, frequencyHz);
}

float peakQ (float bandwidthOct) noexcept
{
    // The floor keeps a above 1, so the divisor below stays positive; one octave gives a = 2 and Q
    // of about 1.41.
    const auto a = std::pow (2.0f, std::max (bandwidthOct, 0.05f));
    return std::sqrt (a) / (a - 1.0f);
}

Coefficients::Ptr makeHighPass (double sampleRate, float cutoffHz, float highestHz)
{
    return Coefficients::makeHighPass (sampleRate, clampFrequency (cutoffHz, highestHz));
}

Coefficients::Ptr makePeak (double sampleRate, float frequencyHz, float bandwidthOct, float boostCutDb, float highestHz)
{
    return Coefficients::makePeakFilter (sampleRate,
                                         clampFrequency (frequencyHz, highestHz),
                                         peakQ (bandwidthOct),
                                         gainFromDecibels (boostCutDb));
}
} // namespace SidechainFilterDesign
