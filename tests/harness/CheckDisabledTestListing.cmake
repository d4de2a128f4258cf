# Checks that the test listing (cmake/TestSuitesAddTests.cmake) lets nothing disabled pass unseen,
# on the fixture's disabled test and disabled suite (tests/harness/DisabledFixture.cpp): given a
# reason for each, both stand in ctest as disabled entries whose names hold the reasons, beside the
# entry of the tests that run; given none, the listing fails, names both and leaves no entries.
# Inputs: binary (the fixture), runner, listingScript, ctest, workFolder.

cmake_minimum_required(VERSION 3.22)

set(reasons "${workFolder}/DisabledTests.txt")
set(entries "${workFolder}/entries.cmake")
file(REMOVE_RECURSE "${workFolder}")
file(WRITE "${workFolder}/CTestTestfile.cmake" "include([==[${entries}]==])\n")

include("${CMAKE_CURRENT_LIST_DIR}/FixtureListing.cmake")

# Lists the fixture's tests with the given reasons; the listing's status and messages go to the
# named variables.
function(list_fixture reasonLines resultVariable messageVariable)
    file(WRITE "${reasons}" "# The fixture's reasons\n${reasonLines}")
    list_fixture_tests("-EndsTheProcessEarly.*:SkipsWithAReason.*" "${reasons}" "${entries}" "${workFolder}/reports" result output)
    set(${resultVariable} "${result}" PARENT_SCOPE)
    set(${messageVariable} "${output}" PARENT_SCOPE)
endfunction()

# Each entry as ctest reads it, one a line: its name, the tests it selects and whether it is
# disabled.
function(describe_entries descriptionVariable)
    execute_process(COMMAND "${ctest}" --test-dir "${workFolder}" --show-only=json-v1
                    OUTPUT_VARIABLE json
                    COMMAND_ERROR_IS_FATAL ANY)
    string(JSON count LENGTH "${json}" tests)
    math(EXPR last "${count} - 1")
    set(description "")

    foreach(index RANGE ${last})
        string(JSON name GET "${json}" tests ${index} name)
        # The runner's command line: the runner, the report, the selected tests.
        string(JSON selected GET "${json}" tests ${index} command 2)
        set(disabled OFF)
        string(JSON propertyCount LENGTH "${json}" tests ${index} properties)
        math(EXPR lastProperty "${propertyCount} - 1")

        foreach(property RANGE ${lastProperty})
            string(JSON propertyName GET "${json}" tests ${index} properties ${property} name)
            if(propertyName STREQUAL "DISABLED")
                string(JSON disabled GET "${json}" tests ${index} properties ${property} value)
            endif()
        endforeach()

        string(APPEND description "${name} | ${selected} | disabled ${disabled}\n")
    endforeach()

    set(${descriptionVariable} "${description}" PARENT_SCOPE)
endfunction()

list_fixture("PartlyDisabled.DISABLED_IsKept: kept to show a disabled test\nDISABLED_WhollyDisabled: kept to show a disabled suite\n"
             result message)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "The listing with a reason for each disabled test failed:\n${message}")
endif()

describe_entries(description)
set(expected
    "PartlyDisabled | PartlyDisabled.Runs | disabled OFF\n"
    "PartlyDisabled.DISABLED_IsKept (disabled: kept to show a disabled test) | PartlyDisabled.DISABLED_IsKept | disabled ON\n"
    "DISABLED_WhollyDisabled (disabled: kept to show a disabled suite) | DISABLED_WhollyDisabled.IsKept:DISABLED_WhollyDisabled.IsKeptToo | disabled ON\n")
string(CONCAT expected ${expected})
if(NOT description STREQUAL expected)
    message(FATAL_ERROR "With a reason for each disabled test, ctest reads the entries\n${description}"
                        "in place of\n${expected}")
endif()

list_fixture("" result message)
# CMake rewraps an error message's text, but leaves its indented lines, the names, as they are.
if(result EQUAL 0 OR NOT message MATCHES "\n +PartlyDisabled[.]DISABLED_IsKept\n +DISABLED_WhollyDisabled\n")
    message(FATAL_ERROR "Without a reason, the listing must fail and name both disabled tests. "
                        "It ended with ${result} and said:\n${message}")
endif()
if(EXISTS "${entries}")
    message(FATAL_ERROR "A listing that failed left the entries of the one before it")
endif()

message(STATUS "Each disabled test of the fixture is named with its reason, or stops the listing")
