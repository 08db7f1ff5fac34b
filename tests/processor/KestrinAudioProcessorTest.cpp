/*
 * Checks the processor as a host sees it: the bus layouts it accepts, its fixed answers, its state
 * straight after construction, the editor it creates, and when its meters fall back to rest. The
 * rest tests share one pattern: build a processor on a manual clock, run a block if the case needs
 * one, push the meters away from rest, move the clock and tick. The clock value is shared between
 * tests, so a test that measures time since a block must set it before that block runs.
 */
#include "MessageLoop.h"
#include "ProcessorTestAccess.h"
#include "editor/KestrinAudioProcessorEditor.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace
{
using Layout = juce::AudioProcessor::BusesLayout;

// A null pointer leaves that direction without a bus, which differs from passing the disabled set:
// that adds a bus with no channels. The cases below cover both.
Layout makeLayout (const juce::AudioChannelSet* input, const juce::AudioChannelSet* output)
{
    Layout layout;
    if (input != nullptr)
        layout.inputBuses.add (*input);
    if (output != nullptr)
        layout.outputBuses.add (*output);
    return layout;
}

struct BusCase
{
    // Becomes the last part of the test's name, so it must be unique in the suite and hold only
    // letters, digits or underscores.
    const char* name;
    Layout layout;
    bool supported;
};

const auto mono = juce::AudioChannelSet::mono();
const auto stereo = juce::AudioChannelSet::stereo();
const auto surround = juce::AudioChannelSet::create5point1();
const auto disabled = juce::AudioChannelSet::disabled();

class BusLayoutTest : public testing::TestWithParam<BusCase>
{
};

// Gives the processor a block start to time from. The buffer is cleared because a new AudioBuffer
// holds uninitialised samples; its two channels match the default stereo buses.
void processOneBlock (KestrinAudioProcessor& processor)
{
    juce::AudioBuffer<float> buffer (2, 64);
    buffer.clear();
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
}

struct MeterValues
{
    float inputLevelDb, outputLevelDb, gainReductionDb, clipAmount;
    bool inputClip, outputClip;
};

MeterValues readMeters (const KestrinAudioProcessor& p)
{
    return { p.inputLevelDb, p.outputLevelDb, p.gainReductionDb, p.clipAmount, p.inputClip, p.outputClip };
}

// Every field gets a value that differs from its rest value, so one meter that a tick fails to
// reset is enough to make metersAreAtRest return false.
void setMetersAwayFromRest (KestrinAudioProcessor& p)
{
    p.inputLevelDb = -6.0f;
    p.outputLevelDb = -3.0f;
    p.gainReductionDb = 4.0f;
    p.clipAmount = 0.5f;
    p.inputClip = true;
    p.outputClip = true;
}

// Exact float comparison is intended: rest means these very values, and a meter that has merely
// decayed close to -60 dB does not count.
bool metersAreAtRest (const KestrinAudioProcessor& p)
{
    const auto m = readMeters (p);
    return m.inputLevelDb == -60.0f && m.outputLevelDb == -60.0f && m.gainReductionDb == 0.0f
           && m.clipAmount == 0.0f && ! m.inputClip && ! m.outputClip;
}
} // namespace

TEST_P (BusLayoutTest, AcceptsOnlyMatchingMonoOrStereo)
{
    KestrinAudioProcessor processor;
    EXPECT_EQ (processor.isBusesLayoutSupported (GetParam().layout), GetParam().supported);
}

INSTANTIATE_TEST_SUITE_P (
    Layouts, BusLayoutTest,
    testing::Values (BusCase { "StereoToStereo", makeLayout (&stereo, &stereo), true },
                     BusCase { "MonoToMono", makeLayout (&mono, &mono), true },
                     BusCase { "MonoToStereo", makeLayout (&mono, &stereo), false },
                     BusCase { "StereoToMono", makeLayout (&stereo, &mono), false },
                     BusCase { "SurroundToSurround", makeLayout (&surround, &surround), false },
                     BusCase { "NoInputBus", makeLayout (nullptr, &stereo), false },
                     BusCase { "NoOutputBus", makeLayout (&stereo, nullptr), false },
                     BusCase { "DisabledOutput", makeLayout (&stereo, &disabled), false },
                     BusCase { "NoBuses", makeLayout (nullptr, nullptr), false }),
    [] (const testing::TestParamInfo<BusCase>& param) { return std::string (param.param.name); });

TEST (KestrinAudioProcessor, AnswersTheHostsSimpleQuestions)
{
    KestrinAudioProcessor processor;

    EXPECT_EQ (processor.getName(), "Brastel");
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);

    // There is only one program, so selecting index 3 must leave the current program at 0, and
    // renaming must have no effect.
    processor.setCurrentProgram (3);
    processor.changeProgramName (0, "renamed");
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "");
    EXPECT_EQ (processor.getProgramName (7), "");
}

TEST (KestrinAudioProcessor, StartsWithStereoBusesAndMetersAtRest)
{
    KestrinAudioProcessor processor;

    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getTotalNumInputChannels(), 2);
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 2);
    EXPECT_TRUE (metersAreAtRest (processor));
    EXPECT_FALSE (processor.usingSlotB);
    // prepareToPlay has not run, so construction alone must leave both per-channel state
    // containers empty.
    EXPECT_TRUE (KestrinAudioProcessorTestAccess::channelStates (processor).empty());
    EXPECT_TRUE (KestrinAudioProcessorTestAccess::clipStates (processor).empty());
}

