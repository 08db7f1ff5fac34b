/*
 * Loads a plug-in library and gathers what a host calls it through: the GUI entry points and one
 * effect definition. The constructor does all of this and throws HostError at the first thing
 * missing, so a finished object has each export it looked up. The stored pointers lead into the
 * loaded library and are usable only while this object keeps it loaded.
 */
#include "host/UnityPluginLibrary.h"

#include "host/HostError.h"

namespace host
{
UnityPluginLibrary::UnityPluginLibrary (const std::string& path)
    : library (path)
{
    const auto getDefinitions = reinterpret_cast<unity::GetAudioEffectDefinitions> (
        library.findSymbol ("UnityGetAudioEffectDefinitions"));

    if (getDefinitions == nullptr)
        throw HostError (path + " is not a Unity audio plug-in: it exports no UnityGetAudioEffectDefinitions");

    // This export is a getter, so it is called at once and its result kept; the others are kept as
    // they are.
    renderCallback = requireExport<unity::GetRenderCallback> ("getRenderCallback")();
    initialiseTexture = requireExport<unity::InitialiseTexture> ("unityInitialiseTexture");
    mouseDown = requireExport<unity::MouseDown> ("unityMouseDown");
    mouseDrag = requireExport<unity::MouseDrag> ("unityMouseDrag");
    mouseUp = requireExport<unity::MouseUp> ("unityMouseUp");
    keyEvent = requireExport<unity::KeyEvent> ("unityKeyEvent");
    setScreenBounds = requireExport<unity::SetScreenBounds> ("unitySetScreenBounds");

    effect = &checkedDefinition (path, getDefinitions);
}

template <typename Function>
Function UnityPluginLibrary::requireExport (const char* name) const
{
    if (auto* address = library.findSymbol (name))
        return reinterpret_cast<Function> (address);

    throw HostError (std::string ("the library has no export ") + name);
}

const unity::EffectDefinition& UnityPluginLibrary::checkedDefinition (const std::string& path,
                                                                      unity::GetAudioEffectDefinitions getDefinitions)
{
    unity::EffectDefinition** definitions = nullptr;

    // Tested left to right, so the list is read only once the count is at least 1 and the pointer
    // is set. Later effects are ignored.
    if (getDefinitions (&definitions) < 1 || definitions == nullptr || definitions[0] == nullptr)
        throw HostError (path + " is not a Unity audio plug-in: it defines no effect");

    const auto& definition = *definitions[0];

    // A differing struct size means the two sides disagree on the layout, so the other fields
    // could not be relied on.
    if (definition.structSize != sizeof (unity::EffectDefinition)
        || definition.parameterStructSize != sizeof (unity::ParameterDefinition)
        || definition.create == nullptr || definition.release == nullptr || definition.process == nullptr)
        throw HostError (path + " is not a Unity audio plug-in of this host's ABI");

    return definition;
}
} // namespace host
