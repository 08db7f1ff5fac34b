/*
 * Puts block processing in front of JUCE's Unity client while leaving creation, release and the
 * editor to it. Construction copies the host's state, has the client create its instance in that
 * copy, and then picks up the processor and editor id. From then on process cuts each host block
 * into chunks no longer than the prepared size, converts them from interleaved to per-channel
 * samples, runs the processor directly and converts back.
 */
#include "platform/UnityInstance.h"

#include "platform/UnityClient.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>

namespace platform
{
namespace
{
// JUCE's client prepares for this many samples when the host's state is too old to say.
constexpr std::uint32_t clientDefaultBufferSize = 1024;

// Only a host that is playing, and neither paused nor muted, gets normal processing; flags of 0
// therefore mean bypass.
bool isBypassedByHost (std::uint32_t hostFlags) noexcept
{
    const auto playing = (hostFlags & unity::isPlaying) != 0;
    const auto paused = (hostFlags & unity::isPaused) != 0;
    const auto muted = (hostFlags & unity::isMuted) != 0;
    return ! playing || paused || muted;
}
} // namespace

// The initialisers depend on each other in the order the members are declared: the client creates
// its instance in state, the processor comes from that creation, and the storage is sized from
// both. A processor with 1 input and 2 outputs gets 2 channels, since one buffer serves both
// directions.
UnityInstance::UnityInstance (const unity::EffectState& hostState, const unity::EffectDefinition& unityClient)
    : client (unityClient),
      state (clientStateFor (hostState)),
      processor (createClientInstance (client, state)),
      chunkStorage (std::max (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels()),
                    static_cast<int> (state.dspBufferSize)),
      id (askEditorId())
{
}

UnityInstance::~UnityInstance()
{
    client.release (&state);
}

unity::EffectState UnityInstance::clientStateFor (const unity::EffectState& hostState) noexcept
{
    auto clientState = hostState;
    // The copied pointer belongs to the host's side; the client starts with an empty slot for its
    // own instance.
    clientState.effectData = nullptr;

    // A state without a buffer size (an older host, or a size of 0, with which JUCE's client would
    // never finish cutting a block) gets the client's default, so that the processor is prepared
    // for exactly the chunks it will be given.
    if (clientState.structSize < sizeof (unity::EffectState) || clientState.dspBufferSize == 0)
    {
        clientState.structSize = sizeof (unity::EffectState);
        clientState.dspBufferSize = clientDefaultBufferSize;
    }

    return clientState;
}

juce::AudioProcessor& UnityInstance::createClientInstance (const unity::EffectDefinition& unityClient,
                                                           unity::EffectState& clientState) noexcept
{
    unityClient.create (&clientState);
    // Must directly follow create, which leaves the new processor to be collected once; another
    // creation in between would replace it.
    return takeProcessorCreatedByUnityClient();
}

int UnityInstance::askEditorId() noexcept
{
    // Stays -1 if the client writes nothing.
    float value = -1.0f;
    client.getFloatBuffer (&state, "ID", &value, 1);
    return static_cast<int> (value);
}

void UnityInstance::process (const float* in, float* out, int numFrames, int numInChannels, int numOutChannels,
                             std::uint32_t hostFlags) noexcept
{
    const auto bypassed = isBypassedByHost (hostFlags);
    const auto maxChunk = chunkStorage.getNumSamples();

    // With a prepared size of 1024, a block of 2500 frames becomes chunks of 1024, 1024 and 452.
    // The size is never 0, as clientStateFor replaces that, so the loop advances.
    for (int start = 0; start < numFrames; start += maxChunk)
    {
        const auto length = std::min (maxChunk, numFrames - start);
        processChunk (in + start * numInChannels, out + start * numOutChannels, length,
                      numInChannels, numOutChannels, bypassed);
    }
}

void UnityInstance::processChunk (const float* in, float* out, int numFrames, int numInChannels, int numOutChannels,
                                  bool bypassed) noexcept
{
    const auto numChannels = chunkStorage.getNumChannels();
    // Refers to the storage allocated at creation; constructing it allocates nothing.
    juce::AudioBuffer<float> chunk (chunkStorage.getArrayOfWritePointers(), numChannels, numFrames);

    // Interleaved input is split by channel: in stereo, frame 3 of channel 1 is in[7]. Processor
    // channels the host does not supply are zeroed, because the storage still holds the previous
    // chunk.
    for (int ch = 0; ch < numChannels; ++ch)
    {
        auto* channel = chunk.getWritePointer (ch);

        if (ch < numInChannels)
            for (int i = 0; i < numFrames; ++i)
                channel[i] = in[i * numInChannels + ch];
        else
            std::fill (channel, channel + numFrames, 0.0f);
    }

    runProcessor (chunk, bypassed);

    for (int ch = 0; ch < numOutChannels; ++ch)
    {
        // Host channels beyond the processor's are written as silence rather than left untouched.
        const auto* channel = ch < numChannels ? chunk.getReadPointer (ch) : nullptr;

        for (int i = 0; i < numFrames; ++i)
            out[i * numOutChannels + ch] = channel != nullptr ? channel[i] : 0.0f;
    }
}

void UnityInstance::runProcessor (juce::AudioBuffer<float>& chunk, bool bypassed) noexcept
{
    // Held through both the suspension check and the processing, so that the processor cannot be
    // suspended between them.
    const juce::ScopedLock lock (processor.getCallbackLock());

    if (processor.isSuspended())
    {
        chunk.clear();
        return;
    }

    juce::MidiBuffer midi; // constructing an empty MidiBuffer allocates nothing

    if (bypassed)
        processor.processBlockBypassed (chunk, midi);
    else
        processor.processBlock (chunk, midi);
}
} // namespace platform
