# Run after a test binary is linked (see TestSuites.cmake): lists the binary's tests and writes one
# ctest test per suite (or per test), running exactly those tests through the runner.
# Inputs: binary, emulator (may be empty), runner, reportFolder, filter (a --gtest_filter, may be
# empty), label, suffix, onePerTest (true or false), properties (may be empty), output.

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

# Disabled tests are listed but never run, so no entry names them.
set(disabled "(^|/)DISABLED_")
set(suites "")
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
        if(NOT suite MATCHES "${disabled}" AND NOT test MATCHES "${disabled}")
            list(APPEND tests_${suite} "${suite}.${test}")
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
    # A report of its own for each entry; the number keeps names that differ only in '/' apart.
    string(MAKE_C_IDENTIFIER "${entry}" reportName)
    set(report "${reportFolder}/${index}-${reportName}.json")
    string(APPEND content
        "add_test([==[${name}]==] [==[${runner}]==] [==[${report}]==] [==[${selected}]==] --${prefix} [==[${binary}]==])\n"
        "set_tests_properties([==[${name}]==] PROPERTIES LABELS [==[${label}]==] TIMEOUT ${timeout}${extraProperties})\n")
endforeach()

file(WRITE "${output}" "${content}")
