#pragma once

#include "host/UnityAudioPluginAbi.h"

namespace juce
{
class AudioProcessor;
}

// JUCE's Unity client, compiled with its exports renamed (see cmake/BrastelPlatform.cmake), so that
// the library's own exports can stand in front of it: they move the calls that touch components
// onto the message thread and replace the client's block processing.
extern "C"
{
int juceUnityGetAudioEffectDefinitions (unity::EffectDefinition*** definitions);
unity::RenderCallback juceGetRenderCallback();
void juceUnityInitialiseTexture (int instanceId, void* pixels, int width, int height);
void juceUnityMouseDown (int instanceId, float x, float y, int modifiers, int button);
void juceUnityMouseDrag (int instanceId, float x, float y, int modifiers, int button);
void juceUnityMouseUp (int instanceId, float x, float y, int modifiers);
void juceUnityKeyEvent (int instanceId, int keyCode, int modifiers, const char* name);
void juceUnitySetScreenBounds (int instanceId, float x, float y, float width, float height);
}

namespace platform
{
// The processor JUCE's client constructed most recently, handed over once. The client constructs
// processors only on the message thread, so this is read there right after the construction.
juce::AudioProcessor& takeProcessorCreatedByUnityClient() noexcept;
} // namespace platform
