# Everything comes from Debian's packages; nothing is downloaded at build time.

find_package(JUCE 7.0.5 EXACT CONFIG REQUIRED)
find_package(nlohmann_json 3 CONFIG REQUIRED)
find_package(PkgConfig REQUIRED)

# Debian strips JUCE's bundled codecs and image libraries: use the system ones.
pkg_check_modules(VREX_SYSTEM_LIBS REQUIRED IMPORTED_TARGET
    flac vorbis vorbisenc vorbisfile ogg libpng libjpeg zlib libcurl)

add_library(vrex_system_libs INTERFACE)
target_link_libraries(vrex_system_libs INTERFACE PkgConfig::VREX_SYSTEM_LIBS)
target_compile_definitions(vrex_system_libs INTERFACE
    JUCE_INCLUDE_FLAC_CODE=0
    JUCE_INCLUDE_OGGVORBIS_CODE=0
    JUCE_INCLUDE_PNGLIB_CODE=0
    JUCE_INCLUDE_JPEGLIB_CODE=0
    JUCE_INCLUDE_ZLIB_CODE=0)

# Settings of the JUCE modules common to the plug-in and the hosting library.
add_library(vrex_juce_settings INTERFACE)
target_compile_definitions(vrex_juce_settings INTERFACE
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=1
    JUCE_USE_FLAC=1
    JUCE_USE_OGGVORBIS=1
    JUCE_USE_MP3AUDIOFORMAT=1
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_STRICT_REFCOUNTEDPOINTER=1)
target_link_libraries(vrex_juce_settings INTERFACE vrex_system_libs)

# JUCE's VST2 client compiles against Debian's clean-room VST2 header (fst) through a
# generated folder laid out as the client expects.
set(VREX_VST2_SHIM_DIR "${CMAKE_BINARY_DIR}/vst2-interface")
file(MAKE_DIRECTORY "${VREX_VST2_SHIM_DIR}/pluginterfaces/vst2.x")
# The folder holds a copy of fst's headers without their "#warning document origin of ..." lines:
# GCC 12 prints a #warning even from a system header and whatever a diagnostic pragma says, so the
# copies are found first, by the client and by the tests' own VST2 host alike.
find_path(VREX_FST_INCLUDE_DIR pluginterfaces/fst/fst.h REQUIRED)
file(GLOB vrex_fst_headers "${VREX_FST_INCLUDE_DIR}/pluginterfaces/fst/*.h")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${vrex_fst_headers})
foreach(header IN LISTS vrex_fst_headers)
    get_filename_component(name "${header}" NAME)
    file(READ "${header}" text)
    string(REGEX REPLACE "\n#[ \t]*warning[^\n]*" "" text "${text}")
    if(text MATCHES "#[ \t]*warning")
        message(FATAL_ERROR "${header} has a #warning this build cannot take out")
    endif()
    set(copy "${VREX_VST2_SHIM_DIR}/pluginterfaces/fst/${name}")
    set(copied "")
    if(EXISTS "${copy}")
        file(READ "${copy}" copied)
    endif()
    if(NOT "${copied}" STREQUAL "${text}")
        file(WRITE "${copy}" "${text}")
    endif()
endforeach()
file(WRITE "${VREX_VST2_SHIM_DIR}/pluginterfaces/vst2.x/aeffect.h"
    "#pragma once\n#include <pluginterfaces/fst/aeffect.h>\n")
file(WRITE "${VREX_VST2_SHIM_DIR}/pluginterfaces/vst2.x/aeffectx.h"
    "#pragma once\n#include <pluginterfaces/fst/aeffectx.h>\n")
juce_set_vst2_sdk_path("${VREX_VST2_SHIM_DIR}")

find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

# JUCE's own module sources are not held to the undefined-behaviour checks of a sanitizer build:
# JUCE 7.0.5's GIF reader, which decodes the X11 dragging-hand cursor, indexes below its code table.
# The product's sources keep every check.
if(VREX_SANITIZE)
    file(GLOB vrex_juce_module_sources "${JUCE_MODULES_DIR}/*/*.cpp")
    set_source_files_properties(${vrex_juce_module_sources} PROPERTIES COMPILE_OPTIONS "-fno-sanitize=bounds")
endif()

# Sanitizer builds carry line tables and function names only (-g1): every report still names the
# file and line of each frame, the compile takes a fifth less time and the binaries a third less
# room. Debug with variables in a build without sanitizers. JUCE's recommended flags would add a
# full -g after ours, so their debug level is set here.
if(VREX_SANITIZE OR VREX_TSAN)
    set_property(TARGET juce_recommended_config_flags PROPERTY INTERFACE_COMPILE_OPTIONS
        "$<$<CONFIG:Debug>:-g1;-O0>" "$<$<CONFIG:Release>:-O3>")
    add_compile_options(-g1)
endif()
