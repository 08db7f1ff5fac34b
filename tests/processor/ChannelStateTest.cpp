/*
 * Checks the per-channel records the processor works with: the sidechain filters, the envelope
 * smoothing, the clip stage, and how prepareToPlay sizes, designs and clears them. The first tests
 * fill a bare record, call its update function and compare the result with JUCE's own designs or
 * with a closed formula. The later ones prepare a whole processor and read its records through the
 * test access class. The two halves share the coefficient comparison, and the rate test also uses
 * updateEnvelopeCoefficients as its reference, so a mistake in that function shows in the earlier
 * envelope tests.
 */
#include "ProcessorTestAccess.h"
#include "processor/SidechainFilterDesign.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using Coefficients = juce::dsp::IIR::Coefficients<float>;

// Compares with EXPECT_FLOAT_EQ, which allows a few rounding steps. The size assertion comes first
// because the loop indexes both arrays; when it fails it leaves this helper only, and the calling
// test goes on.
void expectSameCoefficients (const Coefficients& actual, const Coefficients& expected)
{
    ASSERT_EQ (actual.coefficients.size(), expected.coefficients.size());
    for (int i = 0; i < actual.coefficients.size(); ++i)
        EXPECT_FLOAT_EQ (actual.coefficients[i], expected.coefficients[i]) << "coefficient " << i;
}

// Builds a section from a fresh record, whose needsUpdate starts out true, and designs it at once.
// What comes back therefore has its flags and coefficients settled for the given settings.
SidechainEq designedSection (double sampleRate, float cutoffHz, float boostCutDb, float frequencyHz, float bandwidthOct)
{
    SidechainEq eq;
    eq.sampleRate = sampleRate;
    eq.cutoffHz = cutoffHz;
    eq.boostCutDb = boostCutDb;
    eq.frequencyHz = frequencyHz;
    eq.bandwidthOct = bandwidthOct;
    updateSidechainEqCoefficients (eq);
    return eq;
}

// Two sidechain settings and the bypass flags the update must derive from them.
struct SwitchCase
{
    float cutoffHz;
    float boostCutDb;
    bool highPassOff;
    bool peakOff;
};

class SidechainSwitchTest : public testing::TestWithParam<SwitchCase>
{
};
} // namespace

TEST (SidechainEq, DefaultsAreTheParameterDefaults)
{
    const SidechainEq eq;
    EXPECT_EQ (eq.sampleRate, 44100.0);
    EXPECT_EQ (eq.cutoffHz, 20.0f);
    EXPECT_EQ (eq.boostCutDb, 0.0f);
    EXPECT_EQ (eq.frequencyHz, 650.0f);
    EXPECT_EQ (eq.bandwidthOct, 1.8f);
    EXPECT_TRUE (eq.needsUpdate);
    EXPECT_TRUE (eq.highPassOff);
    EXPECT_TRUE (eq.peakOff);
}

// The frequency and bandwidth stay at their defaults, so the flags can depend on the cutoff and
// the boost alone. The update must also clear needsUpdate.
TEST_P (SidechainSwitchTest, FiltersAreSwitchedInJustAboveTheirRestingSettings)
{
    const auto eq = designedSection (48000.0, GetParam().cutoffHz, GetParam().boostCutDb, 650.0f, 1.8f);
    EXPECT_EQ (eq.highPassOff, GetParam().highPassOff);
    EXPECT_EQ (eq.peakOff, GetParam().peakOff);
    EXPECT_FALSE (eq.needsUpdate);
}

// A cutoff of 20.01 Hz still counts as resting and 20.02 Hz does not; for the peak the step lies
// between 0.009 and 0.01 dB, in either direction. The last row has the high-pass in and the peak
// out, so the two are decided separately.
INSTANTIATE_TEST_SUITE_P (Thresholds, SidechainSwitchTest,
                          testing::Values (SwitchCase { 20.0f, 0.0f, true, true },
                                           SwitchCase { 20.01f, -0.009f, true, true },
                                           SwitchCase { 20.02f, 0.01f, false, false },
                                           SwitchCase { 20.02f, -0.01f, false, false },
                                           SwitchCase { 640.0f, 0.009f, false, true }));