TEST (KestrinAudioProcessor, CreatesItsEditorAtTheDefaultSize)
{
    KestrinAudioProcessor processor;
    // Declared after the processor and therefore destroyed before it, which the editor needs
    // because it holds a reference to its processor.
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());

    ASSERT_NE (dynamic_cast<KestrinAudioProcessorEditor*> (editor.get()), nullptr);
    EXPECT_EQ (&editor->processor, &processor);
    EXPECT_EQ (editor->getWidth(), 760);
    EXPECT_EQ (editor->getHeight(), 642);
}

TEST (KestrinAudioProcessor, CreatePluginFilterMakesAProcessor)
{
    // The factory returns a raw pointer that the caller owns.
    std::unique_ptr<juce::AudioProcessor> processor (createPluginFilter());
    EXPECT_NE (dynamic_cast<KestrinAudioProcessor*> (processor.get()), nullptr);
}

// The rest timer: meters fall back to rest once no block has started for more than 250 ms.
class RestTimerTest : public testing::Test
{
protected:
    // Runs after the processor member is built, so the constructor may see whatever time an
    // earlier test left. Only the ticks and blocks inside the test body are sure to start from
    // 10'000.
    void SetUp() override { ManualClock::nowMs = 10'000; }

    KestrinAudioProcessor processor { &ManualClock::read };
};

TEST_F (RestTimerTest, NeverProcessedRestsOnEveryTick)
{
    processor.restMetersIfIdle();
    EXPECT_TRUE (metersAreAtRest (processor));

    // The first check could pass on the constructor's values alone. Moving the meters first shows
    // that the tick itself resets them.
    setMetersAwayFromRest (processor);
    ManualClock::nowMs += 100;
    processor.restMetersIfIdle();
    EXPECT_TRUE (metersAreAtRest (processor));
}

struct IdleCase
{
    juce::uint32 blockAtMs;
    juce::uint32 tickAfterMs;
    bool rests;
};

class RestTimerIdleTest : public testing::TestWithParam<IdleCase>
{
};

TEST_P (RestTimerIdleTest, RestsOnlyAfterMoreThan250Ms)
{
    KestrinAudioProcessor processor { &ManualClock::read };

    ManualClock::nowMs = GetParam().blockAtMs;
    processOneBlock (processor);
    // Must follow the block, since processing may write the meters itself. From here on, only the
    // tick can bring them to rest.
    setMetersAwayFromRest (processor);

    ManualClock::nowMs = GetParam().blockAtMs + GetParam().tickAfterMs; // wraps like the real counter
    processor.restMetersIfIdle();

    EXPECT_EQ (metersAreAtRest (processor), GetParam().rests);
}

constexpr auto counterMax = std::numeric_limits<juce::uint32>::max();

// The pair 250 and 251 pins the limit as strictly more than 250 ms. The late start times make the
// 32-bit counter wrap: a block at counterMax with a tick 200 ms later reads 199, less than the
// block time, yet only 200 ms have passed and the meters must stay.
INSTANTIATE_TEST_SUITE_P (Ticks, RestTimerIdleTest,
                          testing::Values (IdleCase { 10'000, 0, false },
                                           IdleCase { 10'000, 100, false },
                                           IdleCase { 10'000, 250, false },
                                           IdleCase { 10'000, 251, true },
                                           IdleCase { 10'000, 5'000, true },
                                           IdleCase { counterMax - 50, 100, false }, // counter wrapped to 49
                                           IdleCase { counterMax - 50, 250, false },
                                           IdleCase { counterMax - 50, 251, true },
                                           IdleCase { counterMax, 200, false }));

// With the block at 10'000, the ticks at 10'300 and 10'400 both rest the meters, so resting is not
// a one-time event. A second block at 10'400 restarts the wait, and the tick at 10'500 is only 100
// ms after it.
TEST_F (RestTimerTest, RestRepeatsUntilTheNextBlock)
{
    processOneBlock (processor);
    ManualClock::nowMs += 300;
    processor.restMetersIfIdle();
    ASSERT_TRUE (metersAreAtRest (processor));

    setMetersAwayFromRest (processor);
    ManualClock::nowMs += 100;
    processor.restMetersIfIdle();
    EXPECT_TRUE (metersAreAtRest (processor));

    processOneBlock (processor);
    setMetersAwayFromRest (processor);
    ManualClock::nowMs += 100;
    processor.restMetersIfIdle();
    EXPECT_FALSE (metersAreAtRest (processor));
}

// Never calls restMetersIfIdle itself, so the meters can only reach rest through the processor's
// own timer while the message loop runs. The manual clock stands still, which does not matter to a
// processor without a block.
TEST (KestrinAudioProcessor, ItsTimerRestsTheMetersOnTheMessageThread)
{
    KestrinAudioProcessor processor { &ManualClock::read };
    setMetersAwayFromRest (processor);

    // A processor that never saw a block rests its meters on every 100 ms tick.
    EXPECT_TRUE (messageloop::runUntil ([&processor] { return metersAreAtRest (processor); }, 2000));
}
