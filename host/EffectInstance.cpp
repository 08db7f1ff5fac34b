#include "host/EffectInstance.h"

#include "host/HostError.h"

namespace host
{
EffectInstance::EffectInstance (const UnityPluginLibrary& library, std::uint32_t sampleRate,
                                std::uint32_t dspBufferSize, std::uint32_t flags)
    : plugin (library)
{
    state.structSize = sizeof (unity::EffectState);
    state.sampleRate = sampleRate;
    state.flags = flags;
    state.internal = &internalMarker;
    state.dspBufferSize = dspBufferSize;
    state.hostApiVersion = unity::audioPluginApiVersion;

    if (definition().create (&state) != unity::ok)
        throw HostError ("the library refused to create an instance");
}

EffectInstance::~EffectInstance()
{
    definition().release (&state);
}

void EffectInstance::process (const float* in, float* out, int numFrames, int numChannels)
{
    definition().process (&state, const_cast<float*> (in), out, static_cast<unsigned int> (numFrames),
                          numChannels, numChannels);
    state.previousDspTick = state.currentDspTick;
    state.currentDspTick += static_cast<std::uint64_t> (numFrames);
}

int EffectInstance::numParameters() const noexcept
{
    return static_cast<int> (definition().numParameters);
}

void EffectInstance::setParameter (int index, float normalisedValue)
{
    if (definition().setFloatParameter (&state, index, normalisedValue) != unity::ok)
        throw HostError ("the library has no parameter " + std::to_string (index));
}

float EffectInstance::parameter (int index) const
{
    return readParameter (index).first;
}

std::string EffectInstance::parameterText (int index) const
{
    return readParameter (index).second;
}

std::pair<float, std::string> EffectInstance::readParameter (int index) const
{
    float value = 0.0f;
    char text[32] {};

    if (definition().getFloatParameter (&state, index, &value, text) != unity::ok)
        throw HostError ("the library has no parameter " + std::to_string (index));

    return { value, text };
}

int EffectInstance::editorId() const
{
    float id = -1.0f;
    definition().getFloatBuffer (&state, "ID", &id, 1);
    return static_cast<int> (id);
}

EditorSize EffectInstance::editorSize() const
{
    float size[6] {};
    definition().getFloatBuffer (&state, "Size", size, 6);
    const auto pixels = [&size] (int index) { return static_cast<int> (size[index]); };
    return { pixels (0), pixels (1), pixels (2), pixels (3), pixels (4), pixels (5) };
}
} // namespace host
