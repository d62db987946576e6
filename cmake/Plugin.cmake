# One plug-in target makes both deliverables: VORTALUNE.vst3 and the VORTALUNE program.
# Its shared-code library (target VORTALUNE) holds the processor, editor and JUCE
# itself; the unit tests link that same library, so JUCE is compiled once for both.
juce_add_plugin(VORTALUNE
    PRODUCT_NAME "VORTALUNE"
    COMPANY_NAME "Velk Audio Lab"
    VERSION 0.5.0
    PLUGIN_MANUFACTURER_CODE Velk
    PLUGIN_CODE Obk1
    FORMATS VST3 Standalone
    IS_SYNTH TRUE
    NEEDS_MIDI_INPUT TRUE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS TRUE
    VST3_CATEGORIES Instrument Synth
    COPY_PLUGIN_AFTER_BUILD FALSE)

file(GLOB_RECURSE VORTALUNE_SOURCES CONFIGURE_DEPENDS
    "${CMAKE_SOURCE_DIR}/source/processor/*.cpp"
    "${CMAKE_SOURCE_DIR}/source/editor/*.cpp"
    "${CMAKE_SOURCE_DIR}/source/standalone/*.cpp")

target_sources(VORTALUNE PRIVATE ${VORTALUNE_SOURCES})
target_include_directories(VORTALUNE PUBLIC
    "${CMAKE_SOURCE_DIR}/source"
    "${CMAKE_SOURCE_DIR}/source/processor")

# The standalone program brings its own application object (source/standalone):
# the wrapper's source, compiled in VORTALUNE_Standalone, must see the flag too,
# or it defines JUCE's default application and factory beside ours.
# JUCE_JACK adds the JACK back end beside ALSA; libjack is loaded at run time,
# so the program still starts where no JACK server or library is present.
target_compile_definitions(VORTALUNE PUBLIC
    ${VORTALUNE_JUCE_DEFINITIONS}
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_USE_CUSTOM_PLUGIN_STANDALONE_APP=1
    JUCE_JACK=1
    VORTALUNE_HAS_RESOURCES=${VORTALUNE_HAS_RESOURCES})

# The VST3 wrapper's MIDI-controller parameters stay on (the default): a VST3 host
# delivers MIDI controllers to a plug-in only through them.

target_link_libraries(VORTALUNE
    PRIVATE
        juce::juce_audio_utils
        juce::juce_audio_processors
        juce::juce_audio_formats
        juce::juce_gui_extra
    PUBLIC
        PkgConfig::VORTALUNE_SYSTEM_LIBS
        juce::juce_recommended_config_flags
        juce::juce_recommended_warning_flags)

if(VORTALUNE_HAS_RESOURCES)
    target_link_libraries(VORTALUNE PUBLIC VortaluneResources)
endif()

set(VORTALUNE_VST3_BUNDLE "${CMAKE_BINARY_DIR}/VORTALUNE_artefacts/${CMAKE_BUILD_TYPE}/VST3/VORTALUNE.vst3")
set(VORTALUNE_STANDALONE "${CMAKE_BINARY_DIR}/VORTALUNE_artefacts/${CMAKE_BUILD_TYPE}/Standalone/VORTALUNE")