// Settings as a user gives them, followed by the values the filters must really be designed with.
// The gain factor is 10^(dB / 20), so 6 dB gives 1.99526 and -18 dB gives 0.12589.
struct DesignCase
{
    double sampleRate;
    float cutoffHz;
    float frequencyHz;
    float bandwidthOct;
    float boostCutDb;
    float designedCutoffHz;    // after clamping
    float designedFrequencyHz; // after clamping
    float q;
    float gainFactor;
};

class SidechainDesignTest : public testing::TestWithParam<DesignCase>
{
};

// The expected filters come from JUCE's own design functions, fed with the clamped values. A wrong
// clamp, Q or gain then appears as a coefficient that differs.
TEST_P (SidechainDesignTest, DesignsBothFiltersAtTheClampedFrequencies)
{
    const auto& c = GetParam();
    const auto eq = designedSection (c.sampleRate, c.cutoffHz, c.boostCutDb, c.frequencyHz, c.bandwidthOct);

    expectSameCoefficients (*eq.highPass.coefficients, *Coefficients::makeHighPass (c.sampleRate, c.designedCutoffHz));
    expectSameCoefficients (*eq.peakFilter.coefficients,
                            *Coefficients::makePeakFilter (c.sampleRate, c.designedFrequencyHz, c.q, c.gainFactor));
}

// Frequencies are held between 20 Hz and 0.45 of the sample rate: at 22050 Hz a peak at 12000 Hz
// becomes 9922.5, at 8000 Hz a cutoff of 5000 Hz becomes 3600, while at 44100 Hz the 12000 Hz peak
// stays. The fourth row has a bandwidth of zero, which is designed as 0.05 octaves with a Q of
// about 28.85, and its 0 dB still yields a peak filter, with a gain of 1.
INSTANTIATE_TEST_SUITE_P (
    Designs, SidechainDesignTest,
    testing::Values (DesignCase { 44100.0, 20.02f, 650.0f, 1.8f, 6.0f, 20.02f, 650.0f, 0.75177838f, 1.99526231f },
                     DesignCase { 22050.0, 300.0f, 12000.0f, 1.0f, -6.0f, 300.0f, 9922.5f, 1.41421356f, 0.50118723f },
                     DesignCase { 44100.0, 300.0f, 12000.0f, 1.0f, 3.0f, 300.0f, 12000.0f, 1.41421356f, 1.41253754f },
                     DesignCase { 8000.0, 5000.0f, 10.0f, 0.0f, 0.0f, 3600.0f, 20.0f, 28.8524568f, 1.0f },
                     DesignCase { 48000.0, 10.0f, 650.0f, 1.8f, -18.0f, 20.0f, 650.0f, 0.75177838f, 0.12589254f }));

// The values fit Q = sqrt(2^bw) / (2^bw - 1): one octave gives 1.41421 / 1 and 1.8 octaves give
// 1.8661 / 2.4822 = 0.7518. Since the divisor reaches zero at zero bandwidth, anything narrower
// than 0.05 octaves is treated as 0.05.
TEST (SidechainFilterDesign, BandwidthInOctavesBecomesQ)
{
    EXPECT_NEAR (SidechainFilterDesign::peakQ (1.0f), 1.4142f, 1.0e-4f);
    EXPECT_NEAR (SidechainFilterDesign::peakQ (1.8f), 0.7518f, 1.0e-4f);
    EXPECT_EQ (SidechainFilterDesign::peakQ (0.01f), SidechainFilterDesign::peakQ (0.05f));
}

