# Everything under resources/ (but its notes) is compiled into BinaryData.
file(GLOB VORTALUNE_RESOURCE_FILES CONFIGURE_DEPENDS
    "${CMAKE_SOURCE_DIR}/resources/*.ogg"
    "${CMAKE_SOURCE_DIR}/resources/*.png"
    "${CMAKE_SOURCE_DIR}/resources/*.ttf"
    "${CMAKE_SOURCE_DIR}/resources/*.obrk")

if(VORTALUNE_RESOURCE_FILES)
    juce_add_binary_data(VortaluneResources
        HEADER_NAME BinaryData.h
        NAMESPACE BinaryData
        SOURCES ${VORTALUNE_RESOURCE_FILES})
    set_target_properties(VortaluneResources PROPERTIES POSITION_INDEPENDENT_CODE ON)
    set(VORTALUNE_HAS_RESOURCES 1)
else()
    set(VORTALUNE_HAS_RESOURCES 0)
endif()
