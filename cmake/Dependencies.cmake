# Debian's JUCE 7 and the system codec and image libraries it expects us to link.
find_package(JUCE CONFIG REQUIRED)
find_package(PkgConfig REQUIRED)

pkg_check_modules(VORTALUNE_SYSTEM_LIBS REQUIRED IMPORTED_TARGET
    vorbisfile vorbisenc vorbis ogg flac libpng libjpeg zlib)

# Compile definitions shared by every target that compiles JUCE's modules.
set(VORTALUNE_JUCE_DEFINITIONS
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_USE_OGGVORBIS=1
    JUCE_USE_FLAC=1
    JUCE_INCLUDE_OGGVORBIS_CODE=0
    JUCE_INCLUDE_FLAC_CODE=0
    JUCE_INCLUDE_PNGLIB_CODE=0
    JUCE_INCLUDE_JPEGLIB_CODE=0
    JUCE_INCLUDE_ZLIB_CODE=0
    JUCE_MODAL_LOOPS_PERMITTED=1)
