# Everything under resources/ (but its notes) is compiled into BinaryData, together
# with the fonts taken from Debian's font packages at build time (none is committed).
file(GLOB VORTALUNE_RESOURCE_FILES CONFIGURE_DEPENDS
    "${CMAKE_SOURCE_DIR}/resources/*.ogg"
    "${CMAKE_SOURCE_DIR}/resources/*.png"
    "${CMAKE_SOURCE_DIR}/resources/*.obrk")

# Panel faces: DejaVu Sans and Sans Bold (Latin, Cyrillic, "№ · –"); DejaVu Sans Mono
# for the factory display's monospaced text.
# Guide faces: URW's Z003 (calligraphic, with Cyrillic) whole, and AR PL KaitiM Big5
# cut down to the characters the editor's sources use.
set(VORTALUNE_FONT_DIR "${CMAKE_BINARY_DIR}/fonts")
set(VORTALUNE_PANEL_SANS_SOURCE "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
set(VORTALUNE_PANEL_BOLD_SOURCE "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")
set(VORTALUNE_PANEL_MONO_SOURCE "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf")
set(VORTALUNE_GUIDE_SCRIPT_SOURCE "/usr/share/fonts/opentype/urw-base35/Z003-MediumItalic.otf")
set(VORTALUNE_GUIDE_KAI_SOURCE "/usr/share/fonts/truetype/arphic-bkai00mp/bkai00mp.ttf")

foreach(font_file ${VORTALUNE_PANEL_SANS_SOURCE} ${VORTALUNE_PANEL_BOLD_SOURCE} ${VORTALUNE_PANEL_MONO_SOURCE}
                  ${VORTALUNE_GUIDE_SCRIPT_SOURCE} ${VORTALUNE_GUIDE_KAI_SOURCE})
    if(NOT EXISTS "${font_file}")
        message(FATAL_ERROR "Missing ${font_file}: run tools/install-dependencies.sh")
    endif()
endforeach()

find_program(VORTALUNE_PYFTSUBSET pyftsubset REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

file(GLOB_RECURSE VORTALUNE_EDITOR_TEXT_SOURCES CONFIGURE_DEPENDS
    "${CMAKE_SOURCE_DIR}/source/editor/*.cpp"
    "${CMAKE_SOURCE_DIR}/source/editor/*.h")

add_custom_command(
    OUTPUT "${VORTALUNE_FONT_DIR}/PanelSans.ttf" "${VORTALUNE_FONT_DIR}/PanelBold.ttf" "${VORTALUNE_FONT_DIR}/PanelMono.ttf"
           "${VORTALUNE_FONT_DIR}/GuideScript.otf"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${VORTALUNE_FONT_DIR}"
    COMMAND ${CMAKE_COMMAND} -E copy "${VORTALUNE_PANEL_SANS_SOURCE}" "${VORTALUNE_FONT_DIR}/PanelSans.ttf"
    COMMAND ${CMAKE_COMMAND} -E copy "${VORTALUNE_PANEL_BOLD_SOURCE}" "${VORTALUNE_FONT_DIR}/PanelBold.ttf"
    COMMAND ${CMAKE_COMMAND} -E copy "${VORTALUNE_PANEL_MONO_SOURCE}" "${VORTALUNE_FONT_DIR}/PanelMono.ttf"
    COMMAND ${CMAKE_COMMAND} -E copy "${VORTALUNE_GUIDE_SCRIPT_SOURCE}" "${VORTALUNE_FONT_DIR}/GuideScript.otf"
    DEPENDS "${VORTALUNE_PANEL_SANS_SOURCE}" "${VORTALUNE_PANEL_BOLD_SOURCE}" "${VORTALUNE_PANEL_MONO_SOURCE}"
            "${VORTALUNE_GUIDE_SCRIPT_SOURCE}"
    COMMENT "Copying the panel and guide fonts")

add_custom_command(
    OUTPUT "${VORTALUNE_FONT_DIR}/GuideKai.ttf"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${VORTALUNE_FONT_DIR}"
    COMMAND ${Python3_EXECUTABLE} "${CMAKE_SOURCE_DIR}/tools/collect-panel-text.py"
            "${VORTALUNE_FONT_DIR}/guide-characters.txt" ${VORTALUNE_EDITOR_TEXT_SOURCES}
    COMMAND ${VORTALUNE_PYFTSUBSET} "${VORTALUNE_GUIDE_KAI_SOURCE}"
            "--text-file=${VORTALUNE_FONT_DIR}/guide-characters.txt"
            "--output-file=${VORTALUNE_FONT_DIR}/GuideKai.ttf"
            --layout-features=* --notdef-outline --name-IDs=* --no-hinting
    DEPENDS "${VORTALUNE_GUIDE_KAI_SOURCE}" "${CMAKE_SOURCE_DIR}/tools/collect-panel-text.py" ${VORTALUNE_EDITOR_TEXT_SOURCES}
    COMMENT "Cutting the Kai face down to the editor's characters")

# juce_add_binary_data wants its files to exist when the project is configured:
# make them once now; the commands above remake them when their inputs change.
file(MAKE_DIRECTORY "${VORTALUNE_FONT_DIR}")
foreach(pair "PanelSans.ttf|${VORTALUNE_PANEL_SANS_SOURCE}" "PanelBold.ttf|${VORTALUNE_PANEL_BOLD_SOURCE}"
             "PanelMono.ttf|${VORTALUNE_PANEL_MONO_SOURCE}"
             "GuideScript.otf|${VORTALUNE_GUIDE_SCRIPT_SOURCE}")
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 name)
    list(GET pair 1 source)
    if(NOT EXISTS "${VORTALUNE_FONT_DIR}/${name}")
        file(COPY_FILE "${source}" "${VORTALUNE_FONT_DIR}/${name}")
    endif()
endforeach()
if(NOT EXISTS "${VORTALUNE_FONT_DIR}/GuideKai.ttf")
    execute_process(
        COMMAND ${Python3_EXECUTABLE} "${CMAKE_SOURCE_DIR}/tools/collect-panel-text.py"
                "${VORTALUNE_FONT_DIR}/guide-characters.txt" ${VORTALUNE_EDITOR_TEXT_SOURCES}
        COMMAND_ERROR_IS_FATAL ANY)
    execute_process(
        COMMAND ${VORTALUNE_PYFTSUBSET} "${VORTALUNE_GUIDE_KAI_SOURCE}"
                "--text-file=${VORTALUNE_FONT_DIR}/guide-characters.txt"
                "--output-file=${VORTALUNE_FONT_DIR}/GuideKai.ttf"
                --layout-features=* --notdef-outline --name-IDs=* --no-hinting
        COMMAND_ERROR_IS_FATAL ANY)
endif()

set(VORTALUNE_FONT_FILES
    "${VORTALUNE_FONT_DIR}/PanelSans.ttf"
    "${VORTALUNE_FONT_DIR}/PanelBold.ttf"
    "${VORTALUNE_FONT_DIR}/PanelMono.ttf"
    "${VORTALUNE_FONT_DIR}/GuideScript.otf"
    "${VORTALUNE_FONT_DIR}/GuideKai.ttf")

juce_add_binary_data(VortaluneResources
    HEADER_NAME BinaryData.h
    NAMESPACE BinaryData
    SOURCES ${VORTALUNE_RESOURCE_FILES} ${VORTALUNE_FONT_FILES})
set_target_properties(VortaluneResources PROPERTIES POSITION_INDEPENDENT_CODE ON)

# The binary data is rewritten only when what it depends on changes, and JUCE makes
# it depend on the list of files alone. Depending on the files themselves also runs
# the font commands above (which nothing else asks for), so the Kai subset follows
# the text of source/editor instead of keeping the characters of the first configure.
add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/juce_binarydata_VortaluneResources/JuceLibraryCode/BinaryData1.cpp"
    APPEND DEPENDS ${VORTALUNE_RESOURCE_FILES} ${VORTALUNE_FONT_FILES})
set(VORTALUNE_HAS_RESOURCES 1)
