#include "processor/SignalChain.h"

#include "processor/JuceCompat.h"

namespace SignalChain
{
namespace
{
// Replaces a stored setting only when the new value really differs; tells whether it did.
bool takeIfChanged (float& stored, float value) noexcept
{
    if (compat::approximatelyEqual (stored, value))
        return false;

    stored = value;
    return true;
}

// A redesign allocates, so it happens only after a change, and only where a sample will use it.
void designSidechainIfChanged (SidechainEq& eq, int numSamples)
{
    if (numSamples > 0 && eq.needsUpdate)
        updateSidechainEqCoefficients (eq);
}

// A single NaN or infinity (from upstream, or a colour stage overflowed by a huge input) would
// otherwise live on in the feedback detector, the envelope and the filter and DC blocker
// memories, and the channel would output NaN or silence for ever. Clearing the channel lets the
// next clean block play normally.
void clearMemoriesIfNotFinite (const ChannelRun& run) noexcept
{
    const auto& s = run.state;
    const auto& c = run.clip;

    // The filters keep their memories to themselves, but a NaN or infinity, once inside an IIR
    // filter, reaches every later output of it: the detector's last value tells for both filters.
    const auto finite = std::isfinite (s.envelopeDb) && std::isfinite (s.previousOutput) && std::isfinite (run.lastDetected)
                        && std::isfinite (s.colourPrevIn) && std::isfinite (s.colourPrevOut)
                        && std::isfinite (c.clipAmount) && std::isfinite (c.previousSample);

    if (! finite)
        clearMemories (run.state, run.clip);
}

// One channel's compressor for the length of a block. Its settings and memories are held by value:
// the records of two channels might share memory as far as the compiler knows, so working on
// them directly would make it reload every field after each store of the other channel.
class BlockCompressor
{
public:
    explicit BlockCompressor (ChannelState& s) noexcept
        : state (s), inputGain (s.inputGain), thresholdDb (s.thresholdDb), kneeDb (s.kneeDb),
          ratio (s.compressionRatio), attackCoef (s.attackCoef), releaseCoef (s.releaseCoef),
          envelopeDb (s.envelopeDb), previousOutput (s.previousOutput)
    {
    }

    // Drive, detector and gain: the compressor's output, before colour, output gain and clip.
    float process (float x) noexcept
    {
        const auto xd = inputGain * x;

        detected = sidechainFiltered (state.sidechainEq, previousOutput);
        const auto overDb = detectorLevelDb (detected) - thresholdDb;
        envelopeDb = followedEnvelope (envelopeDb, requestedGainReductionDb (overDb, kneeDb, ratio), attackCoef, releaseCoef);

        previousOutput = gainFromDecibels (-envelopeDb) * xd;
        return previousOutput;
    }