// An update must write new values into the existing coefficient objects and leave the filter
// memories alone; clearing them during playback would make a jump in the sidechain signal. A twin
// section that is not updated again serves as the reference.
TEST (SidechainEq, UpdateKeepsTheFiltersCoefficientObjectsAndState)
{
    auto eq = designedSection (48000.0, 100.0f, 6.0f, 1000.0f, 1.0f);
    auto untouched = designedSection (48000.0, 100.0f, 6.0f, 1000.0f, 1.0f);
    const auto* highPassObject = eq.highPass.coefficients.get();
    const auto* peakObject = eq.peakFilter.coefficients.get();

    // One impulse puts something into the memories of both sections. Without it a cleared memory
    // would look the same as a kept one.
    for (auto* section : { &eq, &untouched })
    {
        section->highPass.processSample (1.0f);
        section->peakFilter.processSample (1.0f);
    }

    eq.needsUpdate = true;
    updateSidechainEqCoefficients (eq); // same settings: nothing audible may change

    EXPECT_EQ (eq.highPass.coefficients.get(), highPassObject);
    EXPECT_EQ (eq.peakFilter.coefficients.get(), peakObject);
    // With silence going in, the output comes from the memory alone, so equal outputs mean the
    // update left it as it was.
    EXPECT_EQ (eq.highPass.processSample (0.0f), untouched.highPass.processSample (0.0f));
    EXPECT_EQ (eq.peakFilter.processSample (0.0f), untouched.peakFilter.processSample (0.0f));
}

// The times as set, and the times the smoothing must really use once the lower limits are applied.
struct EnvelopeCase
{
    double sampleRate;
    float ratio;
    float attackMs;
    float releaseMs;
    float effectiveAttackMs;
    float effectiveReleaseMs;
};

class EnvelopeCoefficientTest : public testing::TestWithParam<EnvelopeCase>
{
};

// The coefficient is exp(-1 / n), with n the effective time in samples. The expected value is
// worked out in float from the table's effective times, so the limits are tested and not merely
// repeated.
TEST_P (EnvelopeCoefficientTest, SmoothingFollowsTheEffectiveTimes)
{
    const auto& c = GetParam();
    ChannelState state;
    state.sampleRate = c.sampleRate;
    state.compressionRatio = c.ratio;
    state.attackMs = c.attackMs;
    state.releaseMs = c.releaseMs;
    updateEnvelopeCoefficients (state);

    const auto fs = static_cast<float> (c.sampleRate);
    EXPECT_FLOAT_EQ (state.attackCoef, std::exp (-1.0f / (c.effectiveAttackMs * 0.001f * fs)));
    EXPECT_FLOAT_EQ (state.releaseCoef, std::exp (-1.0f / (c.effectiveReleaseMs * 0.001f * fs)));
}

// The effective attack fits the largest of the set attack, 0.02 ms times (ratio - 1), and 0.01 ms.
// A ratio of 500 gives 499 * 0.02 = 9.98 ms and 4.1 gives 0.062 ms, but 3.1 gives only 0.042 ms,
// so the set 0.05 ms holds. A release of 0.5 ms is raised to 1 ms.
INSTANTIATE_TEST_SUITE_P (Times, EnvelopeCoefficientTest,
                          testing::Values (EnvelopeCase { 48000.0, 500.0f, 0.05f, 254.0f, 9.98f, 254.0f },
                                           EnvelopeCase { 48000.0, 20.1f, 0.05f, 254.0f, 0.382f, 254.0f },
                                           EnvelopeCase { 48000.0, 4.1f, 0.05f, 254.0f, 0.062f, 254.0f },
                                           EnvelopeCase { 48000.0, 3.1f, 0.05f, 254.0f, 0.05f, 254.0f },
                                           EnvelopeCase { 44100.0, 1.01f, 0.001f, 0.5f, 0.01f, 1.0f },
                                           EnvelopeCase { 44100.0, 2.0f, 12.0f, 1.0f, 12.0f, 1.0f }));

// Fixed numbers that do not go through the formula above: 5.618 ms is about 269.7 samples at 48
// kHz and exp(-1 / 269.7) = 0.996299; 254 ms is 12192 samples. The ratio of 6.1 asks for only
// 0.102 ms, so it does not lengthen the attack.
TEST (ChannelState, DefaultParameterTimesAt48kHz)
{
    ChannelState state;
    state.sampleRate = 48000.0;
    state.compressionRatio = 6.1f;
    state.attackMs = 5.618f;
    state.releaseMs = 254.0f;
    updateEnvelopeCoefficients (state);

    EXPECT_NEAR (state.attackCoef, 0.996299f, 1.0e-6f);
    EXPECT_NEAR (state.releaseCoef, 0.999918f, 1.0e-6f);
}

