#pragma once

#include "host/DynamicLibrary.h"
#include "host/UnityAudioPluginAbi.h"

#include <string>

namespace host
{
// A Unity native audio plug-in library, reached only through its exported C ABI, as Unity reaches
// it: the effect definition and the GUI exports.
class UnityPluginLibrary
{
public:
    explicit UnityPluginLibrary (const std::string& path); // throws HostError

    const unity::EffectDefinition& definition() const noexcept { return *effect; }

    unity::RenderCallback renderCallback;
    unity::InitialiseTexture initialiseTexture;
    unity::MouseDown mouseDown;
    unity::MouseDrag mouseDrag;
    unity::MouseUp mouseUp;
    unity::KeyEvent keyEvent;
    unity::SetScreenBounds setScreenBounds;

private:
    template <typename Function>
    Function requireExport (const char* name) const;

    static const unity::EffectDefinition& checkedDefinition (const std::string& path,
                                                             unity::GetAudioEffectDefinitions getDefinitions);

    DynamicLibrary library;
    const unity::EffectDefinition* effect;
};
} // namespace host
