#include "ProcessorTestAccess.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace
{
using Access = KestrinAudioProcessorTestAccess;

// A slot as the rules allow it: empty, or every A/B parameter with a normalised value.
::testing::AssertionResult isWholeOrEmpty (const std::map<juce::String, float>& slot)
{
    if (slot.empty())
        return ::testing::AssertionSuccess();

    const auto& ids = KestrinAudioProcessor::getABParameterIDs();
    if (slot.size() != ids.size())
        return ::testing::AssertionFailure() << slot.size() << " entries";

    for (const auto& id : ids)
    {
        const auto entry = slot.find (id);
        if (entry == slot.end() || ! (entry->second >= 0.0f && entry->second <= 1.0f))
            return ::testing::AssertionFailure() << "entry " << id << " missing or out of range";
    }

    return ::testing::AssertionSuccess();
}

void processBlocksUntil (KestrinAudioProcessor& p, const std::atomic<bool>& done)
{
    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;

    for (int n = 0; ! done; ++n)
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample (ch, i, 0.5f * std::sin (0.05f * static_cast<float> (n * buffer.getNumSamples() + i)));

        p.processBlock (buffer, midi);
    }
}
} // namespace

// The editor's A/B switch on one thread, a host saving and restoring on another, the audio
// thread processing all along: the processor's lock keeps the first two apart, and the audio
// path takes no lock at all.
TEST (KestrinAudioProcessorThreads, SwitchAndSaveRestoreMeetSafely)
{
    KestrinAudioProcessor p;
    p.prepareToPlay (48000.0, 256);

    juce::MemoryBlock withoutSlots;
    {
        KestrinAudioProcessor fresh;
        auto tree = fresh.parameters.copyState();
        juce::MemoryOutputStream stream (withoutSlots, false);
        tree.writeToStream (stream);
    }

    std::atomic<bool> done { false };
    std::thread audio ([&] { processBlocksUntil (p, done); });

    std::thread editor ([&] {
        for (int i = 0; i < 3000; ++i)
        {
            p.parameters.getParameter ("attack")->setValueNotifyingHost (static_cast<float> (i % 10) / 10.0f);
            p.switchABSlot();
        }
    });

    std::thread host ([&] {
        for (int i = 0; i < 1000; ++i)
        {
            juce::MemoryBlock block;
            p.getStateInformation (block);
            if (i % 5 == 4)
                p.setStateInformation (withoutSlots.getData(), static_cast<int> (withoutSlots.getSize()));
            else
                p.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
        }
    });

    editor.join();
    host.join();
    done = true;
    audio.join();

    EXPECT_TRUE (isWholeOrEmpty (Access::slotA (p)));
    EXPECT_TRUE (isWholeOrEmpty (Access::slotB (p)));
    EXPECT_FALSE (Access::slotA (p).empty() && Access::slotB (p).empty() && p.usingSlotB);

    // The state left behind is whole: it survives a round trip into a fresh processor.
    juce::MemoryBlock finalState;
    p.getStateInformation (finalState);
    KestrinAudioProcessor restored;
    restored.setStateInformation (finalState.getData(), static_cast<int> (finalState.getSize()));
    EXPECT_EQ (Access::slotA (restored), Access::slotA (p));
    EXPECT_EQ (Access::slotB (restored), Access::slotB (p));
    EXPECT_EQ (restored.usingSlotB, p.usingSlotB);
}
