# The platform layer of the Unity library: the library's own exports standing in front of JUCE's
# Unity client, and the message thread the client's editor runs on. These sources go into the
# shipped library only; the tests reach them through it.

# JUCE's client keeps its exports, its processor construction and its GUI shutdown under names of
# its own, so that the platform layer can stand in front of them without a change to JUCE's files.
set(_brastel_unity_client_renames
    UnityGetAudioEffectDefinitions=juceUnityGetAudioEffectDefinitions
    getRenderCallback=juceGetRenderCallback
    unityInitialiseTexture=juceUnityInitialiseTexture
    unityMouseDown=juceUnityMouseDown
    unityMouseDrag=juceUnityMouseDrag
    unityMouseUp=juceUnityMouseUp
    unityKeyEvent=juceUnityKeyEvent
    unitySetScreenBounds=juceUnitySetScreenBounds
    createPluginFilter=brastelUnityClientCreatePluginFilter
    shutdownJuce_GUI=brastelUnityClientShutdownGui)

set_source_files_properties(
    "${JUCE_MODULES_DIR}/juce_audio_plugin_client/juce_audio_plugin_client_Unity.cpp"
    TARGET_DIRECTORY Brastel_Unity
    PROPERTIES COMPILE_DEFINITIONS "${_brastel_unity_client_renames}")

# Where the host's own thread pumps JUCE's messages (Windows) a call runs where it is made; on Linux
# the library runs a message thread of its own.
if(WIN32)
    set(_brastel_message_thread platform/windows/MessageThread.cpp)
else()
    set(_brastel_message_thread platform/linux/MessageThread.cpp)
endif()

set(BRASTEL_PLATFORM_SOURCES
    ${_brastel_message_thread}
    platform/UnityClient.cpp
    platform/UnityExports.cpp
    platform/UnityInstance.cpp
    platform/UnityInstanceRegistry.cpp)

target_sources(Brastel_Unity PRIVATE ${BRASTEL_PLATFORM_SOURCES})
brastel_strict_sources(${BRASTEL_PLATFORM_SOURCES})

if(UNIX)
    # Only the Unity entry points leave the library. Keeping every other symbol local also keeps
    # the library unloadable: a global unique symbol would pin it in memory past dlclose.
    set(_brastel_exports_map "${CMAKE_CURRENT_LIST_DIR}/BrastelUnityExports.map")
    target_link_options(Brastel_Unity PRIVATE "LINKER:--version-script=${_brastel_exports_map}")
    set_property(TARGET Brastel_Unity APPEND PROPERTY LINK_DEPENDS "${_brastel_exports_map}")
endif()
