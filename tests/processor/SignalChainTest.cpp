/*
 * Tests the compressor chain at three levels: single stage functions against worked values, whole
 * blocks through a prepared processor, and the full chain against a plain per-sample model.
 * PreparedProcessor applies the parameters and then calls prepareToPlay; blocks are processed in
 * place, so tests keep a copy of the input when they compare against it. Meters are read from the
 * processor's atomics, while per-channel state is reached through the test access class. Signals
 * come from seeded generators, which makes bit-for-bit comparison between separate processors
 * possible.
 */
#include "ProcessorTestAccess.h"
#include "processor/ParameterIDs.h"
#include "processor/SidechainFilterDesign.h"
#include "processor/SignalChain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace
{
namespace id = ParameterIDs;
using Access = KestrinAudioProcessorTestAccess;
using ParameterValues = std::vector<std::pair<const char*, float>>; // ID and raw value

constexpr double testRate = 48000.0;
constexpr int testBlock = 512;

void setRawValue (KestrinAudioProcessor& processor, const char* parameterId, float rawValue)
{
    // The ID has to name an existing parameter. The host interface takes normalised values, so the
    // raw value goes through the parameter's own range first.
    auto* parameter = processor.parameters.getParameter (parameterId);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (rawValue));
}

void setRawValues (KestrinAudioProcessor& processor, const ParameterValues& values)
{
    for (const auto& [parameterId, value] : values)
        setRawValue (processor, parameterId, value);
}

// A stereo processor prepared at 48 kHz with the given parameters.
struct PreparedProcessor
{
    explicit PreparedProcessor (const ParameterValues& values = {})
    {
        // The values go in before prepareToPlay, so preparation already sees them and the first
        // block starts with these settings.
        setRawValues (processor, values);
        processor.prepareToPlay (testRate, testBlock);
    }

    void process (juce::AudioBuffer<float>& buffer)
    {
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
    }

    KestrinAudioProcessor processor;
};

juce::AudioBuffer<float> constantBuffer (int numChannels, int numSamples, float value)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    for (int ch = 0; ch < numChannels; ++ch)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), value, numSamples);
    return buffer;
}

// Loud, varied programme: a sine sweeping in level from -40 dBFS to +12 dBFS with noise on top,
// different on every channel.
juce::AudioBuffer<float> programme (int numChannels, int numSamples, int seed)
{
    // One generator runs on through all channels, so their noise differs, while the same seed and
    // size give the same buffer again.
    juce::Random random (seed);
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    for (int ch = 0; ch < numChannels; ++ch)
        for (int i = 0; i < numSamples; ++i)
        {
            const auto position = static_cast<float> (i) / static_cast<float> (numSamples);
            // The level rises evenly in decibels: 0.01 at the start, -14 dB or about 0.2 halfway,
            // and close to 3.98 at the end. One buffer thus runs from far below the -24 dB
            // threshold to well above full scale.
            const auto amplitude = std::pow (10.0f, (-40.0f + 52.0f * position) / 20.0f);
            const auto phase = 2.0f * juce::MathConstants<float>::pi * 220.0f * static_cast<float> (ch + 1)
                               * static_cast<float> (i) / static_cast<float> (testRate);
            buffer.setSample (ch, i, amplitude * (std::sin (phase) + 0.2f * random.nextFloat()));
        }
    return buffer;
}

// Copies samples [start, start + length) of every channel.
juce::AudioBuffer<float> slice (const juce::AudioBuffer<float>& source, int start, int length)
{
    juce::AudioBuffer<float> part (source.getNumChannels(), length);
    for (int ch = 0; ch < source.getNumChannels(); ++ch)
        part.copyFrom (ch, 0, source, ch, start, length);
    return part;
}

bool sameBits (float a, float b)
{
    // Comparing bits is stricter than == for zeros, as 0.0 and -0.0 differ, and looser for NaNs,
    // as two with the same bits count as equal.
    return std::memcmp (&a, &b, sizeof (float)) == 0;
}

void expectSameSamples (const juce::AudioBuffer<float>& actual, int actualChannel,
                        const juce::AudioBuffer<float>& expected, int expectedChannel)
{
    // A failed ASSERT leaves just this helper, so a mismatch is reported once, at the first
    // differing sample, and the calling test carries on.
    ASSERT_EQ (actual.getNumSamples(), expected.getNumSamples());
    for (int i = 0; i < actual.getNumSamples(); ++i)
        ASSERT_TRUE (sameBits (actual.getSample (actualChannel, i), expected.getSample (expectedChannel, i)))
            << "sample " << i << ": " << actual.getSample (actualChannel, i) << " vs " << expected.getSample (expectedChannel, i);
}

