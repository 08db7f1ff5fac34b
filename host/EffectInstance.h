#pragma once

#include "host/UnityPluginLibrary.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace host
{
struct EditorSizeLimits
{
    int minWidth = 0;
    int minHeight = 0;
    int maxWidth = 0;
    int maxHeight = 0;
};

// One effect instance, created and released as Unity creates and releases them. Its state is the
// host's own record, the one the library keeps its instance in.
class EffectInstance
{
public:
    EffectInstance (const UnityPluginLibrary& library, std::uint32_t sampleRate, std::uint32_t dspBufferSize,
                    std::uint32_t flags = unity::isPlaying);
    ~EffectInstance();

    // The host's audio thread calls this for every mixer block; in and out are interleaved.
    void process (const float* in, float* out, int numFrames, int numChannels);

    void setFlags (std::uint32_t flags) noexcept { state.flags = flags; }

    int numParameters() const noexcept;
    void setParameter (int index, float normalisedValue);
    float parameter (int index) const;
    // The value as the library shows it.
    std::string parameterText (int index) const;

    // The editor's identifier for the GUI exports, and its size and size limits in pixels ("Size").
    int editorId() const;
    std::array<int, 2> editorSize() const;
    EditorSizeLimits editorSizeLimits() const;

    const UnityPluginLibrary& library() const noexcept { return plugin; }

    EffectInstance (const EffectInstance&) = delete;
    EffectInstance& operator= (const EffectInstance&) = delete;

private:
    const unity::EffectDefinition& definition() const noexcept { return plugin.definition(); }
    std::pair<float, std::string> readParameter (int index) const;
    std::array<int, 6> readSize() const;

    const UnityPluginLibrary& plugin;
    mutable unity::EffectState state {};
    int internalMarker = 0; // the host's own per-instance data; Unity never leaves it null
};
} // namespace host
