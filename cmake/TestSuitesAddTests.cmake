# Run after a test binary is linked (see TestSuites.cmake): lists the binary's tests and writes one
# ctest test per suite (or per test), running exactly those tests through the runner. An entry
# whose tests passed but for some skipped ends with the runner's status 77, which ctest reports as
# skipped.
# A disabled suite, or a disabled test of a suite that is not, gets an entry of its own that ctest
# reports as disabled, its name holding the reason given in the list of disabled tests; one without
# a reason there stops the build.
# Inputs: binary, emulator (may be empty), runner, reportFolder, filter (a --gtest_filter, may be
# empty), label, suffix, onePerTest (true or false), properties (may be empty), disabledList (the
# list of disabled tests and their reasons), output.

cmake_minimum_required(VERSION 3.22)

# The entries of an earlier build must not outlive a listing that fails.
file(REMOVE "${output}")

set(listCommand ${emulator} "${binary}" --gtest_list_tests)
if(filter)
    list(APPEND listCommand "--gtest_filter=${filter}")
endif()

execute_process(COMMAND ${listCommand}
                OUTPUT_VARIABLE listing
                RESULT_VARIABLE result
                TIMEOUT 120)

if(NOT result EQUAL 0)
    message(FATAL_ERROR "Listing the tests of ${binary} failed (${result}):\n${listing}")
endif()

# gtest_main prints its banner first. A value or type parameter follows its test or suite on the
# same line as a comment, which may hold anything; the name before it is all that is needed.
string(REGEX REPLACE "^Running main\\(\\) from [^\n]*\n" "" names "${listing}")
string(REGEX REPLACE "  # (GetParam\\(\\)|TypeParam) = [^\n]*" "" names "${names}")

# What is left is read strictly: output the listing does not explain stops the build rather than
# becoming a test that runs nothing. A name holds letters, digits, '_' and '/' only, which also
# keeps every line one element of a CMake list.
if(names MATCHES "[^A-Za-z0-9_/. \n]")
    string(REGEX MATCH "[^\n]*[^A-Za-z0-9_/. \n][^\n]*" line "${names}")
    message(FATAL_ERROR "The test listing of ${binary} holds a line that is no suite or test name:\n"
                        "  ${line}\nThe whole listing:\n${listing}")
endif()
string(REGEX REPLACE "\n$" "" names "${names}")
string(REPLACE "\n" ";" lines "${names}")

# Disabled tests are listed but never run. What was disabled, a whole suite or one test, is named
# in the list of disabled tests with its reason, as "DISABLED_Suite: reason" or
# "Suite.DISABLED_Test: reason"; lines starting with '#' are comments.
set(disabled "(^|/)DISABLED_")
file(STRINGS "${disabledList}" reasonLines REGEX "^[^#]")
foreach(line IN LISTS reasonLines)
    # No ';' or bracket, which would split or end the entry's name in the test file written below.
    if(NOT line MATCHES "^([A-Za-z0-9_/.]+): ([^][;]+)$")
        message(FATAL_ERROR "${disabledList} holds a line that is no \"Name: reason\" (a reason without ';', '[' or ']'):\n"
                            "  '${line}'")
    endif()
    set(reason_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
endforeach()

set(suites "")
set(disabledItems "")
set(suite "")
foreach(line IN LISTS lines)
    if(line MATCHES "^([A-Za-z0-9_/]+)\\.$")
        set(suite "${CMAKE_MATCH_1}")
        if(suite IN_LIST suites)
            set(suite "")
        else()
            set(listed_${suite} 0)
            list(APPEND suites "${suite}")
        endif()
    elseif(line MATCHES "^  ([A-Za-z0-9_/]+)$" AND NOT suite STREQUAL "")
        set(test "${CMAKE_MATCH_1}")
        math(EXPR listed_${suite} "${listed_${suite}} + 1")
        if(suite MATCHES "${disabled}")
            set(item "${suite}")
        elseif(test MATCHES "${disabled}")
            set(item "${suite}.${test}")
        else()
            set(item "")
            list(APPEND tests_${suite} "${suite}.${test}")
        endif()
        if(NOT item STREQUAL "")
            if(NOT DEFINED disabledTests_${item})
                list(APPEND disabledItems "${item}")
            endif()
            list(APPEND disabledTests_${item} "${suite}.${test}")
        endif()
    else()
        set(suite "")
    endif()

    if(suite STREQUAL "")
        message(FATAL_ERROR "The test listing of ${binary} holds a line that is neither a suite (\"Name.\", "
                            "once) nor a test of one (\"  Name\"):\n  '${line}'\nThe whole listing:\n${listing}")
    endif()
endforeach()

set(entries "")
foreach(suite IN LISTS suites)
    if(listed_${suite} EQUAL 0)
        message(FATAL_ERROR "The test listing of ${binary} names a suite without tests: ${suite}\n"
                            "The whole listing:\n${listing}")
    endif()

    if(onePerTest)
        foreach(test IN LISTS tests_${suite})
            set(entry_${test} "${test}")
            list(APPEND entries "${test}")
        endforeach()
    elseif(DEFINED tests_${suite})
        set(entry_${suite} ${tests_${suite}})
        list(APPEND entries "${suite}")
    endif()
endforeach()

set(unexplained "")
foreach(item IN LISTS disabledItems)
    if(DEFINED reason_${item})
        set(entry_${item} ${disabledTests_${item}})
        set(nameOf_${item} "${item} (disabled: ${reason_${item}})")
        list(APPEND entries "${item}")
    else()
        string(APPEND unexplained "\n  ${item}")
    endif()
endforeach()

if(NOT unexplained STREQUAL "")
    message(FATAL_ERROR "${binary} has disabled tests that ${disabledList} gives no reason for:${unexplained}\n"
                        "Enable them, or add a line \"Name: reason\" for each.")
endif()

if(entries STREQUAL "")
    message(FATAL_ERROR "${binary} lists no test to run (filter: '${filter}'):\n${listing}")
endif()

set(prefix "")
foreach(word IN LISTS emulator)
    string(APPEND prefix " [==[${word}]==]")
endforeach()

set(extraProperties "")
foreach(word IN LISTS properties)
    string(APPEND extraProperties " [==[${word}]==]")
endforeach()

set(content "")
set(index 0)
foreach(entry IN LISTS entries)
    math(EXPR index "${index} + 1")
    list(LENGTH entry_${entry} count)
    list(JOIN entry_${entry} ":" selected)
    # Room for every test's own five minutes would hide a hang for hours; an entry gets five
    # minutes plus half a minute a test.
    math(EXPR timeout "300 + 30 * ${count}")
    set(name "${entry}${suffix}")
    set(disabledProperty "")
    if(DEFINED nameOf_${entry})
        set(name "${nameOf_${entry}}${suffix}")
        set(disabledProperty " DISABLED TRUE")
    endif()
    # A report of its own for each entry; the number keeps names that differ only in '/' apart.
    string(MAKE_C_IDENTIFIER "${entry}" reportName)
    set(report "${reportFolder}/${index}-${reportName}.json")
    string(APPEND content
        "add_test([==[${name}]==] [==[${runner}]==] [==[${report}]==] [==[${selected}]==] --${prefix} [==[${binary}]==])\n"
        "set_tests_properties([==[${name}]==] PROPERTIES LABELS [==[${label}]==] TIMEOUT ${timeout} SKIP_RETURN_CODE 77${disabledProperty}${extraProperties})\n")
endforeach()

file(WRITE "${output}" "${content}")
