# The DSP routine collection: a library of numeric and signal-processing routines built on the
# standard C++ library alone. It is compiled without contraction of multiply-adds and without
# fast-math, so both precisions round exactly as written, and it has its own test binary that
# needs neither JUCE nor the plug-in.

file(GLOB_RECURSE VREX_DSP_COLLECTION_SOURCES CONFIGURE_DEPENDS
    "${CMAKE_SOURCE_DIR}/src/dsp_collection/*.cpp" "${CMAKE_SOURCE_DIR}/src/dsp_collection/*.h")

set(VREX_DSP_COLLECTION_OPTIONS
    $<$<CXX_COMPILER_ID:GNU,Clang>:-ffp-contract=off -fno-fast-math -Wall -Wextra -Wshadow>)

add_library(vrex_dsp_collection STATIC ${VREX_DSP_COLLECTION_SOURCES})
vrex_unity_build_by_folder(vrex_dsp_collection ${VREX_DSP_COLLECTION_SOURCES})
target_include_directories(vrex_dsp_collection PUBLIC "${CMAKE_SOURCE_DIR}/src")
target_compile_options(vrex_dsp_collection PRIVATE ${VREX_DSP_COLLECTION_OPTIONS})
target_link_libraries(vrex_dsp_collection PRIVATE vrex_warnings_as_errors)
# Linked into the plug-in's shared objects, whose exports it must not add to.
set_target_properties(vrex_dsp_collection PROPERTIES
    POSITION_INDEPENDENT_CODE ON
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)

# Nothing in the plug-in calls the collection, yet every build carries it whole.
target_link_libraries(Vrex PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,vrex_dsp_collection>")

file(GLOB VREX_DSP_COLLECTION_TEST_SOURCES CONFIGURE_DEPENDS
    "${CMAKE_SOURCE_DIR}/tests/dsp_collection/*.cpp")
add_executable(vrex_dsp_collection_tests ${VREX_DSP_COLLECTION_TEST_SOURCES})
vrex_unity_build_by_folder(vrex_dsp_collection_tests ${VREX_DSP_COLLECTION_TEST_SOURCES})
vrex_link_test_executable(vrex_dsp_collection_tests)
target_include_directories(vrex_dsp_collection_tests PRIVATE "${CMAKE_SOURCE_DIR}/tests")
target_compile_options(vrex_dsp_collection_tests PRIVATE ${VREX_DSP_COLLECTION_OPTIONS})
target_link_libraries(vrex_dsp_collection_tests PRIVATE vrex_dsp_collection GTest::gtest_main vrex_warnings_as_errors)
vrex_add_test_suites(vrex_dsp_collection_tests LABEL unit)
