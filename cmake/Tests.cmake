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
# driving them (clicks, keys, timer ticks); they need an X server with a window
# manager, which tools/run-tests.sh provides for the whole run.
file(GLOB_RECURSE VORTALUNE_EDITOR_TEST_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/editor/*.cpp")
add_executable(vortalune_editor_tests ${VORTALUNE_EDITOR_TEST_SOURCES})
vortalune_use_shared_code(vortalune_editor_tests)
target_link_libraries(vortalune_editor_tests PRIVATE GTest::gtest)
target_compile_definitions(vortalune_editor_tests PRIVATE
    VORTALUNE_RESOURCES_DIR="${CMAKE_SOURCE_DIR}/resources"
    VORTALUNE_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/test-screenshots")
gtest_discover_tests(vortalune_editor_tests DISCOVERY_TIMEOUT 120
    TEST_FILTER "-SmallScreen*"
    PROPERTIES LABELS editor)
