# Run after a test binary is linked (see TestSuites.cmake): lists the binary's tests and writes one
# ctest test per suite, running exactly the suite's listed tests.
# Inputs: binary, emulator (may be empty), filter (a --gtest_filter, may be empty), label, suffix,
# output.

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

# One entry per line; a parameter's printed value may hold list separators, and it is not needed.
string(REGEX REPLACE "[ ]*#[^\n]*" "" listing "${listing}")
string(REPLACE ";" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")

set(suites "")
set(suite "")
foreach(line IN LISTS lines)
    if(line MATCHES "^  (.+)$")
        if(suite STREQUAL "")
            continue()
        endif()
        list(APPEND "tests_${suite}" "${suite}.${CMAKE_MATCH_1}")
    elseif(line MATCHES "^([^ ].*)\\.$")
        set(suite "${CMAKE_MATCH_1}")
        list(APPEND suites "${suite}")
    endif()
endforeach()

set(emulatorArguments "")
foreach(word IN LISTS emulator)
    string(APPEND emulatorArguments " [==[${word}]==]")
endforeach()

set(content "")
foreach(suite IN LISTS suites)
    list(LENGTH "tests_${suite}" count)
    list(JOIN "tests_${suite}" ":" selected)
    # Room for every test's own five minutes would hide a hang for hours; a suite gets five
    # minutes plus half a minute a test.
    math(EXPR timeout "300 + 30 * ${count}")
    set(name "${suite}${suffix}")
    string(APPEND content
        "add_test([==[${name}]==]${emulatorArguments} [==[${binary}]==] [==[--gtest_filter=${selected}]==])\n"
        "set_tests_properties([==[${name}]==] PROPERTIES LABELS [==[${label}]==] TIMEOUT ${timeout})\n")
endforeach()

file(WRITE "${output}" "${content}")
