# JUCE's headers are most of what every product and test source compiles: each target compiles
# them once, as a precompiled header. JUCE's own module sources set up their module before they
# include it, so they compile without it.

set(VREX_PRECOMPILED_JUCE_HEADERS
    <juce_audio_processors/juce_audio_processors.h>
    <juce_audio_formats/juce_audio_formats.h>
    <juce_dsp/juce_dsp.h>
    <juce_gui_basics/juce_gui_basics.h>)

file(GLOB VREX_JUCE_MODULE_SOURCES "${JUCE_MODULES_DIR}/*/*.cpp")
set_source_files_properties(${VREX_JUCE_MODULE_SOURCES} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)

target_precompile_headers(Vrex PRIVATE ${VREX_PRECOMPILED_JUCE_HEADERS})
# The Release build compiles vrex_audio_tests without vrex_tests, so each has a header of its own.
foreach(unitTests vrex_tests vrex_audio_tests)
    target_precompile_headers(${unitTests} PRIVATE <gtest/gtest.h> <gmock/gmock.h> ${VREX_PRECOMPILED_JUCE_HEADERS})
endforeach()
target_precompile_headers(vrex_gui_tests PRIVATE <gtest/gtest.h> ${VREX_PRECOMPILED_JUCE_HEADERS})