// Colour at 100 keeps that stage's feedback memory in use. The recovery test gives the same set to
// all its processors, so they differ only in input and history.
const ParameterValues sidechainAndColour { { id::scCutoff, 150.0f }, { id::scBoostCut, 9.0f }, { id::colour, 100.0f } };
} // namespace

// ---------------------------------------------------------------------------------------------
// The stages, one at a time.

struct KneeCase
{
    // Level relative to the threshold, so negative means below it. kneeDb is the whole width of
    // the knee, centred on the threshold, and the expected reduction is a positive number.
    float overDb;
    float kneeDb;
    float ratio;
    float expectedDb;
};

class GainComputerTest : public testing::TestWithParam<KneeCase>
{
};

TEST_P (GainComputerTest, AsksForTheKneesGainReduction)
{
    const auto& c = GetParam();
    EXPECT_NEAR (SignalChain::requestedGainReductionDb (c.overDb, c.kneeDb, c.ratio), c.expectedDb, 1e-5f);
}

// Inside the knee the reduction is (ratio - 1) * t * t * knee / 2 with t = (over + knee / 2) /
// knee. At the threshold with a 6 dB knee, t is 0.5 and 1.1 * 0.25 * 3 gives 0.825. At 3 dB over,
// t reaches 1 and 1.1 * 3 gives 3.3, the same as the straight line, so the curve has no step
// there.
INSTANTIATE_TEST_SUITE_P (Knees, GainComputerTest,
                          testing::Values (KneeCase { 0.0f, 6.0f, 2.1f, 0.825f },   // at the threshold, hard knee
                                           KneeCase { 0.0f, 24.0f, 2.1f, 3.3f },    // at the threshold, soft knee
                                           KneeCase { -3.0f, 6.0f, 2.1f, 0.0f },    // the hard knee's foot
                                           KneeCase { -12.0f, 24.0f, 2.1f, 0.0f },  // the soft knee's foot
                                           KneeCase { 3.0f, 6.0f, 2.1f, 3.3f },     // the knee's top meets the line
                                           KneeCase { 10.0f, 6.0f, 2.1f, 11.0f },   // (ratio - 1) per dB above
                                           KneeCase { -20.0f, 6.0f, 500.0f, 0.0f })); // below: nothing

struct ClipCase
{
    const char* name;
    bool limitOn;
    float previousSample;
    // Fed in order through one ClipState, so each output may depend on the sample before it. The
    // expected clip amount is the one left after the last input.
    std::vector<float> inputs;
    std::vector<float> expectedOutputs;
    float expectedClipAmount;
};

class ClipStageTest : public testing::TestWithParam<ClipCase>
{
};

TEST_P (ClipStageTest, ShapesAndMeasuresActivity)
{
    const auto& c = GetParam();
    // The drive keeps its default, which the expected values take as unity: an input of 1 comes
    // out as tanh(1) with no scaling.
    ClipState clip;
    clip.limitOn = c.limitOn;
    clip.previousSample = c.previousSample;

    for (size_t i = 0; i < c.inputs.size(); ++i)
        EXPECT_NEAR (SignalChain::clipped (clip, c.inputs[i]), c.expectedOutputs[i], 1e-6f) << "sample " << i;

    EXPECT_NEAR (clip.clipAmount, c.expectedClipAmount, 1e-6f);
}

// The ceiling is -0.5 dB, or 0.944061. With a previous sample of 1.0, the midpoint to the clamped
// sample is 0.972031, above the ceiling, so the output becomes 0.944061 * 0.944061 / 0.972031 =
// 0.916896. Activity is the level lost times 2.5, at most 1: (1 - 0.761594) * 2.5 = 0.596015. In
// the last case it hits 1 on the first sample and then falls by the factor 0.995.
INSTANTIATE_TEST_SUITE_P (
    Curves, ClipStageTest,
    testing::Values (ClipCase { "LimiterHoldsTheCeiling", true, 0.0f, { 2.0f }, { 0.944061f }, 1.0f },
                     ClipCase { "LimiterStaysAtTheCeiling", true, 0.0f, { 1.5f, 1.5f, 1.5f }, { 0.944061f, 0.944061f, 0.944061f }, 1.0f },
                     ClipCase { "LimiterMidpointAfterSoftClip", true, 1.0f, { 2.0f }, { 0.916896f }, 1.0f },
                     ClipCase { "LimiterPassesQuietSamples", true, 0.0f, { 0.5f, -0.25f }, { 0.5f, -0.25f }, 0.0f },
                     ClipCase { "SoftClipIsTanh", false, 0.0f, { 1.0f }, { 0.761594f }, 0.596015f },
                     ClipCase { "ActivityJumpsThenDecays", false, 0.0f, { 2.0f, 0.1f }, { 0.964028f, 0.099668f }, 0.995f }),
    [] (const testing::TestParamInfo<ClipCase>& param) { return std::string (param.param.name); });

