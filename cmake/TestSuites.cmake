# A sanitized test process costs close to a CPU-second before its first test (mapping the shadow
# memory, static initialisation, the leak check at exit), so one process per test would spend
# more on starting than on testing. vrex_add_test_suites registers one ctest test per GoogleTest
# suite instead: the suite's tests run in one process, in their declared order, and a failure names
# the test in the output. Run a single test with the binary's --gtest_filter.
#
# vrex_add_test_suites(<target> LABEL <label> [FILTER <gtest filter>] [NAME_SUFFIX <suffix>]
#                      [ONE_PROCESS_PER_TEST] [PROPERTIES <test property> <value>...])
# Only the tests the filter selects are registered. The list is taken from the built binary right
# after each link, as gtest_discover_tests does, and read strictly: output that is neither a suite
# nor a test, a suite without tests or a binary without tests fails the build. A binary not built
# stands as one failing placeholder without a label, so a run filtered by label leaves it out.
# ONE_PROCESS_PER_TEST registers each test as a ctest test of its own (named Suite.Test), for tests
# that need a fresh process; PROPERTIES are set on every registered test.
#
# Every entry runs through vrex_test_suite_runner (tests/harness/TestSuiteRunner.cpp), which passes
# it only when the process exits with status 0 and its GoogleTest report shows each registered test
# as passed or skipped: a test that ends the process early, even with status 0, fails the entry and
# the message names the tests that did not report. Nothing skipped passes unseen: an entry with a
# skipped test stands in ctest as skipped, and the runner names each skipped test with its reason,
# in the output and in a record that ./test.sh lists at its end.
#
# Nothing disabled passes unseen: every DISABLED_ suite or test is named, with the reason it is
# kept, in tests/DisabledTests.txt, and stands in ctest as an entry that is reported as disabled
# (its name holds the reason) in the summary of every run. One that the list gives no reason for
# fails the build.

set(VREX_TEST_SUITES_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/TestSuitesAddTests.cmake")
set(VREX_DISABLED_TESTS_LIST "${CMAKE_SOURCE_DIR}/tests/DisabledTests.txt")

# The runner starts the test process and reads its report, nothing more: it is built without the
# sanitizers, so its several hundred starts cost next to nothing beside the tests'.
add_executable(vrex_test_suite_runner "${CMAKE_SOURCE_DIR}/tests/harness/TestSuiteRunner.cpp")
set_property(TARGET vrex_test_suite_runner PROPERTY COMPILE_OPTIONS "")
set_property(TARGET vrex_test_suite_runner PROPERTY LINK_OPTIONS "")
target_include_directories(vrex_test_suite_runner PRIVATE "${CMAKE_SOURCE_DIR}/tests")
target_link_libraries(vrex_test_suite_runner PRIVATE nlohmann_json::nlohmann_json vrex_warnings_as_errors)

function(vrex_add_test_suites target)
    cmake_parse_arguments(arg "ONE_PROCESS_PER_TEST" "LABEL;FILTER;NAME_SUFFIX" "PROPERTIES" ${ARGN})

    set(listFile "${CMAKE_CURRENT_BINARY_DIR}/${target}_${arg_LABEL}_suites.cmake")
    set(includeFile "${CMAKE_CURRENT_BINARY_DIR}/${target}_${arg_LABEL}_include.cmake")

    add_dependencies(${target} vrex_test_suite_runner)
    # The listing below runs after each link, so a changed list of disabled tests relinks.
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${VREX_DISABLED_TESTS_LIST}")
    add_custom_command(TARGET ${target} POST_BUILD
        BYPRODUCTS "${listFile}"
        COMMAND "${CMAKE_COMMAND}"
                -D "binary=$<TARGET_FILE:${target}>"
                -D "emulator=$<TARGET_PROPERTY:${target},CROSSCOMPILING_EMULATOR>"
                -D "runner=$<TARGET_FILE:vrex_test_suite_runner>"
                -D "reportFolder=${CMAKE_CURRENT_BINARY_DIR}/test-reports/${target}_${arg_LABEL}"
                -D "filter=${arg_FILTER}"
                -D "label=${arg_LABEL}"
                -D "suffix=${arg_NAME_SUFFIX}"
                -D "onePerTest=${arg_ONE_PROCESS_PER_TEST}"
                -D "properties=${arg_PROPERTIES}"
                -D "disabledList=${VREX_DISABLED_TESTS_LIST}"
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
