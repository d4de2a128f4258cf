# Unit tests link the shared code; GUI tests (tests/ui) drive editor components on a virtual
# display and write their pictures into gui-artifacts; host tests load the built plug-in bundles
# as a host does.

enable_testing()

# The unit tests are two binaries. vrex_audio_tests holds the tests of what runs on the audio
# path (DSP, filters, engine, graph, modulation, processor, plug-in): they run in every build,
# the optimised one included, as that is the code that ships. vrex_tests holds the rest (tables,
# core, services, parameters, presets, texts, the layer rule): ./test.sh runs them in the
# sanitizer build only. Every test folder belongs to one of the two lists.
set(VREX_AUDIO_TEST_FOLDERS dsp filters engine graph modulation processor plugin)
set(VREX_SERVICE_TEST_FOLDERS architecture core services parameters presets tables texts)

file(GLOB VREX_TEST_FOLDERS LIST_DIRECTORIES true RELATIVE "${CMAKE_SOURCE_DIR}/tests" CONFIGURE_DEPENDS
    "${CMAKE_SOURCE_DIR}/tests/*")
foreach(folder IN LISTS VREX_TEST_FOLDERS)
    if(IS_DIRECTORY "${CMAKE_SOURCE_DIR}/tests/${folder}"
       AND NOT folder IN_LIST VREX_AUDIO_TEST_FOLDERS AND NOT folder IN_LIST VREX_SERVICE_TEST_FOLDERS
       AND NOT folder MATCHES "^(dsp_collection|harness|host|support|ui)$")
        message(FATAL_ERROR "tests/${folder} belongs to no test binary: add it to a list in cmake/Tests.cmake")
    endif()
endforeach()

# The test main and the fixtures with sources of their own, compiled once for both binaries.
add_library(vrex_test_support STATIC
    "${CMAKE_SOURCE_DIR}/tests/TestMain.cpp"
    "${CMAKE_SOURCE_DIR}/tests/support/AllocationCounter.cpp"
    "${CMAKE_SOURCE_DIR}/tests/support/ChildProcesses.cpp"
    "${CMAKE_SOURCE_DIR}/tests/support/LoopbackHttpServer.cpp")
target_include_directories(vrex_test_support PUBLIC "${CMAKE_SOURCE_DIR}/tests")
# The layer-rule test reads the include lines of the product sources.
target_compile_definitions(vrex_test_support PUBLIC VREX_SOURCE_DIR="${CMAKE_SOURCE_DIR}/src")
target_link_libraries(vrex_test_support PUBLIC vrex_shared_code GTest::gtest GTest::gmock)

# A test executable starts once per test. Linked position-dependent it has almost no dynamic
# relocations to apply at each start (with the sanitizers, over 100 MB of them otherwise).
function(vrex_link_test_executable target)
    target_link_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU,Clang>:-no-pie>)
endfunction()