TEST (ColourStage, ShapesFromRestAtFullAmount)
{
    PreparedProcessor prepared;
    auto& state = Access::channelStates (prepared.processor)[0];
    state.colourAmount = 1.0f;

    // The curve gives 0.5 + 0.15 * 0.25 - 0.08 * 0.125 = 0.5275. The stage's memories are still
    // zero, so its DC blocker passes this first sample unaltered.
    EXPECT_NEAR (SignalChain::coloured (state, 0.5f), 0.5275f, 1e-6f);
}

// ---------------------------------------------------------------------------------------------
// Whole blocks through the processor.

TEST (ProcessBlock, SteadyHalfScaleSettlesAtTheStaticRatio)
{
    PreparedProcessor prepared ({ { id::inputDrive, 0.0f }, { id::ratio, 1.0f }, { id::output, 0.0f } });

    auto buffer = constantBuffer (2, testBlock, 0.5f);
    for (int block = 0; block < 200; ++block) // two seconds
    {
        buffer = constantBuffer (2, testBlock, 0.5f);
        prepared.process (buffer);
    }

    // The detector listens to the compressed output, so the result is where the loop balances.
    // 0.16908 is -15.438 dB, or 8.562 dB above the -24 dB threshold; times 1.1 that asks for 9.418
    // dB, and 0.5 lowered by 9.418 dB is 0.16908 again.
    EXPECT_NEAR (buffer.getSample (0, testBlock - 1), 0.16908f, 1e-5f);
    EXPECT_NEAR (buffer.getSample (1, testBlock - 1), 0.16908f, 1e-5f);
    EXPECT_NEAR (prepared.processor.gainReductionDb.load(), 9.418f, 1e-3f);
}

struct RatioCase
{
    float rawChoice;
    float expectedRatio;
};

class RatioChoiceTest : public testing::TestWithParam<RatioCase>
{
};

TEST_P (RatioChoiceTest, RoundsAndClampsTheChoiceIndex)
{
    PreparedProcessor prepared;
    // Writes the stored value directly. Going through setRawValue would pass it through the
    // parameter's own range, and fractional or out-of-range indices might never reach the
    // processor.
    prepared.processor.parameters.getRawParameterValue (id::ratio)->store (GetParam().rawChoice);

    auto buffer = constantBuffer (2, 16, 0.1f);
    prepared.process (buffer);

    for (const auto& state : Access::channelStates (prepared.processor))
        EXPECT_EQ (state.compressionRatio, GetParam().expectedRatio);
}

// Halves round up, as 0.5 selects the second ratio, and the index is held to the ends of the
// table: -3 gives the first entry, 40 the last.
INSTANTIATE_TEST_SUITE_P (Choices, RatioChoiceTest,
                          testing::Values (RatioCase { -3.0f, 1.1f }, RatioCase { 0.49f, 1.1f }, RatioCase { 0.5f, 2.1f },
                                           RatioCase { 3.5f, 6.1f }, RatioCase { 4.0f, 6.1f }, RatioCase { 7.5f, 500.0f },
                                           RatioCase { 40.0f, 500.0f }));

TEST (ProcessBlock, TheLargestRatioLengthensTheAttack)
{
    PreparedProcessor prepared ({ { id::ratio, 8.0f }, { id::attack, 0.05f } });

    auto buffer = constantBuffer (2, 16, 0.1f);
    prepared.process (buffer);

    // The 0.05 ms that was set is not what counts here: at the largest ratio the coefficient must
    // be that of 9.98 ms, about 479 samples at 48 kHz.
    const auto expected = std::exp (-1.0f / (9.98f * 0.001f * 48000.0f));
    EXPECT_NEAR (Access::channelStates (prepared.processor)[0].attackCoef, expected, 1e-7f);
}

