# Checks that the runner lets nothing skipped pass unseen, on the fixture's suite with a passing and
# a skipped test (tests/harness/SkippedFixture.cpp): its entry stands in ctest as skipped, the run's
# output names the skipped test with its reason, and the entry's skip record holds it for the
# summary that ./test.sh prints.
# Inputs: binary (the fixture), runner, listingScript, ctest, workFolder.

cmake_minimum_required(VERSION 3.22)

set(entries "${workFolder}/entries.cmake")
set(reports "${workFolder}/reports")
file(REMOVE_RECURSE "${workFolder}")
file(WRITE "${workFolder}/CTestTestfile.cmake" "include([==[${entries}]==])\n")
file(WRITE "${workFolder}/DisabledTests.txt" "# none\n")

include("${CMAKE_CURRENT_LIST_DIR}/FixtureListing.cmake")
list_fixture_tests("SkipsWithAReason.*" "${workFolder}/DisabledTests.txt" "${entries}" "${reports}" result output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "Listing the fixture's tests failed:\n${output}")
endif()

execute_process(COMMAND "${ctest}" --test-dir "${workFolder}" --verbose
                RESULT_VARIABLE result
                OUTPUT_VARIABLE output
                ERROR_VARIABLE output)

set(problems "")
if(NOT result EQUAL 0)
    string(APPEND problems "\n  ctest failed on an entry whose tests passed or were skipped (${result})")
endif()
if(NOT output MATCHES "SkipsWithAReason [.]*[*]+Skipped")
    string(APPEND problems "\n  the entry is not reported as skipped")
endif()
if(NOT output MATCHES "The following tests did not run:[^\n]*\n[^\n]*SkipsWithAReason [(]Skipped[)]")
    string(APPEND problems "\n  the summary does not list the entry among those that did not run")
endif()
if(NOT output MATCHES "SKIPPED: SkipsWithAReason[.]IsSkipped: kept to show a skipped test")
    string(APPEND problems "\n  the run's output does not name the skipped test with its reason")
endif()

file(GLOB records "${reports}/*.skipped")
set(record "")
if(records)
    file(READ ${records} record)
endif()
if(NOT record STREQUAL "SkipsWithAReason.IsSkipped: kept to show a skipped test\n")
    string(APPEND problems "\n  the skip record reads '${record}'")
endif()

if(NOT problems STREQUAL "")
    message(FATAL_ERROR "The runner let a skipped test pass unseen:${problems}\nctest said:\n${output}")
endif()

message(STATUS "The skipped test of the fixture is named with its reason, and its entry is reported as skipped")
