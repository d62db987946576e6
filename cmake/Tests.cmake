find_package(GTest REQUIRED)
include(GoogleTest)

# Unit tests compile against the plug-in's own shared-code library: the same
# processor objects, no wrapper, and no second copy of JUCE.
function(vortalune_use_shared_code target)
    target_link_libraries(${target} PRIVATE VORTALUNE)
    target_include_directories(${target} PRIVATE
        $<TARGET_PROPERTY:VORTALUNE,INCLUDE_DIRECTORIES>
        "${CMAKE_SOURCE_DIR}/tests")
    target_compile_definitions(${target} PRIVATE
        $<TARGET_PROPERTY:VORTALUNE,COMPILE_DEFINITIONS>)
endfunction()

file(GLOB_RECURSE VORTALUNE_UNIT_TEST_SOURCES CONFIGURE_DEPENDS
    "${CMAKE_SOURCE_DIR}/tests/unit/*.cpp"
    "${CMAKE_SOURCE_DIR}/tests/helpers/*.cpp")

add_executable(vortalune_unit_tests ${VORTALUNE_UNIT_TEST_SOURCES})
vortalune_use_shared_code(vortalune_unit_tests)
target_link_libraries(vortalune_unit_tests PRIVATE GTest::gtest GTest::gtest_main)
target_compile_definitions(vortalune_unit_tests PRIVATE VORTALUNE_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data")
gtest_discover_tests(vortalune_unit_tests DISCOVERY_TIMEOUT 120 PROPERTIES LABELS unit)

# Counts heap allocations made inside processBlock; replaces the global
# allocation functions, so it is a program of its own.
add_executable(vortalune_allocation_tests "${CMAKE_SOURCE_DIR}/tests/allocation/ProcessBlockAllocationTest.cpp")
vortalune_use_shared_code(vortalune_allocation_tests)
target_link_libraries(vortalune_allocation_tests PRIVATE GTest::gtest ${CMAKE_DL_LIBS})
gtest_discover_tests(vortalune_allocation_tests DISCOVERY_TIMEOUT 120 PROPERTIES LABELS allocation)

# Writes the golden-output reference that the unit tests compare with; run by hand
# (tools/golden/write_golden_output.cpp says when), never by CTest.
add_executable(vortalune_golden_writer "${CMAKE_SOURCE_DIR}/tools/golden/write_golden_output.cpp")
vortalune_use_shared_code(vortalune_golden_writer)
target_link_libraries(vortalune_golden_writer PRIVATE GTest::gtest)

# The host tests load the built VORTALUNE.vst3 through JUCE's own VST3 hosting,
# as a host would. They compile their own JUCE with plug-in hosting on.
file(GLOB VORTALUNE_HOST_TEST_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/host/*.cpp")
add_executable(vortalune_host_tests ${VORTALUNE_HOST_TEST_SOURCES}
    "${CMAKE_SOURCE_DIR}/source/processor/ParameterTable.cpp")
target_include_directories(vortalune_host_tests PRIVATE "${CMAKE_SOURCE_DIR}/tests" "${CMAKE_SOURCE_DIR}/source/processor")
target_compile_definitions(vortalune_host_tests PRIVATE
    ${VORTALUNE_JUCE_DEFINITIONS}
    JUCE_PLUGINHOST_VST3=1
    JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
    JUCE_STANDALONE_APPLICATION=1
    VORTALUNE_VST3_PATH="${VORTALUNE_VST3_BUNDLE}"
    VORTALUNE_RESOURCES_DIR="${CMAKE_SOURCE_DIR}/resources")
target_link_libraries(vortalune_host_tests PRIVATE
    juce::juce_audio_processors
    juce::juce_audio_formats
    juce::juce_audio_utils
    juce::juce_recommended_config_flags
    PkgConfig::VORTALUNE_SYSTEM_LIBS
    GTest::gtest)
add_dependencies(vortalune_host_tests VORTALUNE_VST3)
find_program(XVFB_RUN xvfb-run REQUIRED)
gtest_discover_tests(vortalune_host_tests DISCOVERY_TIMEOUT 120 PROPERTIES LABELS host)

# The standalone program starts under an X server, shows its window and quits on request.
add_test(NAME standalone_starts_and_quits
         COMMAND "${CMAKE_SOURCE_DIR}/tests/standalone/start-and-quit.sh" "${VORTALUNE_STANDALONE}")
set_tests_properties(standalone_starts_and_quits PROPERTIES LABELS standalone TIMEOUT 120)

# Editor tests build the real editor components and check them by pixels and by
# driving them (clicks, keys, timer ticks). Each test runs on an X server of its
# own with a window manager (tools/with-own-display.sh), so parallel tests never
# share a pointer, a focus or a screen.
file(GLOB_RECURSE VORTALUNE_EDITOR_TEST_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/editor/*.cpp")
add_executable(vortalune_editor_tests ${VORTALUNE_EDITOR_TEST_SOURCES})
vortalune_use_shared_code(vortalune_editor_tests)
pkg_check_modules(VORTALUNE_X_INPUT REQUIRED IMPORTED_TARGET x11 xtst)
target_link_libraries(vortalune_editor_tests PRIVATE GTest::gtest PkgConfig::VORTALUNE_X_INPUT)
target_compile_definitions(vortalune_editor_tests PRIVATE
    VORTALUNE_RESOURCES_DIR="${CMAKE_SOURCE_DIR}/resources"
    VORTALUNE_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/test-screenshots")
set(VORTALUNE_OWN_DISPLAY "${CMAKE_SOURCE_DIR}/tools/with-own-display.sh")
set_target_properties(vortalune_editor_tests PROPERTIES CROSSCOMPILING_EMULATOR "${VORTALUNE_OWN_DISPLAY}")
gtest_discover_tests(vortalune_editor_tests DISCOVERY_TIMEOUT 120
    TEST_FILTER "-SmallScreen*"
    PROPERTIES LABELS editor)

# The panel on small screens: the editor is bounded by the display it is on.
foreach(size 1024x768 512x480)
    string(REPLACE "x" ";" dims "${size}")
    list(GET dims 0 width)
    add_test(NAME editor_small_screen_${size}
             COMMAND "${VORTALUNE_OWN_DISPLAY}" --screen ${size}
                     $<TARGET_FILE:vortalune_editor_tests> --gtest_filter=SmallScreen${width}*)
    set_tests_properties(editor_small_screen_${size} PROPERTIES LABELS editor TIMEOUT 120)
endforeach()

# The committed art is what the generator draws, pixel for pixel, and the plate
# keeps what the editor relies on (plain in-painted frames, the lever track, the
# jack rings, the lamp sprites).
if(TARGET vortalune_art)
    add_test(NAME art_matches_generator
             COMMAND vortalune_art --check "${CMAKE_SOURCE_DIR}/resources")
    set_tests_properties(art_matches_generator PROPERTIES LABELS art TIMEOUT 600)
endif()

# The standalone application object with JUCE's own standalone window and holder,
# built as the program builds them: each test on an X server of its own with a
# window manager, with HOME in a fresh folder; the JACK test starts and stops a
# dummy-driver JACK server of its own.
file(GLOB VORTALUNE_STANDALONE_TEST_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/standalone/*.cpp")
add_executable(vortalune_standalone_tests ${VORTALUNE_STANDALONE_TEST_SOURCES})
vortalune_use_shared_code(vortalune_standalone_tests)
target_link_libraries(vortalune_standalone_tests PRIVATE GTest::gtest)
set_target_properties(vortalune_standalone_tests PROPERTIES CROSSCOMPILING_EMULATOR "${VORTALUNE_OWN_DISPLAY}")
gtest_discover_tests(vortalune_standalone_tests DISCOVERY_TIMEOUT 120 PROPERTIES LABELS standalone TIMEOUT 120)

# The built program's own window under a window manager: title, icon, a
# window-manager close, and the settings file that close leaves.
add_test(NAME standalone_window_and_settings
         COMMAND "${CMAKE_SOURCE_DIR}/tests/standalone/window-and-settings.sh" "${VORTALUNE_STANDALONE}")
set_tests_properties(standalone_window_and_settings PROPERTIES LABELS standalone TIMEOUT 120)
