// The library's exports under the names Unity looks up. Each stands in front of the export of
// the same name in JUCE's Unity client: calls that touch the editor or create and destroy
// instances run on the message thread, the caller waiting; block processing runs in front of the
// client, on the caller's thread.

#include "host/UnityAudioPluginAbi.h"
#include "platform/MessageThread.h"
#include "platform/UnityClient.h"
#include "platform/UnityInstance.h"
#include "platform/UnityInstanceRegistry.h"

#include <algorithm>

namespace
{
using platform::MessageThread;
using platform::UnityInstance;
using platform::UnityInstanceRegistry;

// The client's own definition, fetched once on the message thread and kept by reference. The first
// call comes from makeDefinition, before the host has any callback, so later calls on either
// thread find it ready.
const unity::EffectDefinition& unityClientDefinition()
{
    static const unity::EffectDefinition& definition = *MessageThread::get().call ([]
    {
        unity::EffectDefinition** definitions = nullptr;
        juceUnityGetAudioEffectDefinitions (&definitions);
        return definitions[0];
    });
    return definition;
}

// The host's effectData holds the UnityInstance that createInstance stored there. Null means there
// is no instance, and each callback handles that case itself.
UnityInstance* instanceOf (const unity::EffectState* state) noexcept
{
    return state != nullptr ? static_cast<UnityInstance*> (state->effectData) : nullptr;
}

// Keeps indices outside the client's parameter list from reaching it: with 8 parameters, 0 to 7
// pass while -1 and 8 are refused. Negative values are rejected before the cast to unsigned.
bool isParameterIndex (int index) noexcept
{
    return index >= 0 && static_cast<std::uint32_t> (index) < unityClientDefinition().numParameters;
}

int BRASTEL_UNITY_CALL createInstance (unity::EffectState* state)
{
    state->effectData = MessageThread::get().call ([state]
    {
        auto* instance = new UnityInstance (*state, unityClientDefinition());
        // Registered in the same message-thread call that constructs it, so no GUI call can run
        // between the two steps.
        UnityInstanceRegistry::get().add (*instance);
        return instance;
    });
    return unity::ok;
}

// A state without an instance is accepted and left alone, so releasing twice does no harm.
int BRASTEL_UNITY_CALL releaseInstance (unity::EffectState* state)
{
    if (auto* instance = instanceOf (state))
    {
        MessageThread::get().call ([instance]
        {
            // Leaves the registry before it is deleted, within one message-thread call. A GUI call
            // therefore runs either before both steps, or after them and finds nothing.
            UnityInstanceRegistry::get().remove (*instance);
            delete instance;
        });
        state->effectData = nullptr;
    }
    return unity::ok;
}

int BRASTEL_UNITY_CALL resetInstance (unity::EffectState* state)
{
    auto* instance = instanceOf (state);
    // The client gets the instance's own state, not the host's: the host's effectData points to a
    // UnityInstance, which the client would take for its own data. The other forwarded calls
    // follow the same rule.
    return instance != nullptr ? unityClientDefinition().reset (&instance->clientState()) : unity::unsupported;
}

int BRASTEL_UNITY_CALL setPosition (unity::EffectState* state, unsigned int position)
{
    auto* instance = instanceOf (state);
    return instance != nullptr ? unityClientDefinition().setPosition (&instance->clientState(), position)
                               : unity::unsupported;
}

int BRASTEL_UNITY_CALL processBlock (unity::EffectState* state, float* in, float* out, unsigned int numFrames,
                                     int numInChannels, int numOutChannels)
{
    // The flags come from the host's state on every block, because the instance's copy dates from
    // its creation and would not show a later pause or mute.
    if (auto* instance = instanceOf (state))
        instance->process (in, out, static_cast<int> (numFrames), numInChannels, numOutChannels, state->flags);
    else
        std::fill (out, out + static_cast<std::size_t> (numFrames) * static_cast<std::size_t> (std::max (0, numOutChannels)), 0.0f);

    return unity::ok;
}

int BRASTEL_UNITY_CALL setFloatParameter (unity::EffectState* state, int index, float value)
{
    auto* instance = instanceOf (state);

    if (instance == nullptr || ! isParameterIndex (index))
        return unity::unsupported;

    return unityClientDefinition().setFloatParameter (&instance->clientState(), index, value);
}

int BRASTEL_UNITY_CALL getFloatParameter (unity::EffectState* state, int index, float* value, char* valueText)
{
    auto* instance = instanceOf (state);

    if (instance == nullptr || ! isParameterIndex (index))
        return unity::unsupported;

    // The host may pass null for either result. These locals take its place, so the client is
    // given somewhere to write both.
    float ignoredValue = 0.0f;
    char ignoredText[16] {};
    return unityClientDefinition().getFloatParameter (&instance->clientState(), index,
                                                      value != nullptr ? value : &ignoredValue,
                                                      valueText != nullptr ? valueText : ignoredText);
}

int BRASTEL_UNITY_CALL getFloatBuffer (unity::EffectState* state, const char* name, float* buffer, int count)
{
    auto* instance = instanceOf (state);

    if (instance == nullptr || name == nullptr || buffer == nullptr)
        return unity::unsupported;

    // Unlike the parameter calls, this one goes through the message thread. The caller waits, so
    // capturing its arguments by reference is sound, and the client's result is handed back as the
    // return value.
    return MessageThread::get().call ([&]
    {
        return unityClientDefinition().getFloatBuffer (&instance->clientState(), name, buffer, count);
    });
}

unity::EffectDefinition makeDefinition()
{
    // A shallow copy: the sizes, name and parameter count stay the client's, and the parameters
    // pointer still leads to the client's own array. The callbacks below then replace the
    // client's.
    auto definition = unityClientDefinition();

    definition.create = createInstance;
    definition.release = releaseInstance;
    definition.reset = resetInstance;
    definition.process = processBlock;
    definition.setPosition = setPosition;
    definition.setFloatParameter = setFloatParameter;
    definition.getFloatParameter = getFloatParameter;
    definition.getFloatBuffer = getFloatBuffer;

    // The client points each description at a string that died with the temporary instance it read
    // the parameters from. The description is the name, which the definition itself holds.
    for (std::uint32_t i = 0; i < definition.numParameters; ++i)
        definition.parameters[i].description = definition.parameters[i].name;

    return definition;
}

// Runs a GUI call on the message thread if its editor is still there.
template <typename Call>
void callEditor (int editorId, Call&& call)
{
    MessageThread::get().call ([&]
    {
        // The lookup and the call share one run on the message thread, where instances are also
        // deleted, so the editor cannot disappear between them.
        if (UnityInstanceRegistry::get().findByEditorId (editorId) != nullptr)
            call();
    });
}

void BRASTEL_UNITY_CALL renderEditor (int editorId)
{
    // Fetched on the first render and reused. Being static, it is usable in the lambda without a
    // capture.
    static const auto clientRender = juceGetRenderCallback();
    callEditor (editorId, [editorId] { clientRender (editorId); });

    // The request posts the paint to the message thread; waiting for an empty call posted after it
    // returns once the texture holds the new picture, so the host never reads it half drawn.
    MessageThread::get().call ([] {});
}
} // namespace

