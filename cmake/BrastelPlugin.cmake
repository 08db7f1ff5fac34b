# The plug-in: JUCE builds Brastel's own code once, into the static library "Brastel", which the
# Unity library, the tests and the benchmarks all link.

# Debian's JUCE leaves its bundled image and compression libraries out: use the system's (for
# Windows, the static MinGW builds made by windows-deps.sh).
if(MINGW)
    set(ZLIB_USE_STATIC_LIBS ON)
endif()
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(ZLIB REQUIRED)

juce_add_plugin(Brastel
    PRODUCT_NAME "Brastel"
    PLUGIN_NAME "Brastel"
    COMPANY_NAME "Vellmark"
    DESCRIPTION "Feedback compressor with sidechain EQ, colour and clip stage"
    VERSION "${PROJECT_VERSION}"
    PLUGIN_MANUFACTURER_CODE Vllm
    PLUGIN_CODE Brst
    FORMATS Unity
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT FALSE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS TRUE
    COPY_PLUGIN_AFTER_BUILD FALSE)

set(BRASTEL_SOURCES
    processor/KestrinAudioProcessor.cpp
    processor/ChannelState.cpp
    processor/SidechainFilterDesign.cpp
    processor/SignalChain.cpp
    processor/ValueTreeStreamValidator.cpp
    editor/KestrinAudioProcessorEditor.cpp
    editor/lookandfeel/PaintHelpers.cpp
    editor/lookandfeel/CyberpunkLookAndFeel.cpp
    editor/widgets/MeterDrawing.cpp
    editor/widgets/NeedleMeter.cpp
    editor/widgets/LevelMeter.cpp
    editor/widgets/VuScale.cpp
    editor/widgets/GRMeter.cpp
    editor/widgets/DiodeMeter.cpp
    editor/widgets/ToggleSwitch.cpp
    editor/widgets/PowerButton.cpp
    editor/widgets/ABSwitch.cpp
    editor/widgets/SidechainEQGraph.cpp
    editor/widgets/NuclearLogo.cpp
    editor/widgets/VellmarkMonogram.cpp
    editor/widgets/AboutOverlay.cpp)

target_sources(Brastel PRIVATE ${BRASTEL_SOURCES})
brastel_strict_sources(${BRASTEL_SOURCES})

target_include_directories(Brastel PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")
target_include_directories(Brastel SYSTEM PUBLIC "${JUCE_MODULES_DIR}")
if(MINGW)
    target_include_directories(Brastel BEFORE PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/platform/windows/jpeg")
endif()

target_compile_definitions(Brastel
    PUBLIC
        # GPLv3 project: JUCE's licence allows the splash overlay to be removed.
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        # Debian's JUCE has no bundled FLAC or Ogg Vorbis, and nothing here decodes audio files.
        JUCE_USE_FLAC=0
        JUCE_USE_OGGVORBIS=0
        JUCE_VST3_CAN_REPLACE_VST2=0
        JUCE_SILENCE_XCODE_15_LINKER_WARNING=1)

target_link_libraries(Brastel
    PRIVATE
        juce::juce_audio_processors
        juce::juce_dsp
        juce::juce_gui_basics
    PUBLIC
        PNG::PNG
        JPEG::JPEG
        ZLIB::ZLIB
        juce::juce_recommended_config_flags)

# Nothing but the Unity entry points leaves the shipped library.
set_target_properties(Brastel PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    C_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
