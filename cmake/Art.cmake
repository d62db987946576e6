# The panel art generator: draws every image under resources/ from the layout
# tables with JUCE's own Graphics. Run by hand after changing the art:
#     build/vortalune_art resources
# The test suite checks that it still reproduces the committed images.
file(GLOB VORTALUNE_ART_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tools/art/*.cpp")
if(VORTALUNE_ART_SOURCES)
    add_executable(vortalune_art ${VORTALUNE_ART_SOURCES})
    target_link_libraries(vortalune_art PRIVATE VORTALUNE)
    target_include_directories(vortalune_art PRIVATE $<TARGET_PROPERTY:VORTALUNE,INCLUDE_DIRECTORIES>)
    target_compile_definitions(vortalune_art PRIVATE $<TARGET_PROPERTY:VORTALUNE,COMPILE_DEFINITIONS>)
endif()