extern "C"
{
BRASTEL_UNITY_EXPORT int BRASTEL_UNITY_CALL UnityGetAudioEffectDefinitions (unity::EffectDefinition*** definitions)
{
    // Built on the first call, which also starts the message thread where there is one. Both
    // objects are static because the host goes on using the returned pointers after this function
    // ends; later calls return the same list.
    static unity::EffectDefinition definition = makeDefinition();
    static unity::EffectDefinition* list[] { &definition };
    *definitions = list;
    return 1;
}

BRASTEL_UNITY_EXPORT unity::RenderCallback BRASTEL_UNITY_CALL getRenderCallback()
{
    return renderEditor;
}

BRASTEL_UNITY_EXPORT void BRASTEL_UNITY_CALL unityInitialiseTexture (int editorId, void* pixels, int width, int height)
{
    callEditor (editorId, [&] { juceUnityInitialiseTexture (editorId, pixels, width, height); });
}

BRASTEL_UNITY_EXPORT void BRASTEL_UNITY_CALL unityMouseDown (int editorId, float x, float y, int modifiers, int button)
{
    callEditor (editorId, [&] { juceUnityMouseDown (editorId, x, y, modifiers, button); });
}

BRASTEL_UNITY_EXPORT void BRASTEL_UNITY_CALL unityMouseDrag (int editorId, float x, float y, int modifiers, int button)
{
    callEditor (editorId, [&] { juceUnityMouseDrag (editorId, x, y, modifiers, button); });
}

BRASTEL_UNITY_EXPORT void BRASTEL_UNITY_CALL unityMouseUp (int editorId, float x, float y, int modifiers)
{
    callEditor (editorId, [&] { juceUnityMouseUp (editorId, x, y, modifiers); });
}

BRASTEL_UNITY_EXPORT void BRASTEL_UNITY_CALL unityKeyEvent (int editorId, int keyCode, int modifiers, const char* name)
{
    // A null name is replaced, so the client is given a valid string in each case.
    callEditor (editorId, [&] { juceUnityKeyEvent (editorId, keyCode, modifiers, name != nullptr ? name : ""); });
}

BRASTEL_UNITY_EXPORT void BRASTEL_UNITY_CALL unitySetScreenBounds (int editorId, float x, float y, float width, float height)
{
    callEditor (editorId, [&] { juceUnitySetScreenBounds (editorId, x, y, width, height); });
}
}
