#pragma once

#include "processor/ChannelState.h"
#include "processor/ClipState.h"
#include "processor/LevelConversions.h"

#include <cmath>

// The raw parameter values a block runs on, read once at its start so that a value the host or
// the editor changes mid-block takes effect at the next block, for every channel alike.
struct BlockSettings
{
    float inputDriveDb = 0.0f;
    float ratio = 1.0f; // the table value the ratio choice selects
    float attackMs = 0.0f;
    float releaseMs = 0.0f;
    float outputDb = 0.0f;
    float clipDriveDb = 0.0f;
    float colourPercent = 0.0f;
    float scCutoffHz = 0.0f;
    float scBoostCutDb = 0.0f;
    float scFrequencyHz = 0.0f;
    float scBandwidthOct = 0.0f;
    bool powerOn = false;
    bool limitOn = false;
};

// One channel's drive, feedback compressor, colour, output gain and clip stage, sample by sample.
// Every stage works in single precision in exactly this order: the output of a channel depends on
// nothing but its own records and its own input.
namespace SignalChain
{
// The detector hears the compressor's previous output through whichever sidechain filters are in.
inline float sidechainFiltered (SidechainEq& eq, float heard) noexcept
{
    auto d = heard;

    if (! eq.highPassOff)
        d = eq.highPass.processSample (d);

    if (! eq.peakOff)
        d = eq.peakFilter.processSample (d);

    return d;
}

// The small offset keeps the logarithm defined in silence.
inline float detectorLevelDb (float detected) noexcept
{
    return decibelsFromLevel (std::abs (detected) + 1e-8f, -100.0f);
}

// Gain reduction asked for at overDb above the threshold: quadratic across the knee, (ratio - 1)
// per dB beyond it. Because the detector hears the output, this settles at a static ratio of
// `ratio` outside the knee. Both are computed and one is chosen, without a branch: in loud,
// varied programme the detector crosses the knee's edges too often for a branch to be predicted.
inline float requestedGainReductionDb (float overDb, float kneeDb, float ratio) noexcept
{
    const auto halfKnee = kneeDb / 2.0f;
    const auto kneePosition = (overDb + halfKnee) / kneeDb;
    const auto acrossKnee = (ratio - 1.0f) * (kneePosition * kneePosition) * kneeDb * 0.5f;
    const auto beyondKnee = std::max (0.0f, (ratio - 1.0f) * overDb); // ratio - 1 > 0: zero unless overDb > 0
    const bool inKnee = (kneeDb > 0.0f) & (-halfKnee < overDb) & (overDb < halfKnee);
    return inKnee ? acrossKnee : beyondKnee;
}

// Smooths the requested gain reduction: attack while it grows, release while it shrinks. Both
// smoothing steps are the same arithmetic, so choosing the coefficient rather than the step lets
// the compiler select without a branch, which noise would mispredict at every other sample.
inline float followedEnvelope (float envelopeDb, float requestedDb, float attackCoef, float releaseCoef) noexcept
{
    const auto coef = std::abs (requestedDb) > std::abs (envelopeDb) ? attackCoef : releaseCoef;
    return requestedDb + coef * (envelopeDb - requestedDb);
}

// Even and odd harmonics from a gentle polynomial, then a 20 Hz DC blocker to take out the
// offset the even term adds.
inline float coloured (ChannelState& s, float y) noexcept
{
    const auto k = s.colourAmount;
    const auto y2 = y * y;
    const auto y3 = y2 * y;
    const auto shaped = y + 0.15f * k * y2 - 0.08f * k * y3;
    const auto blocked = shaped - s.colourPrevIn + s.dcCoef * s.colourPrevOut;
    s.colourPrevIn = shaped;
    s.colourPrevOut = blocked;
    return blocked;
}

// The limiter also looks at the midpoint between this sample and the previous one, so that a
// step across zero from beyond the ceiling cannot overshoot between the two samples.
inline float limited (const ClipState& c, float v) noexcept
{
    auto q = juce::jlimit (-c.limitCeiling, c.limitCeiling, v);
    const auto peak = std::max (std::abs ((q + c.previousSample) * 0.5f), std::abs (q));

    if (peak > c.limitCeiling)
        q = q * c.limitCeiling / peak;

    return q;
}

// Drives into the tanh curve or the limiter and takes the drive back out; the activity jumps to
// how hard the curve bit and decays slowly, for the clip meter.
inline float clipped (ClipState& c, float y) noexcept
{
    const auto v = y * c.driveGain;
    const auto q = c.limitOn ? limited (c, v) : std::tanh (v);
    c.previousSample = q;

    const auto out = q / c.driveGain;
    const auto activity = juce::jlimit (0.0f, 1.0f, (std::abs (y) - std::abs (out)) * 2.5f);
    c.clipAmount = activity > c.clipAmount ? activity : c.clipAmount * 0.995f;
    return out;
}

// One channel's part in a block: its records, whether its clip stage is in, and its samples.
struct ChannelRun
{
    ChannelState& state;
    ClipState& clip;
    bool clipStageOn;
    float* samples;
    float lastDetected = 0.0f; // the detector's value at the channel's last sample
};

// What a block publishes besides the levels: the end-of-block envelope of largest magnitude, and
// the largest end-of-block clip activity among the channels whose clip stage ran.
struct BlockMeters
{
    float gainReductionDb = 0.0f;
    float clipAmount = 0.0f;
};

// Takes the block's settings into a channel's records. Only the settings that feed a coefficient
// are compared first, so that coefficients are recomputed only when a value really changed; the
// sidechain filters are redesigned at the channel's next sample.
void refreshSettings (ChannelState& s, ClipState& c, const BlockSettings& settings, bool softKnee);

// Runs a channel's samples in place through the chain.
void processChannel (ChannelRun& run, int numSamples);

// Runs two channels side by side, sample by sample: their chains are independent, so the
// processor overlaps them, and each channel's arithmetic stays exactly as processChannel's.
void processChannelPair (ChannelRun& first, ChannelRun& second, int numSamples);

// After a channel's samples: counts it into the block's meters, then mends its memories.
void finishChannel (const ChannelRun& run, BlockMeters& meters) noexcept;

// Puts every memory of a channel back to rest, as at power-on; the settings stay.
void clearMemories (ChannelState& s, ClipState& c) noexcept;
} // namespace SignalChain