// The ceiling of 0.944061 is -0.5 dB as a gain, 10^(-0.5 / 20).
TEST (ClipState, DefaultsAndCeiling)
{
    const ClipState clip;
    EXPECT_EQ (clip.driveGain, 1.0f);
    EXPECT_EQ (clip.clipAmount, 0.0f);
    EXPECT_FALSE (clip.limitOn);
    EXPECT_EQ (clip.previousSample, 0.0f);
    EXPECT_NEAR (clip.limitCeiling, 0.944061f, 1.0e-6f);
}

// prepareToPlay sizes the records to the input channels and clears every memory.
namespace
{
// Accepts any layout, so the records can be prepared for an input-less processor.
struct AnyLayoutProcessor : KestrinAudioProcessor
{
    bool isBusesLayoutSupported (const BusesLayout&) const override { return true; }
};

// A refused layout ends this helper but not the test that called it, so a test that depends on the
// channel count should check it as well.
void setLayout (KestrinAudioProcessor& processor, const juce::AudioChannelSet& input, const juce::AudioChannelSet& output)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (input);
    layout.outputBuses.add (output);
    ASSERT_TRUE (processor.setBusesLayout (layout));
}

// Writes only what the processing remembers from earlier samples and leaves the settings alone, so
// after the next prepareToPlay a leftover value can only be a memory that was not cleared.
void dirtyEveryMemory (KestrinAudioProcessor& processor)
{
    for (auto& state : KestrinAudioProcessorTestAccess::channelStates (processor))
    {
        state.envelopeDb = 7.0f;
        state.previousOutput = 0.3f;
        state.colourPrevIn = 0.2f;
        state.colourPrevOut = 0.1f;
        state.sidechainEq.highPass.processSample (1.0f);
        state.sidechainEq.peakFilter.processSample (1.0f);
    }
    for (auto& clip : KestrinAudioProcessorTestAccess::clipStates (processor))
    {
        clip.clipAmount = 0.8f;
        clip.previousSample = 0.9f;
    }
}
} // namespace

TEST (PrepareToPlay, OneRecordOfEachKindPerInputChannel)
{
    KestrinAudioProcessor processor;
    processor.prepareToPlay (48000.0, 512);
    EXPECT_EQ (KestrinAudioProcessorTestAccess::channelStates (processor).size(), 2u);
    EXPECT_EQ (KestrinAudioProcessorTestAccess::clipStates (processor).size(), 2u);
}

// With no inputs there is still one record of each kind, so code that reads the first record has
// one to read.
TEST (PrepareToPlay, WithoutInputChannelsStillMakesOneRecord)
{
    AnyLayoutProcessor processor;
    setLayout (processor, juce::AudioChannelSet::disabled(), juce::AudioChannelSet::stereo());
    ASSERT_EQ (processor.getTotalNumInputChannels(), 0);

    processor.prepareToPlay (48000.0, 512);
    EXPECT_EQ (KestrinAudioProcessorTestAccess::channelStates (processor).size(), 1u);
    EXPECT_EQ (KestrinAudioProcessorTestAccess::clipStates (processor).size(), 1u);
}

