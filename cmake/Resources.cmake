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
    BYPRODUCTS "${VORTALUNE_FONT_DIR}/guide-characters.txt"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${VORTALUNE_FONT_DIR}"
    COMMAND ${Python3_EXECUTABLE} "${CMAKE_SOURCE_DIR}/tools/collect-panel-text.py"
            "${VORTALUNE_FONT_DIR}/guide-characters.txt" ${VORTALUNE_EDITOR_TEXT_SOURCES}
    COMMAND ${VORTALUNE_PYFTSUBSET} "${VORTALUNE_GUIDE_KAI_SOURCE}"
            "--text-file=${VORTALUNE_FONT_DIR}/guide-characters.txt"
            "--output-file=${VORTALUNE_FONT_DIR}/GuideKai.ttf"
            --layout-features=* --notdef-outline --name-IDs=* --no-hinting
    DEPENDS "${VORTALUNE_GUIDE_KAI_SOURCE}" "${CMAKE_SOURCE_DIR}/tools/collect-panel-text.py" ${VORTALUNE_EDITOR_TEXT_SOURCES}
    COMMENT "Cutting the Kai face down to the editor's characters")

set(VORTALUNE_FONT_FILES
    "${VORTALUNE_FONT_DIR}/PanelSans.ttf"
    "${VORTALUNE_FONT_DIR}/PanelBold.ttf"
    "${VORTALUNE_FONT_DIR}/PanelMono.ttf"
    "${VORTALUNE_FONT_DIR}/GuideScript.otf"
    "${VORTALUNE_FONT_DIR}/GuideKai.ttf")

# The binary data library, as JUCE's juce_add_binary_data makes it (juceaide writes
# BinaryData.h and one BinaryData<n>.cpp per file, in the order listed), declared so
# that a build with nothing changed does nothing with any generator. juceaide leaves
# a file alone when its text is the same, so the files are byproducts of a stamp the
# command touches: only the ones it rewrites are compiled again. Depending on the font
# files also runs the font commands above, so the Kai subset follows the text of
# source/editor. The list of files is rewritten only when it changes.
set(VORTALUNE_BINARY_DATA_INPUTS ${VORTALUNE_RESOURCE_FILES} ${VORTALUNE_FONT_FILES})
set(VORTALUNE_BINARY_DATA_WORK_DIR "${CMAKE_BINARY_DIR}/juce_binarydata_VortaluneResources")
set(VORTALUNE_BINARY_DATA_DIR "${VORTALUNE_BINARY_DATA_WORK_DIR}/JuceLibraryCode")
set(VORTALUNE_BINARY_DATA_STAMP "${VORTALUNE_BINARY_DATA_WORK_DIR}/BinaryData.stamp")
set(VORTALUNE_BINARY_DATA_LIST "${VORTALUNE_BINARY_DATA_DIR}/input_file_list")

set(VORTALUNE_BINARY_DATA_SOURCES "${VORTALUNE_BINARY_DATA_DIR}/BinaryData.h")
list(LENGTH VORTALUNE_BINARY_DATA_INPUTS binary_data_count)
foreach(index RANGE 1 ${binary_data_count})
    list(APPEND VORTALUNE_BINARY_DATA_SOURCES "${VORTALUNE_BINARY_DATA_DIR}/BinaryData${index}.cpp")
endforeach()

list(JOIN VORTALUNE_BINARY_DATA_INPUTS "\n" binary_data_lines)
file(MAKE_DIRECTORY "${VORTALUNE_BINARY_DATA_DIR}")
file(WRITE "${VORTALUNE_BINARY_DATA_WORK_DIR}/input_file_list.new" "${binary_data_lines}\n")
file(COPY_FILE "${VORTALUNE_BINARY_DATA_WORK_DIR}/input_file_list.new" "${VORTALUNE_BINARY_DATA_LIST}" ONLY_IF_DIFFERENT)

add_custom_command(
    OUTPUT "${VORTALUNE_BINARY_DATA_STAMP}"
    BYPRODUCTS ${VORTALUNE_BINARY_DATA_SOURCES}
    COMMAND juce::juceaide binarydata BinaryData BinaryData.h "${VORTALUNE_BINARY_DATA_DIR}" "${VORTALUNE_BINARY_DATA_LIST}"
    COMMAND ${CMAKE_COMMAND} -E touch "${VORTALUNE_BINARY_DATA_STAMP}"
    DEPENDS "${VORTALUNE_BINARY_DATA_LIST}" ${VORTALUNE_BINARY_DATA_INPUTS}
    COMMENT "Writing the binary data"
    VERBATIM)

add_library(VortaluneResources STATIC ${VORTALUNE_BINARY_DATA_SOURCES} "${VORTALUNE_BINARY_DATA_STAMP}")
target_include_directories(VortaluneResources INTERFACE "${VORTALUNE_BINARY_DATA_DIR}")
target_compile_features(VortaluneResources PRIVATE cxx_std_17)
target_compile_definitions(VortaluneResources INTERFACE JUCE_TARGET_HAS_BINARY_DATA=1)
set_target_properties(VortaluneResources PROPERTIES POSITION_INDEPENDENT_CODE ON)
set(VORTALUNE_HAS_RESOURCES 1)
