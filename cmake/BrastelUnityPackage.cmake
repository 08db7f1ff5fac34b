# The Unity package: the audio plug-in library and the GUI script JUCE generates for it, side by
# side in one folder that a user copies into a Unity project's Assets/Plugins.
#
# Unity only picks up native audio plug-ins whose file name starts with "audioplugin", so the
# library is audioplugin_Brastel, without the usual "lib" prefix. JUCE's script imports its GUI
# functions from a library named after the plug-in ("Brastel"), which is not the file shipped; the
# copy in the package imports from the shipped name instead.

set(BRASTEL_UNITY_LIBRARY_NAME "audioplugin_Brastel")

set_target_properties(Brastel_Unity PROPERTIES
    PREFIX ""
    OUTPUT_NAME "${BRASTEL_UNITY_LIBRARY_NAME}")

get_target_property(_brastel_generated_dir Brastel JUCE_GENERATED_SOURCES_DIRECTORY)
set(BRASTEL_UNITY_SCRIPT_NAME "${BRASTEL_UNITY_LIBRARY_NAME}_UnityScript.cs")

add_custom_command(TARGET Brastel_Unity POST_BUILD
    COMMAND "${CMAKE_COMMAND}"
        "-Dscript_in=${_brastel_generated_dir}/${BRASTEL_UNITY_SCRIPT_NAME}"
        "-Dscript_out=$<TARGET_FILE_DIR:Brastel_Unity>/${BRASTEL_UNITY_SCRIPT_NAME}"
        "-Dplugin_name=Brastel"
        "-Dlibrary_name=${BRASTEL_UNITY_LIBRARY_NAME}"
        -P "${CMAKE_CURRENT_LIST_DIR}/RenameUnityScriptImport.cmake"
    VERBATIM)

if(MINGW)
    # A self-contained DLL: the C++ run-time linked in, only system DLLs imported, no debug
    # information, and the Unity entry points as its only exports (MinGW ignores JUCE's export macro).
    target_sources(Brastel_Unity PRIVATE "${PROJECT_SOURCE_DIR}/platform/windows/audioplugin_Brastel.def")
    target_link_options(Brastel_Unity PRIVATE -static -static-libgcc -static-libstdc++ -s)
endif()