// Going from mono to stereo must not lose what the first channel was set to. The second channel
// starts from the record defaults and is not a copy of the first.
TEST (PrepareToPlay, GrowingKeepsTheFirstRecordsSettingsAndAppendsDefaults)
{
    KestrinAudioProcessor processor;
    setLayout (processor, juce::AudioChannelSet::mono(), juce::AudioChannelSet::mono());
    processor.prepareToPlay (44100.0, 512);

    // This reference is used only before the second prepareToPlay, which may move the records when
    // it adds one; they are fetched again afterwards.
    auto& first = KestrinAudioProcessorTestAccess::channelStates (processor)[0];
    first.compressionRatio = 8.1f;
    first.kneeDb = 24.0f;
    first.sidechainEq.cutoffHz = 200.0f;
    KestrinAudioProcessorTestAccess::clipStates (processor)[0].driveGain = 3.0f;

    setLayout (processor, juce::AudioChannelSet::stereo(), juce::AudioChannelSet::stereo());
    processor.prepareToPlay (48000.0, 512);

    const auto& states = KestrinAudioProcessorTestAccess::channelStates (processor);
    const auto& clips = KestrinAudioProcessorTestAccess::clipStates (processor);
    ASSERT_EQ (states.size(), 2u);
    ASSERT_EQ (clips.size(), 2u);
    EXPECT_EQ (states[0].compressionRatio, 8.1f);
    EXPECT_EQ (states[0].kneeDb, 24.0f);
    EXPECT_EQ (states[0].sidechainEq.cutoffHz, 200.0f);
    // The cutoff was written straight into the record without an update, so this flag turns false
    // only if prepareToPlay designs the filter from the kept 200 Hz.
    EXPECT_FALSE (states[0].sidechainEq.highPassOff);
    EXPECT_EQ (clips[0].driveGain, 3.0f);
    EXPECT_EQ (states[1].compressionRatio, 2.0f);
    EXPECT_EQ (states[1].kneeDb, 6.0f);
    EXPECT_EQ (clips[1].driveGain, 1.0f);

    for (const auto& state : states)
    {
        EXPECT_EQ (state.sampleRate, 48000.0);
        EXPECT_EQ (state.sidechainEq.sampleRate, 48000.0);
    }
}

struct RateCase
{
    double sampleRate;
    float dcCoef;
};

class PrepareToPlayRateTest : public testing::TestWithParam<RateCase>
{
};

// The processor is first prepared at 96 kHz and made dirty, so both an old memory and a
// coefficient left from the earlier rate would be noticed.
TEST_P (PrepareToPlayRateTest, ClearsEveryMemoryAndDesignsForTheRate)
{
    KestrinAudioProcessor processor;
    processor.prepareToPlay (96000.0, 256);
    dirtyEveryMemory (processor);

    processor.prepareToPlay (GetParam().sampleRate, 512);

    for (auto& state : KestrinAudioProcessorTestAccess::channelStates (processor))
    {
        EXPECT_EQ (state.envelopeDb, 0.0f);
        EXPECT_EQ (state.previousOutput, 0.0f);
        EXPECT_EQ (state.colourPrevIn, 0.0f);
        EXPECT_EQ (state.colourPrevOut, 0.0f);
        EXPECT_NEAR (state.dcCoef, GetParam().dcCoef, 1.0e-7f);
        EXPECT_FALSE (state.sidechainEq.needsUpdate);

        // Cleared filter memories answer silence with silence.
        EXPECT_EQ (state.sidechainEq.highPass.processSample (0.0f), 0.0f);
        EXPECT_EQ (state.sidechainEq.peakFilter.processSample (0.0f), 0.0f);

        // A fresh record can serve as the reference because this test changes no ratio, attack or
        // release, which leaves the processor's records at their defaults too.
        ChannelState expected;
        expected.sampleRate = GetParam().sampleRate;
        updateEnvelopeCoefficients (expected);
        EXPECT_EQ (state.attackCoef, expected.attackCoef);
        EXPECT_EQ (state.releaseCoef, expected.releaseCoef);

        expectSameCoefficients (*state.sidechainEq.highPass.coefficients,
                                *Coefficients::makeHighPass (GetParam().sampleRate, 20.0f));
    }

    for (const auto& clip : KestrinAudioProcessorTestAccess::clipStates (processor))
    {
        EXPECT_EQ (clip.clipAmount, 0.0f);
        EXPECT_EQ (clip.previousSample, 0.0f);
        EXPECT_NEAR (clip.limitCeiling, 0.944061f, 1.0e-6f);
    }
}

// The values fit exp(-2 * pi * 20 / rate), a corner at 20 Hz: at 44100 Hz the exponent is
// -0.0028495, which gives 0.9971545.
INSTANTIATE_TEST_SUITE_P (Rates, PrepareToPlayRateTest,
                          testing::Values (RateCase { 44100.0, 0.9971545f }, RateCase { 48000.0, 0.9973854f }));