TEST (ProcessBlock, PowerOffPassesAudioBitForBitAndClearsTheMemories)
{
    PreparedProcessor prepared ({ { id::clipStageOn, 1.0f }, { id::inputDrive, 20.0f } });
    auto loud = programme (2, testBlock, 1);
    prepared.process (loud); // leaves an envelope and clip activity behind

    setRawValue (prepared.processor, id::power, 0.0f);
    const auto input = programme (2, testBlock, 2);
    auto buffer = input;
    prepared.process (buffer);

    expectSameSamples (buffer, 0, input, 0);
    expectSameSamples (buffer, 1, input, 1);
    auto& p = prepared.processor;
    EXPECT_EQ (p.gainReductionDb.load(), 0.0f);
    EXPECT_EQ (p.clipAmount.load(), 0.0f);
    // Both meters measure identical audio when power is off, so they must agree exactly. The
    // stored envelope and clip activity are checked apart from the published ones, as clearing the
    // meters alone would let old gain reduction return with the power.
    EXPECT_EQ (p.outputLevelDb.load(), p.inputLevelDb.load());
    EXPECT_EQ (p.outputClip.load(), p.inputClip.load());
    for (const auto& state : Access::channelStates (p))
        EXPECT_EQ (state.envelopeDb, 0.0f);
    for (const auto& clip : Access::clipStates (p))
        EXPECT_EQ (clip.clipAmount, 0.0f);
}

struct PeakCase
{
    float peak;
    bool clips;
};

class ClipFlagTest : public testing::TestWithParam<PeakCase>
{
};