    // Puts the memories back into the record; tells what the detector heard last.
    float finish() const noexcept
    {
        state.envelopeDb = envelopeDb;
        state.previousOutput = previousOutput;
        return detected;
    }

private:
    ChannelState& state;
    const float inputGain, thresholdDb, kneeDb, ratio, attackCoef, releaseCoef;
    float envelopeDb, previousOutput;
    float detected = 0.0f;
};

// The stages after the compressor are outside the feedback loop, so they run over the whole
// block after it, each stage over all samples before the next: the same arithmetic in the same
// order for every sample, but no longer waiting in line behind the detector, and the tanh or
// limiter of one sample overlaps the next one's.
void processAfterCompressor (ChannelRun& run, float* __restrict samples, int numSamples) noexcept
{
    auto& s = run.state;

    if (s.colourAmount > 0.0001f)
        for (int i = 0; i < numSamples; ++i)
            samples[i] = coloured (s, samples[i]);

    for (int i = 0; i < numSamples; ++i)
        samples[i] = samples[i] * s.outputGain;

    if (run.clipStageOn)
    {
        auto clip = run.clip; // a local copy stays in registers across the calls to tanh
        for (int i = 0; i < numSamples; ++i)
            samples[i] = clipped (clip, samples[i]);
        run.clip = clip;
    }
}
} // namespace

void refreshSettings (ChannelState& s, ClipState& c, const BlockSettings& settings, bool softKnee)
{
    s.inputGain = gainFromDecibels (settings.inputDriveDb);

    // Each changed time or ratio recomputes the smoothing at once, as the setting is taken.
    if (takeIfChanged (s.compressionRatio, std::max (settings.ratio, 1.01f)))
        updateEnvelopeCoefficients (s);
    if (takeIfChanged (s.attackMs, settings.attackMs))
        updateEnvelopeCoefficients (s);
    if (takeIfChanged (s.releaseMs, settings.releaseMs))
        updateEnvelopeCoefficients (s);

    s.outputGain = gainFromDecibels (settings.outputDb);
    s.colourAmount = juce::jlimit (0.0f, 1.0f, settings.colourPercent * 0.01f);

    // Every comparison runs: a setting that changed is taken even when an earlier one did too.
    auto& eq = s.sidechainEq;
    eq.needsUpdate |= takeIfChanged (eq.cutoffHz, settings.scCutoffHz);
    eq.needsUpdate |= takeIfChanged (eq.boostCutDb, settings.scBoostCutDb);
    eq.needsUpdate |= takeIfChanged (eq.frequencyHz, settings.scFrequencyHz);
    eq.needsUpdate |= takeIfChanged (eq.bandwidthOct, settings.scBandwidthOct);

    s.kneeDb = softKnee ? 24.0f : 6.0f;

    c.driveGain = gainFromDecibels (settings.clipDriveDb);
    c.limitOn = settings.limitOn;
}

void processChannel (ChannelRun& run, int numSamples)
{
    designSidechainIfChanged (run.state.sidechainEq, numSamples);

    // The samples never share memory with the records: saying so lets the compiler keep the
    // chain's memories in registers instead of reloading them after every stored sample.
    float* __restrict samples = run.samples;
    BlockCompressor compressor (run.state);

    for (int i = 0; i < numSamples; ++i)
        samples[i] = compressor.process (samples[i]);

    run.lastDetected = compressor.finish();
    processAfterCompressor (run, samples, numSamples);
}

void processChannelPair (ChannelRun& first, ChannelRun& second, int numSamples)
{
    designSidechainIfChanged (first.state.sidechainEq, numSamples);
    designSidechainIfChanged (second.state.sidechainEq, numSamples);

    float* __restrict firstSamples = first.samples; // as in processChannel
    float* __restrict secondSamples = second.samples;
    BlockCompressor firstCompressor (first.state);
    BlockCompressor secondCompressor (second.state);

    for (int i = 0; i < numSamples; ++i)
    {
        firstSamples[i] = firstCompressor.process (firstSamples[i]);
        secondSamples[i] = secondCompressor.process (secondSamples[i]);
    }

    first.lastDetected = firstCompressor.finish();
    second.lastDetected = secondCompressor.finish();
    processAfterCompressor (first, firstSamples, numSamples);
    processAfterCompressor (second, secondSamples, numSamples);
}

void finishChannel (const ChannelRun& run, BlockMeters& meters) noexcept
{
    if (std::abs (run.state.envelopeDb) > std::abs (meters.gainReductionDb))
        meters.gainReductionDb = run.state.envelopeDb;

    if (run.clipStageOn)
        meters.clipAmount = std::max (run.clip.clipAmount, meters.clipAmount);

    clearMemoriesIfNotFinite (run);
}

void clearMemories (ChannelState& s, ClipState& c) noexcept
{
    s.envelopeDb = 0.0f;
    s.previousOutput = 0.0f;
    s.colourPrevIn = 0.0f;
    s.colourPrevOut = 0.0f;
    s.sidechainEq.highPass.reset();
    s.sidechainEq.peakFilter.reset();
    c.clipAmount = 0.0f;
    c.previousSample = 0.0f;
}
} // namespace SignalChain
