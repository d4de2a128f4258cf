# Unit tests link the shared code; GUI tests (tests/ui) drive editor components on a display of
# their own (xvfb-run) and write their pictures into gui-artifacts; host tests load the built
# plug-in bundles as a host does.

enable_testing()

file(GLOB_RECURSE VREX_UNIT_TEST_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/*.cpp")
list(FILTER VREX_UNIT_TEST_SOURCES EXCLUDE REGEX "/tests/host/")
list(FILTER VREX_UNIT_TEST_SOURCES EXCLUDE REGEX "/tests/dsp_collection/")
list(FILTER VREX_UNIT_TEST_SOURCES EXCLUDE REGEX "/tests/ui/")

add_executable(vrex_tests ${VREX_UNIT_TEST_SOURCES})
target_include_directories(vrex_tests PRIVATE "${CMAKE_SOURCE_DIR}/tests")
# The layer-rule test reads the include lines of the product sources.
target_compile_definitions(vrex_tests PRIVATE VREX_SOURCE_DIR="${CMAKE_SOURCE_DIR}/src")
target_link_libraries(vrex_tests PRIVATE vrex_shared_code GTest::gtest GTest::gmock)

# Unit tests that run threads against each other (the audio thread against the message thread,
# workers against listeners) carry the label `concurrency` in place of `unit` (a discovered test
# takes one label only): ./test.sh --tsan runs them under ThreadSanitizer.
set(VREX_CONCURRENCY_TESTS
    "AudioThreadStress.*"
    "*RealTimeSafety.*"
    "AudioProcessorGraph.*Realtime*"
    "ZRKAudioGraphManagerState.RestoresFromAnotherThread*"
    "ZRKAudioGraphManager.AReturningNodeIsPreparedOffTheAudioThread*"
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
    "ZRKPresetTagCache.IsBuiltOnce*")
list(JOIN VREX_CONCURRENCY_TESTS ":" VREX_CONCURRENCY_FILTER)

# A hung test fails after the timeout instead of stalling the whole run.
gtest_discover_tests(vrex_tests TEST_FILTER "-${VREX_CONCURRENCY_FILTER}"
                     DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit TIMEOUT 300)
gtest_discover_tests(vrex_tests TEST_FILTER "${VREX_CONCURRENCY_FILTER}"
                     DISCOVERY_TIMEOUT 60 PROPERTIES LABELS concurrency TIMEOUT 300)


file(GLOB_RECURSE VREX_GUI_TEST_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/ui/*.cpp")
add_executable(vrex_gui_tests ${VREX_GUI_TEST_SOURCES})
target_include_directories(vrex_gui_tests PRIVATE "${CMAKE_SOURCE_DIR}/tests")
target_link_libraries(vrex_gui_tests PRIVATE vrex_shared_code GTest::gtest GTest::gmock ${CMAKE_DL_LIBS})
target_compile_definitions(vrex_gui_tests PRIVATE VREX_GUI_ARTIFACTS_DIR="${CMAKE_BINARY_DIR}/gui-artifacts")
# The GUI tests share one display and its pointer, so they run one at a time.
gtest_discover_tests(vrex_gui_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS gui TIMEOUT 300 RESOURCE_LOCK display)

if(NOT VREX_SANITIZE AND NOT VREX_TSAN)
    file(GLOB_RECURSE VREX_HOST_TEST_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/host/*.cpp")
    add_executable(vrex_host_tests ${VREX_HOST_TEST_SOURCES} "${CMAKE_SOURCE_DIR}/tests/support/AllocationCounter.cpp")
    target_include_directories(vrex_host_tests PRIVATE "${CMAKE_SOURCE_DIR}/tests")
    # The counting allocation functions are exported, so that a loaded plug-in's calls reach them.
    target_link_options(vrex_host_tests PRIVATE
        "LINKER:--export-dynamic-symbol=malloc,--export-dynamic-symbol=calloc"
        "LINKER:--export-dynamic-symbol=realloc,--export-dynamic-symbol=aligned_alloc"
        "LINKER:--export-dynamic-symbol=_Znw*,--export-dynamic-symbol=_Zna*"
        "LINKER:--export-dynamic-symbol=_Zdl*,--export-dynamic-symbol=_Zda*")
    target_link_libraries(vrex_host_tests PRIVATE vrex_hosting GTest::gtest ${CMAKE_DL_LIBS})
    target_compile_definitions(vrex_host_tests PRIVATE
        VREX_VST3_BUNDLE="${VREX_VST3_BUNDLE}"
        VREX_VST2_LIBRARY="${VREX_VST2_LIBRARY}"
        VREX_RENDER_TOOL="$<TARGET_FILE:vrex-render>")
    # The render tool's tests run the built tool as a child process.
    add_dependencies(vrex_host_tests Vrex_VST3 Vrex_VST vrex-render)
    # Tests that open the plug-in's editor share the display: two windows at one place would mix
    # their pictures, so those run one at a time.
    set(VREX_HOST_DISPLAY_TESTS "*Screenshot*:Vst3HostEditor.*")
    gtest_discover_tests(vrex_host_tests DISCOVERY_TIMEOUT 60 TEST_FILTER "-${VREX_HOST_DISPLAY_TESTS}"
        PROPERTIES LABELS host TIMEOUT 300)
    gtest_discover_tests(vrex_host_tests DISCOVERY_TIMEOUT 60 TEST_FILTER "${VREX_HOST_DISPLAY_TESTS}"
        PROPERTIES LABELS host TIMEOUT 300 RESOURCE_LOCK display)
endif()
