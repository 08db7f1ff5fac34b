/*
 * Runs one instance of the effect through the library's C function table, standing in for Unity.
 * One state struct is filled before creation and passed to each later call, so the library can
 * tell which instance is meant. Parameter calls turn a refusal into a HostError, and the editor's
 * id and sizes are read through named float buffers.
 */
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

    // Throwing here means the destructor does not run, so release is not called for an instance
    // that was never created.
    if (definition().create (&state) != unity::ok)
        throw HostError ("the library refused to create an instance");
}

EffectInstance::~EffectInstance()
{
    definition().release (&state);
}

void EffectInstance::process (const float* in, float* out, int numFrames, int numChannels)
{
    // The library's signature takes a non-const input pointer, hence the cast. Input and output
    // have the same number of channels.
    definition().process (&state, const_cast<float*> (in), out, static_cast<unsigned int> (numFrames),
                          numChannels, numChannels);
    // The clock moves on after the block, in frames: a block of 512 processed at tick 1024 leaves
    // previous at 1024 and current at 1536.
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

// The library gives value and text in one call, so both public getters come through here and keep
// one half each.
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
    // The id travels as a float; it stays -1 if the library writes nothing.
    float id = -1.0f;
    definition().getFloatBuffer (&state, "ID", &id, 1);
    return static_cast<int> (id);
}

std::array<int, 2> EffectInstance::editorSize() const
{
    const auto size = readSize();
    return { size[0], size[1] };
}

EditorSizeLimits EffectInstance::editorSizeLimits() const
{
    const auto size = readSize();
    return { size[2], size[3], size[4], size[5] };
}

// Width and height, then the smallest and the largest width and height.
std::array<int, 6> EffectInstance::readSize() const
{
    // One request serves both size getters: 400, 300, 200, 150, 800, 600 means an editor of 400 x
    // 300 that may go from 200 x 150 to 800 x 600. If nothing is written the sizes stay zero,
    // which EditorView's constructor rejects.
    float size[6] {};
    definition().getFloatBuffer (&state, "Size", size, 6);

    std::array<int, 6> pixels {};
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<int> (size[i]);
    return pixels;
}
} // namespace host
