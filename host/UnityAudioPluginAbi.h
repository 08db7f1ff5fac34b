#pragma once

// The C ABI of Unity's native audio plug-ins, as a host sees it: the effect definition a library
// hands out, the per-instance state the host owns, and the callbacks between them. Declared here
// so that the stand-in host and the tests reach the library exactly as Unity does, through these
// layouts only.

#include <cstdint>

namespace unity
{
#if defined(_WIN32)
 #define BRASTEL_UNITY_CALL __stdcall
 #define BRASTEL_UNITY_EXPORT __declspec(dllexport)
#else
 #define BRASTEL_UNITY_CALL
 #define BRASTEL_UNITY_EXPORT __attribute__ ((visibility ("default")))
#endif

constexpr std::uint32_t audioPluginApiVersion = 0x010401;

struct EffectState;

using CreateCallback = int (BRASTEL_UNITY_CALL*) (EffectState*);
using ReleaseCallback = int (BRASTEL_UNITY_CALL*) (EffectState*);
using ResetCallback = int (BRASTEL_UNITY_CALL*) (EffectState*);
using ProcessCallback = int (BRASTEL_UNITY_CALL*) (EffectState*, float* in, float* out, unsigned int frames,
                                                   int inChannels, int outChannels);
using SetPositionCallback = int (BRASTEL_UNITY_CALL*) (EffectState*, unsigned int position);
using SetFloatParameterCallback = int (BRASTEL_UNITY_CALL*) (EffectState*, int index, float value);
using GetFloatParameterCallback = int (BRASTEL_UNITY_CALL*) (EffectState*, int index, float* value, char* valueText);
using GetFloatBufferCallback = int (BRASTEL_UNITY_CALL*) (EffectState*, const char* name, float* buffer, int count);
using DistanceAttenuationCallback = int (BRASTEL_UNITY_CALL*) (EffectState*, float distanceIn, float attenuationIn,
                                                               float* attenuationOut);
using RenderCallback = void (BRASTEL_UNITY_CALL*) (int eventId);

// Results of the definition's callbacks.
enum CallbackResult : int
{
    ok = 0,
    unsupported = 1
};

// EffectState::flags
enum StateFlags : std::uint32_t
{
    isPlaying = 1,
    isPaused = 2,
    isMuted = 8,
    isSideChainTarget = 16
};

// Modifier bits of the GUI mouse and key exports.
enum EventModifiers : int
{
    shiftModifier = 1,
    controlModifier = 2,
    altModifier = 4,
    commandModifier = 8
};

struct SpatializerData
{
    float listenerMatrix[16];
    float sourceMatrix[16];
    float spatialBlend;
    float reverbZoneMix;
    float spread;
    float stereoPan;
    DistanceAttenuationCallback attenuationCallback;
    float minDistance;
    float maxDistance;
};

struct AmbisonicData
{
    float listenerMatrix[16];
    float sourceMatrix[16];
    float spatialBlend;
    float reverbZoneMix;
    float spread;
    float stereoPan;
    DistanceAttenuationCallback attenuationCallback;
    int ambisonicOutChannels;
    float volume;
};

// Owned by the host, one per effect instance; the library keeps its instance in effectData.
struct EffectState
{
    std::uint32_t structSize;
    std::uint32_t sampleRate;
    std::uint64_t currentDspTick;
    std::uint64_t previousDspTick;
    float* sidechainBuffer;
    void* effectData;
    std::uint32_t flags;
    void* internal;
    SpatializerData* spatializerData;
    std::uint32_t dspBufferSize;
    std::uint32_t hostApiVersion;
    AmbisonicData* ambisonicData;
};

struct ParameterDefinition
{
    char name[16];
    char unit[16];
    const char* description;
    float min;
    float max;
    float defaultValue;
    float displayScale;
    float displayExponent;
};

struct EffectDefinition
{
    std::uint32_t structSize;
    std::uint32_t parameterStructSize;
    std::uint32_t apiVersion;
    std::uint32_t pluginVersion;
    std::uint32_t channels;
    std::uint32_t numParameters;
    std::uint64_t flags;
    char name[32];
    CreateCallback create;
    ReleaseCallback release;
    ResetCallback reset;
    ProcessCallback process;
    SetPositionCallback setPosition;
    ParameterDefinition* parameters;
    SetFloatParameterCallback setFloatParameter;
    GetFloatParameterCallback getFloatParameter;
    GetFloatBufferCallback getFloatBuffer;
};

// The library's exports.
using GetAudioEffectDefinitions = int (BRASTEL_UNITY_CALL*) (EffectDefinition*** definitions);
using GetRenderCallback = RenderCallback (BRASTEL_UNITY_CALL*)();
using InitialiseTexture = void (BRASTEL_UNITY_CALL*) (int instanceId, void* pixels, int width, int height);
using MouseDown = void (BRASTEL_UNITY_CALL*) (int instanceId, float x, float y, int modifiers, int button);
using MouseDrag = void (BRASTEL_UNITY_CALL*) (int instanceId, float x, float y, int modifiers, int button);
using MouseUp = void (BRASTEL_UNITY_CALL*) (int instanceId, float x, float y, int modifiers);
using KeyEvent = void (BRASTEL_UNITY_CALL*) (int instanceId, int keyCode, int modifiers, const char* name);
using SetScreenBounds = void (BRASTEL_UNITY_CALL*) (int instanceId, float x, float y, float width, float height);
} // namespace unity
