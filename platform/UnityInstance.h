#pragma once

#include "host/UnityAudioPluginAbi.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace juce
{
class AudioProcessor;
}

namespace platform
{
// One effect instance as the host sees it: JUCE's client instance behind a state of its own, and
// the block processing that runs in front of the client.
//
// JUCE's client runs its whole prepared-size scratch buffer through the processor for every chunk
// of a host block, whatever the chunk's length, so a short chunk feeds stale samples into the
// processor's filters and envelopes. Here every chunk reaches the processor as a buffer of exactly
// its own length.
class UnityInstance
{
public:
    // On the message thread: creates JUCE's instance (processor and editor) for the host's state.
    UnityInstance (const unity::EffectState& hostState, const unity::EffectDefinition& unityClient);
    // On the message thread: releases JUCE's instance.
    ~UnityInstance();

    // On the host's audio thread; allocates nothing.
    void process (const float* in, float* out, int numFrames, int numInChannels, int numOutChannels,
                  std::uint32_t hostFlags) noexcept;

    // The state JUCE's client keeps its instance in, for the calls forwarded to the client.
    unity::EffectState& clientState() noexcept { return state; }

    // The identifier the GUI exports address this instance's editor by.
    int editorId() const noexcept { return id; }

    UnityInstance (const UnityInstance&) = delete;
    UnityInstance& operator= (const UnityInstance&) = delete;

private:
    static unity::EffectState clientStateFor (const unity::EffectState& hostState) noexcept;
    static juce::AudioProcessor& createClientInstance (const unity::EffectDefinition& unityClient,
                                                       unity::EffectState& clientState) noexcept;
    int askEditorId() noexcept;

    void processChunk (const float* in, float* out, int numFrames, int numInChannels, int numOutChannels,
                       bool bypassed) noexcept;
    void runProcessor (juce::AudioBuffer<float>& chunk, bool bypassed) noexcept;

    const unity::EffectDefinition& client;
    unity::EffectState state;
    juce::AudioProcessor& processor;
    juce::AudioBuffer<float> chunkStorage;
    const int id;
};
} // namespace platform