TEST_P (ClipFlagTest, InputClipsFromFullScale)
{
    PreparedProcessor prepared;
    auto buffer = constantBuffer (2, 64, 0.25f);
    // The peak is a single sample on the second channel, above the 0.25 around it, so the meter
    // finds it only by scanning every sample of both channels.
    buffer.setSample (1, 40, GetParam().peak);
    prepared.process (buffer);

    // Full scale itself counts as clipping, in either polarity. The level is not capped at 0 dB: a
    // peak of 1.5 reads about 3.52 dB.
    EXPECT_EQ (prepared.processor.inputClip.load(), GetParam().clips);
    EXPECT_NEAR (prepared.processor.inputLevelDb.load(), 20.0f * std::log10 (std::abs (GetParam().peak)), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P (Peaks, ClipFlagTest,
                          testing::Values (PeakCase { 1.0f, true }, PeakCase { 0.999f, false }, PeakCase { -1.0f, true },
                                           PeakCase { 1.5f, true }));

TEST (ProcessBlock, SilenceReadsTheFloorOnBothLevelMeters)
{
    PreparedProcessor prepared;
    auto buffer = constantBuffer (2, testBlock, 0.0f);
    prepared.process (buffer);

    // The floor is expected exactly; the logarithm of a zero peak would otherwise be minus
    // infinity.
    EXPECT_EQ (prepared.processor.inputLevelDb.load(), -60.0f);
    EXPECT_EQ (prepared.processor.outputLevelDb.load(), -60.0f);
    EXPECT_FALSE (prepared.processor.inputClip.load());
    EXPECT_FALSE (prepared.processor.outputClip.load());
}

TEST (ProcessBlock, ChannelsBeyondTheRecordsPassButAreMeasured)
{
    PreparedProcessor prepared;
    auto buffer = constantBuffer (3, testBlock, 0.1f);
    buffer.setSample (2, 100, 1.25f); // the loudest sample of the block, on the third channel
    const auto input = buffer;
    prepared.process (buffer);

    expectSameSamples (buffer, 2, input, 2);
    EXPECT_NE (buffer.getSample (0, 300), input.getSample (0, 300)); // the first two are processed
    EXPECT_NE (buffer.getSample (1, 300), input.getSample (1, 300));
    // The third channel passes unaltered and holds the loudest sample, so both meters read about
    // 1.94 dB. A meter limited to the processed channels would miss it.
    EXPECT_NEAR (prepared.processor.inputLevelDb.load(), 20.0f * std::log10 (1.25f), 1e-4f);
    EXPECT_NEAR (prepared.processor.outputLevelDb.load(), 20.0f * std::log10 (1.25f), 1e-4f);
    EXPECT_TRUE (prepared.processor.outputClip.load());
}

TEST (ProcessBlock, AnEmptyBlockRefreshesSettingsAndPublishesTheCarriedOverState)
{
    PreparedProcessor prepared ({ { id::clipStageOn, 1.0f }, { id::clipDrive, 12.0f }, { id::inputDrive, 24.0f } });
    auto loud = programme (2, testBlock, 3);
    prepared.process (loud);

    auto& p = prepared.processor;
    const auto& states = Access::channelStates (p);
    // Taken before the empty block runs: the meters publish the larger of the two channels, and no
    // sample will move either state in between.
    const auto envelope = std::max (std::abs (states[0].envelopeDb), std::abs (states[1].envelopeDb));
    const auto activity = std::max (Access::clipStates (p)[0].clipAmount, Access::clipStates (p)[1].clipAmount);
    // With nothing carried over, the comparisons below would hold for a processor that simply
    // reset its meters.
    ASSERT_GT (envelope, 1.0f);
    ASSERT_GT (activity, 0.0f);

    setRawValue (p, id::attack, 20.0f);
    juce::AudioBuffer<float> empty (2, 0);
    prepared.process (empty);

    EXPECT_EQ (p.inputLevelDb.load(), -60.0f);
    EXPECT_EQ (p.outputLevelDb.load(), -60.0f);
    EXPECT_FALSE (p.inputClip.load());
    EXPECT_FALSE (p.outputClip.load());
    // Exact equality, since the envelope and clip activity are carried over untouched. The level
    // meters fall to the floor instead, because they describe only the samples of the current
    // block.
    EXPECT_EQ (p.gainReductionDb.load(), envelope);
    EXPECT_EQ (p.clipAmount.load(), activity);
    EXPECT_EQ (states[0].attackMs, 20.0f);
    EXPECT_EQ (states[1].attackMs, 20.0f);
}

TEST (ProcessBlock, ClipActivityCountsOnlyChannelsWhoseStageRan)
{
    PreparedProcessor prepared ({ { id::clipStageOn, 1.0f }, { id::inputDrive, 24.0f } });
    auto loud = programme (2, testBlock, 4);
    prepared.process (loud);
    ASSERT_GT (prepared.processor.clipAmount.load(), 0.0f);

    // With the stage off its stored activity stays as the first block left it, so the meter has to
    // go by whether the stage ran and not by the stored number.
    setRawValue (prepared.processor, id::clipStageOn, 0.0f);
    auto next = programme (2, testBlock, 5);
    prepared.process (next);

    EXPECT_EQ (prepared.processor.clipAmount.load(), 0.0f);
    EXPECT_GT (Access::clipStates (prepared.processor)[0].clipAmount, 0.0f); // kept, not published
}

// Coefficients are observed through the filters themselves: values planted in them survive a
// block only if nothing redesigned them.
TEST (ProcessBlock, OnlyASidechainChangeRedesignsTheFilters)
{
    PreparedProcessor prepared ({ { id::scCutoff, 150.0f }, { id::scBoostCut, 6.0f } });
    auto buffer = programme (2, testBlock, 6);
    prepared.process (buffer);

    auto& states = Access::channelStates (prepared.processor);
    // Overwrites every coefficient of both filters on both channels in place. 0.125 is exact in
    // binary, so the later == needs no tolerance.
    const auto plant = [&states] {
        for (auto& state : states)
            for (auto* filter : { &state.sidechainEq.highPass, &state.sidechainEq.peakFilter })
                for (auto& value : filter->coefficients->coefficients)
                    value = 0.125f;
    };
    const auto planted = [] (const ChannelState& state, float value) {
        return state.sidechainEq.highPass.coefficients->coefficients[0] == value
               && state.sidechainEq.peakFilter.coefficients->coefficients[0] == value;
    };

    plant();
    setRawValues (prepared.processor, { { id::attack, 12.0f }, { id::ratio, 2.0f }, { id::softKnee, 1.0f }, { id::colour, 50.0f } });
    buffer = programme (2, testBlock, 7);
    prepared.process (buffer);
    for (const auto& state : states)
        EXPECT_TRUE (planted (state, 0.125f));

    // Only the peak filter uses this frequency, yet the high-pass must lose its planted values
    // too: one sidechain change redesigns both filters.
    setRawValue (prepared.processor, id::scFrequency, 2000.0f);
    buffer = programme (2, testBlock, 8);
    prepared.process (buffer);

    const auto designedHighPass = SidechainFilterDesign::makeHighPass (testRate, 150.0f, 21600.0f);
    // The bandwidth was never set here, so 1.8 has to match the parameter's default. The same
    // design functions with the same arguments give identical coefficients, which allows exact
    // comparison.
    const auto designedPeak = SidechainFilterDesign::makePeak (testRate, 2000.0f, 1.8f, 6.0f, 21600.0f);
    for (const auto& state : states)
    {
        EXPECT_FALSE (state.sidechainEq.needsUpdate);
        EXPECT_EQ (state.sidechainEq.highPass.coefficients->coefficients, designedHighPass->coefficients);
        EXPECT_EQ (state.sidechainEq.peakFilter.coefficients->coefficients, designedPeak->coefficients);
    }
}

// ---------------------------------------------------------------------------------------------
// A NaN or infinity must not outlive the block it came in.

struct BadValueCase
{
    const char* name;
    float value;
};

class NonFiniteRecoveryTest : public testing::TestWithParam<BadValueCase>
{
};

TEST_P (NonFiniteRecoveryTest, BlocksAfterTheBurstPlayAsFromRestAndTheOtherChannelIsUntouched)
{
    // Blocks 0 and 1 build up history, block 2 carries ten bad samples on the first channel, and
    // blocks 3 to 5 show whether anything of them is left.
    constexpr int numBlocks = 6;
    constexpr int burstBlock = 2;
    const auto input = programme (2, numBlocks * testBlock, 9);

    PreparedProcessor hit (sidechainAndColour);
    PreparedProcessor clean (sidechainAndColour);
    std::unique_ptr<PreparedProcessor> fresh;

    for (int block = 0; block < numBlocks; ++block)
    {
        auto hitBuffer = slice (input, block * testBlock, testBlock);
        // Copied before the burst is written, so the clean processor gets the same programme
        // without it.
        auto cleanBuffer = hitBuffer;
        if (block == burstBlock)
            for (int i = 200; i < 210; ++i)
                hitBuffer.setSample (0, i, GetParam().value);
        // Created only now, so that it starts from rest with the first block after the burst. An
        // earlier start would give it an envelope and filter history that a recovered channel does
        // not have.
        if (block == burstBlock + 1)
            fresh = std::make_unique<PreparedProcessor> (sidechainAndColour);

        hit.process (hitBuffer);
        clean.process (cleanBuffer);
        // Checked for every block, the burst included: recovery on the first channel may not reset
        // or otherwise touch the second.
        expectSameSamples (hitBuffer, 1, cleanBuffer, 1);

        if (fresh != nullptr)
        {
            auto freshBuffer = slice (input, block * testBlock, testBlock);
            fresh->process (freshBuffer);
            expectSameSamples (hitBuffer, 0, freshBuffer, 0);
        }
    }
}

// HugeFinite is a valid number going in, but its square and cube overflow float in the colour
// stage, and subtracting one infinity from the other gives NaN. A check of the input alone would
// not catch it.
INSTANTIATE_TEST_SUITE_P (Bursts, NonFiniteRecoveryTest,
                          testing::Values (BadValueCase { "NaN", std::numeric_limits<float>::quiet_NaN() },
                                           BadValueCase { "PlusInfinity", std::numeric_limits<float>::infinity() },
                                           BadValueCase { "MinusInfinity", -std::numeric_limits<float>::infinity() },
                                           BadValueCase { "HugeFinite", 1.0e30f }),
                          [] (const testing::TestParamInfo<BadValueCase>& param) { return std::string (param.param.name); });

// ---------------------------------------------------------------------------------------------
// The chain written out plainly, one sample after the other, with no recovery of any kind. On
// finite audio the processor must match it bit for bit, however it is organised inside.

namespace
{
// At or below -100 dB the gain is exactly zero, not a tiny number.
float plainGain (float decibels)
{
    return decibels > -100.0f ? std::pow (10.0f, decibels / 20.0f) : 0.0f;
}

float rawValue (KestrinAudioProcessor& p, const char* parameterId)
{
    return p.parameters.getRawParameterValue (parameterId)->load();
}

// Models one channel, so each channel needs its own instance. The settings are read once, in the
// constructor, which means that the processor's parameters must be final before it is built.
class PlainChannel
{
public:
    explicit PlainChannel (KestrinAudioProcessor& p)
        : inputGain (plainGain (rawValue (p, id::inputDrive))),
          outputGain (plainGain (rawValue (p, id::output))),
          colourAmount (juce::jlimit (0.0f, 1.0f, rawValue (p, id::colour) * 0.01f)),
          kneeDb (rawValue (p, id::softKnee) > 0.5f ? 24.0f : 6.0f),
          driveGain (plainGain (rawValue (p, id::clipDrive))),
          clipStageOn (rawValue (p, id::clipStageOn) > 0.5f),
          limitOn (rawValue (p, id::limit) > 0.5f)
    {
        // The smoothing coefficients come from the processor's own function, so the longer attack
        // at the largest ratio is included. The fields must be filled in before the call that
        // derives the coefficients from them.
        times.sampleRate = testRate;
        // The cast truncates, which is enough for the whole indices used with this model. The
        // lower bound of 1.01 keeps ratio - 1 above zero.
        times.compressionRatio = std::max (KestrinAudioProcessor::ratioValues[static_cast<size_t> (rawValue (p, id::ratio))], 1.01f);
        times.attackMs = rawValue (p, id::attack);
        times.releaseMs = rawValue (p, id::release);
        updateEnvelopeCoefficients (times);

        const auto cutoff = rawValue (p, id::scCutoff);
        const auto boostCut = rawValue (p, id::scBoostCut);
        highPassOn = ! SidechainFilterDesign::isHighPassOff (cutoff);
        peakOn = ! SidechainFilterDesign::isPeakOff (boostCut);
        highPass.coefficients = SidechainFilterDesign::makeHighPass (testRate, cutoff, 21600.0f);
        peak.coefficients = SidechainFilterDesign::makePeak (testRate, rawValue (p, id::scFrequency),
                                                             rawValue (p, id::scBandwidth), boostCut, 21600.0f);
        // Reset after the coefficients are assigned, so that the filter memory fits their order
        // and starts at zero.
        highPass.reset();
        peak.reset();
    }

    // Runs input gain, compression, colour, output gain and clipping in that order. Regrouping any
    // of the float arithmetic can change the rounding and break the bit-for-bit match, even where
    // the result is mathematically the same.
    float process (float x)
    {
        const float xd = inputGain * x;

        // The detector hears the previous sample as it left the gain reduction, before colour,
        // output gain and clipping. Those later stages therefore never influence the compression.
        float d = previousOutput;
        if (highPassOn)
            d = highPass.processSample (d);
        if (peakOn)
            d = peak.processSample (d);

        // The small offset keeps the logarithm away from zero: silence gives -160 dB, which the
        // next line raises to -100 dB.
        const float sum = std::fabs (d) + 1e-8f;
        const float levelDb = sum > 0.0f ? std::max (20.0f * std::log10 (sum), -100.0f) : -100.0f;
        const float over = levelDb - (-24.0f);
        const float w = kneeDb;
        const float r = times.compressionRatio;
        float gr = 0.0f;
        // Both bounds are exclusive. At the knee's foot neither branch applies and the reduction
        // stays 0; at its top the straight line gives the same value as the curve.
        if (w > 0.0f && -w / 2.0f < over && over < w / 2.0f)
        {
            const float t = (over + w / 2.0f) / w;
            gr = (r - 1.0f) * (t * t) * w * 0.5f;
        }
        else if (over > 0.0f)
        {
            gr = (r - 1.0f) * over;
        }

        // Attack applies while the wanted reduction exceeds the current one, release otherwise.
        // The envelope keeps the share coef of its distance to the target, so a coefficient close
        // to 1 moves it slowly.
        const float coef = std::fabs (gr) > std::fabs (envelopeDb) ? times.attackCoef : times.releaseCoef;
        envelopeDb = gr + coef * (envelopeDb - gr);
        float y = plainGain (-envelopeDb) * xd;
        previousOutput = y;

        // With the amount this low the whole stage is skipped, DC blocker included, so the sample
        // passes unchanged.
        if (colourAmount > 0.0001f)
        {
            const float k = colourAmount;
            const float sh = y + 0.15f * k * (y * y) - 0.08f * k * (y * y * y);
            // The squared term adds a constant offset, which this one-pole high-pass takes out. It
            // needs both the last shaped sample and its own last output.
            y = sh - colourPrevIn + dcCoef * colourPrevOut;
            colourPrevIn = sh;
            colourPrevOut = y;
        }

        y = y * outputGain;

        if (clipStageOn)
        {
            const float v = y * driveGain;
            float q = 0.0f;
            if (limitOn)
            {
                q = std::min (std::max (v, -ceiling), ceiling);
                // As q is already clamped, the midpoint can lie above the ceiling only if the
                // previous sample did.
                const float p = std::max (std::fabs ((q + clipPrevious) * 0.5f), std::fabs (q));
                if (p > ceiling)
                    q = q * ceiling / p;
            }
            else
            {
                q = std::tanh (v);
            }
            // Kept at the driven level, before the drive is divided out again, since the next
            // midpoint is formed with a driven sample.
            clipPrevious = q;
            const float out = q / driveGain;
            const float a = std::min (std::max ((std::fabs (y) - std::fabs (out)) * 2.5f, 0.0f), 1.0f);
            clipActivity = a > clipActivity ? a : clipActivity * 0.995f;
            y = out;
        }

        return y;
    }

private:
    const float inputGain, outputGain, colourAmount, kneeDb, driveGain;
    const bool clipStageOn, limitOn;
    const float ceiling = std::pow (10.0f, -0.5f / 20.0f);
    // About 0.9974, tied to the 48 kHz test rate and not to the rate of the processor.
    const float dcCoef = std::exp (-125.66371f / 48000.0f);
    ChannelState times; // only its smoothing coefficients are used
    bool highPassOn = false, peakOn = false;
    juce::dsp::IIR::Filter<float> highPass, peak;
    float envelopeDb = 0.0f, previousOutput = 0.0f, colourPrevIn = 0.0f, colourPrevOut = 0.0f;
    float clipPrevious = 0.0f, clipActivity = 0.0f;
};

struct ChainCase
{
    const char* name;
    int numChannels;
    ParameterValues values;
};

class PlainChainTest : public testing::TestWithParam<ChainCase>
{
};
} // namespace

TEST_P (PlainChainTest, FiniteAudioComesOutAsThePlainChainComputesIt)
{
    const auto& c = GetParam();
    PreparedProcessor prepared;
    // The constructor has already prepared the processor with its defaults, so it is prepared
    // again once the channel count and the values are in place.
    prepared.processor.setPlayConfigDetails (c.numChannels, c.numChannels, testRate, testBlock);
    setRawValues (prepared.processor, c.values);
    prepared.processor.prepareToPlay (testRate, testBlock);

    std::vector<PlainChannel> plain;
    for (int ch = 0; ch < c.numChannels; ++ch)
        plain.emplace_back (prepared.processor);

    // The expected output is computed in one pass over all 2048 samples, so any effect of block
    // boundaries in the processor shows up as a mismatch.
    const auto input = programme (c.numChannels, 4 * testBlock, 10);
    auto expected = input;
    for (int ch = 0; ch < c.numChannels; ++ch)
        for (int i = 0; i < input.getNumSamples(); ++i)
            expected.setSample (ch, i, plain[static_cast<size_t> (ch)].process (input.getSample (ch, i)));

    // Blocks of every kind of size, as a host's chunks come.
    const int blockSizes[] = { 512, 1, 0, 300, 511, 64, 460 };
    int start = 0;
    // The sizes add up to 1848, so the list starts over and its 512 is cut to the remaining 200.
    // The empty block leaves start where it is, but i still advances, so the loop cannot stall.
    for (int i = 0; start < input.getNumSamples(); ++i)
    {
        const auto length = std::min (blockSizes[static_cast<size_t> (i) % std::size (blockSizes)], input.getNumSamples() - start);
        auto block = slice (input, start, length);
        prepared.process (block);
        const auto expectedBlock = slice (expected, start, length);
        for (int ch = 0; ch < c.numChannels; ++ch)
            expectSameSamples (block, ch, expectedBlock, ch);
        start += length;
    }
}

// Each case lists only what differs from the defaults. FastAndHard pairs the largest ratio with
// the shortest attack used here, which brings in the lengthened attack.
INSTANTIATE_TEST_SUITE_P (
    Configurations, PlainChainTest,
    testing::Values (
        ChainCase { "StereoDefaults", 2, {} },
        ChainCase { "MonoDefaults", 1, {} },
        ChainCase { "SoftClip", 2, { { id::inputDrive, 12.0f }, { id::clipStageOn, 1.0f }, { id::clipDrive, 6.0f } } },
        ChainCase { "Limiter", 2, { { id::inputDrive, 12.0f }, { id::clipStageOn, 1.0f }, { id::limit, 1.0f }, { id::clipDrive, 9.0f } } },
        ChainCase { "SoftKneeAndSidechain", 2, { { id::softKnee, 1.0f }, { id::scCutoff, 200.0f }, { id::scBoostCut, -8.0f }, { id::scFrequency, 3000.0f } } },
        ChainCase { "PartColour", 2, { { id::colour, 37.0f }, { id::output, 0.0f } } },
        ChainCase { "FastAndHard", 2, { { id::ratio, 8.0f }, { id::attack, 0.05f }, { id::release, 50.0f }, { id::inputDrive, 18.0f } } },
        ChainCase { "MonoEverything", 1, { { id::clipStageOn, 1.0f }, { id::limit, 1.0f }, { id::softKnee, 1.0f }, { id::scCutoff, 120.0f },
                                           { id::scBoostCut, 6.0f }, { id::colour, 100.0f }, { id::inputDrive, 10.0f } } },
        ChainCase { "StereoEverything", 2, { { id::clipStageOn, 1.0f }, { id::limit, 1.0f }, { id::softKnee, 1.0f }, { id::scCutoff, 120.0f },
                                             { id::scBoostCut, 6.0f }, { id::colour, 100.0f }, { id::inputDrive, 10.0f } } },
        ChainCase { "StereoEverythingSoftClip", 2, { { id::clipStageOn, 1.0f }, { id::clipDrive, 4.0f }, { id::softKnee, 1.0f },
                                                     { id::scCutoff, 90.0f }, { id::scBoostCut, -5.0f }, { id::colour, 63.0f },
                                                     { id::inputDrive, 14.0f }, { id::output, -3.0f } } }),
    [] (const testing::TestParamInfo<ChainCase>& param) { return std::string (param.param.name); });
