/*
 * Counts the heap allocations made inside processBlock by replacing the C allocation functions of
 * the test program and forwarding each call to glibc. The replacements add to a per-thread tally
 * while allocationsOf has counting switched on. The fixture fills its buffer before counting
 * starts, and parameters are set between counted blocks, so just the processor's own work is
 * measured. The processor must be prepared before its first counted block.
 */
#include "ProcessorTestAccess.h"
#include "processor/ParameterIDs.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

// Every heap allocation of this process passes through here: operator new ends in malloc, and
// JUCE's heap blocks call malloc, calloc and realloc directly. Only allocations on a thread that
// is counting are counted, so JUCE's own threads cannot disturb the tally.
extern "C" void* __libc_malloc (size_t);
extern "C" void* __libc_calloc (size_t, size_t);
extern "C" void* __libc_realloc (void*, size_t);
extern "C" void* __libc_memalign (size_t, size_t);

namespace
{
// Both start from constants, so the first use on a thread runs no initialisation code;
// noteAllocation reads them from inside malloc.
thread_local bool counting = false;
thread_local int allocations = 0;

void noteAllocation() noexcept
{
    if (counting)
        ++allocations;
}
} // namespace

extern "C" void* malloc (size_t size)
{
    noteAllocation();
    return __libc_malloc (size);
}

extern "C" void* calloc (size_t count, size_t size)
{
    noteAllocation();
    return __libc_calloc (count, size);
}

extern "C" void* realloc (void* block, size_t size)
{
    noteAllocation();
    return __libc_realloc (block, size);
}

extern "C" void* aligned_alloc (size_t alignment, size_t size)
{
    noteAllocation();
    return __libc_memalign (alignment, size);
}

extern "C" int posix_memalign (void** result, size_t alignment, size_t size)
{
    noteAllocation();
    *result = __libc_memalign (alignment, size);
    // posix_memalign reports failure through its return value, so the null result has to be turned
    // into an error code here.
    return *result != nullptr ? 0 : ENOMEM;
}

namespace
{
namespace id = ParameterIDs;

constexpr double testRate = 48000.0;
constexpr int testBlock = 512;

// The allocations a piece of code makes on this thread.
template <typename Code>
int allocationsOf (Code&& code)
{
    // Calls must not be nested: an inner one would zero the tally and switch counting off for the
    // rest of the outer one.
    allocations = 0;
    counting = true;
    code();
    counting = false;
    return allocations;
}

void setRawValue (KestrinAudioProcessor& processor, const char* parameterId, float rawValue)
{
    auto* parameter = processor.parameters.getParameter (parameterId);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (rawValue));
}

class ProcessBlockAllocationTest : public testing::Test
{
protected:
    void SetUp() override
    {
        juce::Random random (11);
        for (int ch = 0; ch < signal.getNumChannels(); ++ch)
            for (int i = 0; i < testBlock; ++i)
                signal.setSample (ch, i, random.nextFloat() * 1.6f - 0.8f);
    }

    int allocationsOfOneBlock (int numChannels = 2, int numSamples = testBlock)
    {
        juce::AudioBuffer<float> buffer (numChannels, numSamples);
        // Channel 2 of a three-channel buffer reuses channel 0 of the signal. numSamples may not
        // exceed testBlock, the length of the signal.
        for (int ch = 0; ch < numChannels; ++ch)
            buffer.copyFrom (ch, 0, signal, ch % 2, 0, numSamples);

        return allocationsOf ([&] { processor.processBlock (buffer, midi); });
    }

    KestrinAudioProcessor processor;
    juce::AudioBuffer<float> signal { 2, testBlock };
    juce::MidiBuffer midi;
};
} // namespace

// Guards the counter itself: if the replacements were not linked in, every zero expected below
// would pass without proving anything.
TEST (AllocationCounter, SeesNewAndJucesHeapBlocks)
{
    std::unique_ptr<juce::MemoryBlock> kept;
    EXPECT_EQ (allocationsOf ([&] { kept = std::make_unique<juce::MemoryBlock> (64); }), 2); // the object, its data
}

TEST_F (ProcessBlockAllocationTest, NoneWhileNoSidechainSettingChanges)
{
    processor.prepareToPlay (testRate, testBlock);
    EXPECT_EQ (allocationsOfOneBlock(), 0) << "the first block after prepareToPlay";

    const std::vector<std::pair<const char*, float>> changes {
        { id::attack, 0.3f },      { id::release, 900.0f }, { id::ratio, 8.0f },      { id::inputDrive, 18.0f },
        { id::output, -6.0f },     { id::colour, 60.0f },   { id::softKnee, 1.0f },   { id::clipStageOn, 1.0f },
        { id::clipDrive, 12.0f },  { id::limit, 1.0f },     { id::power, 0.0f },      { id::power, 1.0f },
    };

    for (int block = 0; block < 200; ++block)
    {
        // Twenty changes over 200 blocks: block 100 turns power off, block 110 turns it on again,
        // and block 120 wraps round to the first entry.
        if (block % 10 == 0)
        {
            const auto& [parameterId, value] = changes[static_cast<size_t> (block / 10) % changes.size()];
            setRawValue (processor, parameterId, value);
        }
        ASSERT_EQ (allocationsOfOneBlock(), 0) << "block " << block;
    }

    EXPECT_EQ (allocationsOfOneBlock (2, 0), 0) << "an empty block";
    EXPECT_EQ (allocationsOfOneBlock (3, testBlock), 0) << "a channel beyond the records";
}

// A redesign allocates by nature; it happens once per channel at the block after the change, and
// never again until the next change.
TEST_F (ProcessBlockAllocationTest, ASidechainChangeRedesignsOncePerChannel)
{
    processor.prepareToPlay (testRate, testBlock);
    allocationsOfOneBlock();

    SidechainEq section;
    // Designs once uncounted, so that the measured call replaces existing coefficients.
    updateSidechainEqCoefficients (section);
    const auto oneRedesign = allocationsOf ([&] { updateSidechainEqCoefficients (section); });
    ASSERT_GT (oneRedesign, 0);

    // Two settings change before one block, yet each of the two channels may redesign just once: 2
    // * oneRedesign, not 4.
    setRawValue (processor, id::scCutoff, 160.0f);
    setRawValue (processor, id::scBoostCut, -4.0f);
    EXPECT_EQ (allocationsOfOneBlock(), 2 * oneRedesign);
    EXPECT_EQ (allocationsOfOneBlock(), 0);
}
