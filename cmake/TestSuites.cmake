# A sanitized test process costs close to a CPU-second before its first test (mapping the shadow
# memory, static initialisation, the leak check at exit), so one process per test would spend
# more on starting than on testing. vrex_add_test_suites registers one ctest test per GoogleTest
# suite instead: the suite's tests run in one process, in their declared order, and a failure names
# the test in the output. Run a single test with the binary's --gtest_filter.
#
# vrex_add_test_suites(<target> LABEL <label> [FILTER <gtest filter>] [NAME_SUFFIX <suffix>])
# Only the tests the filter selects are registered. The list is taken from the built binary right
# after each link, as gtest_discover_tests does; a binary not built stands as one failing
# placeholder without a label, so a run filtered by label leaves it out.

set(VREX_TEST_SUITES_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/TestSuitesAddTests.cmake")

function(vrex_add_test_suites target)
    cmake_parse_arguments(arg "" "LABEL;FILTER;NAME_SUFFIX" "" ${ARGN})

    set(listFile "${CMAKE_CURRENT_BINARY_DIR}/${target}_${arg_LABEL}_suites.cmake")
    set(includeFile "${CMAKE_CURRENT_BINARY_DIR}/${target}_${arg_LABEL}_include.cmake")

    add_custom_command(TARGET ${target} POST_BUILD
        BYPRODUCTS "${listFile}"
        COMMAND "${CMAKE_COMMAND}"
                -D "binary=$<TARGET_FILE:${target}>"
                -D "emulator=$<TARGET_PROPERTY:${target},CROSSCOMPILING_EMULATOR>"
                -D "filter=${arg_FILTER}"
                -D "label=${arg_LABEL}"
                -D "suffix=${arg_NAME_SUFFIX}"
                -D "output=${listFile}"
                -P "${VREX_TEST_SUITES_SCRIPT}"
        VERBATIM)

    file(WRITE "${includeFile}"
        "if(EXISTS \"${listFile}\")\n"
        "    include(\"${listFile}\")\n"
        "else()\n"
        "    add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
        "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${includeFile}")
endfunction()
