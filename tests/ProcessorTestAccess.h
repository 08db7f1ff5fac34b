#pragma once

#include "processor/KestrinAudioProcessor.h"

// Reaches the processor's per-channel records, which nothing outside the processor may touch.
struct KestrinAudioProcessorTestAccess
{
    static std::vector<ChannelState>& channelStates (KestrinAudioProcessor& p) { return p.channelStates; }
    static std::vector<ClipState>& clipStates (KestrinAudioProcessor& p) { return p.clipStates; }
    static const KestrinAudioProcessor::Slot& slotA (const KestrinAudioProcessor& p) { return p.slotA; }
    static const KestrinAudioProcessor::Slot& slotB (const KestrinAudioProcessor& p) { return p.slotB; }
};

// A clock the tests set by hand, for processors constructed with it.
struct ManualClock
{
    static inline juce::uint32 nowMs = 0;
    static juce::uint32 read() { return nowMs; }
};
