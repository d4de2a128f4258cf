# Shared by the harness checks: lists tests of the fixture binary through the test listing script,
# as a test binary's build does. Reads binary, runner and listingScript from the caller.

# list_fixture_tests(<filter> <disabled list> <entries file> <report folder> <result variable> <message variable>)
function(list_fixture_tests filter disabledList entries reportFolder resultVariable messageVariable)
    execute_process(COMMAND "${CMAKE_COMMAND}"
                            -D "binary=${binary}" -D "emulator=" -D "runner=${runner}"
                            -D "reportFolder=${reportFolder}" -D "filter=${filter}"
                            -D "label=unit" -D "suffix=" -D "onePerTest=OFF" -D "properties="
                            -D "disabledList=${disabledList}" -D "output=${entries}"
                            -P "${listingScript}"
                    RESULT_VARIABLE result
                    OUTPUT_VARIABLE output
                    ERROR_VARIABLE output)
    set(${resultVariable} "${result}" PARENT_SCOPE)
    set(${messageVariable} "${output}" PARENT_SCOPE)
endfunction()