# vrex_add_unit_tests(<target> <test folders...>)
function(vrex_add_unit_tests target)
    set(sources "")
    foreach(folder IN LISTS ARGN)
        file(GLOB_RECURSE folderSources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp")
        list(APPEND sources ${folderSources})
    endforeach()

    add_executable(${target} ${sources})
    vrex_unity_build_by_folder(${target} ${sources})
    vrex_link_test_executable(${target})
    target_link_libraries(${target} PRIVATE vrex_test_support)

    # Unit tests that run threads against each other (the audio thread against the message
    # thread, workers against listeners) carry the label `concurrency` in place of `unit` (a
    # suite's registered tests take one label only): ./test.sh --tsan runs them under
    # ThreadSanitizer.
    vrex_add_test_suites(${target} LABEL unit FILTER "-${VREX_CONCURRENCY_FILTER}")
    vrex_add_test_suites(${target} LABEL concurrency FILTER "${VREX_CONCURRENCY_FILTER}" NAME_SUFFIX " (concurrency)")
endfunction()

set(VREX_CONCURRENCY_TESTS
    "AudioThreadStress.*"
    "*RealTimeSafety.*"
    "AudioProcessorGraph.*Realtime*"
    "ZRKAudioGraphManagerState.RestoresFromAnotherThread*"
    "ZRKAudioGraphManager.AReturningNodeIsPreparedOffTheAudioThread*"
    "ZRKAudioGraphManager.AnOfflineBlockPlaysTheSequenceOfTheRebuild*"
    "ZRKProcessorBase.ANewOversamplingFactorIsPreparedOffTheAudioThread*"
    "ZRKProcessorBase.AFadeOutWaits*"
    "ZRKFrequencyAnalyzer.Concurrent*"
    "ZRKOscilloscope.Concurrent*"
    "ZRKDisplayFeeds.Concurrent*"
    "ZRKMorphFilterResponse.TheDisplayReadsWhileTheAudioThreadProcesses"
    "ZRKClickableWavetable.ThePhaseIsReadWhileTheAudioThreadMovesIt"
    "ZRKSafeListenerList.*"
    "ZRKParameter.*Worker*"
    "ZRKParameter.ValueChangesOffTheMessageThread*"
    "ZRKMessageManager.APostFromABackgroundThread*"
    "ZRKThreadPoolManager.*"
    "ZRKSettingsStress.*"
    "ZRKPresetTagCache.IsBuiltOnce*"
    "ZRKPresetTagCache.AnUpdateDuringABuild*"
    "ZRKPresetTagCache.AJobWaitingForAnotherBuild*"
    "ZRKPresetViewModel.TheTagViewOpenedBeforeTheTagJob*"
    "ZRKGlobalInfoWithoutAMessageManager.*"
    "ZRKBoundedMessageManagerLock.*"
    "ZRKPluginStateThreads.*"
    "VrexAudioProcessorHostThreads.*")
list(JOIN VREX_CONCURRENCY_TESTS ":" VREX_CONCURRENCY_FILTER)

vrex_add_unit_tests(vrex_audio_tests ${VREX_AUDIO_TEST_FOLDERS})
vrex_add_unit_tests(vrex_tests ${VREX_SERVICE_TEST_FOLDERS})

file(GLOB_RECURSE VREX_GUI_TEST_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/ui/*.cpp")
add_executable(vrex_gui_tests ${VREX_GUI_TEST_SOURCES} "${CMAKE_SOURCE_DIR}/tests/support/ChildProcesses.cpp")
vrex_unity_build_by_folder(vrex_gui_tests ${VREX_GUI_TEST_SOURCES})
vrex_link_test_executable(vrex_gui_tests)
target_include_directories(vrex_gui_tests PRIVATE "${CMAKE_SOURCE_DIR}/tests")
target_link_libraries(vrex_gui_tests PRIVATE vrex_shared_code GTest::gtest GTest::gmock ${CMAKE_DL_LIBS})
target_compile_definitions(vrex_gui_tests PRIVATE VREX_GUI_ARTIFACTS_DIR="${CMAKE_BINARY_DIR}/gui-artifacts")
# Each GUI test process runs on a display of its own, so its windows and pointer are its own and
# the suites run side by side.
set(VREX_OWN_DISPLAY "${CMAKE_SOURCE_DIR}/tools/with-own-display.sh")
set_target_properties(vrex_gui_tests PROPERTIES CROSSCOMPILING_EMULATOR "${VREX_OWN_DISPLAY}")
vrex_add_test_suites(vrex_gui_tests LABEL gui)

if(NOT VREX_SANITIZE AND NOT VREX_TSAN)
    file(GLOB_RECURSE VREX_HOST_TEST_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/host/*.cpp")
    add_executable(vrex_host_tests ${VREX_HOST_TEST_SOURCES} ${VREX_HOSTING_PRODUCT_READER_SOURCES}
        "${CMAKE_SOURCE_DIR}/tests/support/AllocationCounter.cpp"
        "${CMAKE_SOURCE_DIR}/tests/support/ChildProcesses.cpp"
        "${CMAKE_SOURCE_DIR}/tests/support/UnansweredDisplay.cpp")
    vrex_unity_build_by_folder(vrex_host_tests ${VREX_HOST_TEST_SOURCES})
    # Xlib's macros (None, Status, Bool...) stay out of the batches of the other host tests.
    set_source_files_properties("${CMAKE_SOURCE_DIR}/tests/host/EmbeddedWindowTest.cpp"
        PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    target_include_directories(vrex_host_tests PRIVATE "${CMAKE_SOURCE_DIR}/tests" "${CMAKE_SOURCE_DIR}/src")
    # The minimal VST2 host reads fst's headers from the generated folder, as the VST2 client does.
    target_include_directories(vrex_host_tests SYSTEM PRIVATE "${VREX_VST2_SHIM_DIR}")
    # The counting allocation functions are exported, so that a loaded plug-in's calls reach them.
    target_link_options(vrex_host_tests PRIVATE
        "LINKER:--export-dynamic-symbol=malloc,--export-dynamic-symbol=calloc,--export-dynamic-symbol=free"
        "LINKER:--export-dynamic-symbol=realloc,--export-dynamic-symbol=reallocarray"
        "LINKER:--export-dynamic-symbol=aligned_alloc,--export-dynamic-symbol=memalign"
        "LINKER:--export-dynamic-symbol=posix_memalign,--export-dynamic-symbol=valloc,--export-dynamic-symbol=pvalloc"
        "LINKER:--export-dynamic-symbol=_Znw*,--export-dynamic-symbol=_Zna*"
        "LINKER:--export-dynamic-symbol=_Zdl*,--export-dynamic-symbol=_Zda*")
    target_link_libraries(vrex_host_tests PRIVATE vrex_hosting GTest::gtest ${CMAKE_DL_LIBS})
    target_compile_definitions(vrex_host_tests PRIVATE
        VREX_VST3_BUNDLE="${VREX_VST3_BUNDLE}"
        VREX_VST2_LIBRARY="${VREX_VST2_LIBRARY}"
        VREX_RENDER_TOOL="$<TARGET_FILE:vrex-render>"
        VREX_STANDALONE_APP="$<TARGET_FILE:Vrex_Standalone>"
        VREX_OWN_DISPLAY="${VREX_OWN_DISPLAY}")
    # The render tool's and the standalone application's tests run the built program as a child process.
    add_dependencies(vrex_host_tests Vrex_VST3 Vrex_VST Vrex_Standalone vrex-render)
    # Each host test runs in a process and on a display of its own, large enough for the plug-in's
    # editor at window scale 2 (2200 x 1440), so tests that open the editor run side by side.
    set_target_properties(vrex_host_tests PROPERTIES CROSSCOMPILING_EMULATOR "${VREX_OWN_DISPLAY}")
    vrex_add_test_suites(vrex_host_tests LABEL host ONE_PROCESS_PER_TEST PROPERTIES ENVIRONMENT VREX_SCREEN=4000x3000)
endif()

# The proofs that the harness lets nothing pass unseen. A test process's own exit status does not
# pass its entry: the fixture's suite EndsTheProcessEarly ends its process with status 0 in its
# second test, and its entry passes only when the runner fails it for the tests it has no report
# of. Nothing disabled is silent: the check lists the fixture's disabled suite and test (left out
# of the fixture's own entries) with and without a reason for each. Nothing skipped is silent: the
# second check runs the fixture's suite with a skipped test and finds it named with its reason.
# The checks have no label, as the fixture's placeholder has none: a run filtered by label, in a
# build without the fixture, leaves them out.
add_executable(vrex_harness_fixture_tests
    "${CMAKE_SOURCE_DIR}/tests/harness/EndsTheProcessEarlyFixture.cpp"
    "${CMAKE_SOURCE_DIR}/tests/harness/DisabledFixture.cpp"
    "${CMAKE_SOURCE_DIR}/tests/harness/SkippedFixture.cpp")
vrex_link_test_executable(vrex_harness_fixture_tests)
target_link_libraries(vrex_harness_fixture_tests PRIVATE GTest::gtest_main vrex_warnings_as_errors)
vrex_add_test_suites(vrex_harness_fixture_tests LABEL unit FILTER "EndsTheProcessEarly.*" PROPERTIES PASS_REGULAR_EXPRESSION
    "FAILED: the process exited with status 0 and wrote no test report[.] Not reported: EndsTheProcessEarly[.]PassesFirst, EndsTheProcessEarly[.]ExitsWithStatusZero, EndsTheProcessEarly[.]IsNeverReached")
add_test(NAME TestListingNamesEveryDisabledTest
    COMMAND "${CMAKE_COMMAND}"
            -D "binary=$<TARGET_FILE:vrex_harness_fixture_tests>"
            -D "runner=$<TARGET_FILE:vrex_test_suite_runner>"
            -D "listingScript=${VREX_TEST_SUITES_SCRIPT}"
            -D "ctest=${CMAKE_CTEST_COMMAND}"
            -D "workFolder=${CMAKE_CURRENT_BINARY_DIR}/disabled-test-listing"
            -P "${CMAKE_SOURCE_DIR}/tests/harness/CheckDisabledTestListing.cmake")
add_test(NAME TestRunnerNamesEverySkippedTest
    COMMAND "${CMAKE_COMMAND}"
            -D "binary=$<TARGET_FILE:vrex_harness_fixture_tests>"
            -D "runner=$<TARGET_FILE:vrex_test_suite_runner>"
            -D "listingScript=${VREX_TEST_SUITES_SCRIPT}"
            -D "ctest=${CMAKE_CTEST_COMMAND}"
            -D "workFolder=${CMAKE_CURRENT_BINARY_DIR}/skipped-test-report"
            -P "${CMAKE_SOURCE_DIR}/tests/harness/CheckSkippedTestReport.cmake")
