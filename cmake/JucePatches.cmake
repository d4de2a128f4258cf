# Small fixes to JUCE, carried as patch files in cmake/patches and applied at build time to copies
# in the build folder; the installed JUCE modules stay untouched. A patched module source replaces
# the original in the JUCE interface target that hands it to its consumers; a patched header is
# found first through an include folder searched before the JUCE modules.

find_program(VREX_PATCH_PROGRAM patch REQUIRED)

get_target_property(vrex_juce_modules juce::juce_core INTERFACE_JUCE_MODULE_PATH)

# vrex_add_patched_juce_copy (<folder> FOLDERS <module folders...> FILES <module files...>
#                             PATCHES <patch files...> OUTPUTS <files the build reads...>)
# Copies module folders and single files into <folder> and applies the patches there; a patch that
# does not apply exactly fails the build, so a different JUCE source is never patched by guesswork.
function(vrex_add_patched_juce_copy folder)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;FILES;PATCHES;OUTPUTS")

    set(commands COMMAND "${CMAKE_COMMAND}" -E rm -rf "${folder}")
    set(dependencies ${arg_PATCHES})

    foreach(module_folder IN LISTS arg_FOLDERS)
        list(APPEND commands COMMAND "${CMAKE_COMMAND}" -E copy_directory
             "${vrex_juce_modules}/${module_folder}" "${folder}/${module_folder}")
        file(GLOB_RECURSE module_files CONFIGURE_DEPENDS "${vrex_juce_modules}/${module_folder}/*")
        list(APPEND dependencies ${module_files})
    endforeach()

    foreach(module_file IN LISTS arg_FILES)
        list(APPEND commands COMMAND "${CMAKE_COMMAND}" -E copy
             "${vrex_juce_modules}/${module_file}" "${folder}/${module_file}")
        list(APPEND dependencies "${vrex_juce_modules}/${module_file}")
    endforeach()

    foreach(patch_file IN LISTS arg_PATCHES)
        list(APPEND commands COMMAND "${VREX_PATCH_PROGRAM}" --batch --forward --fuzz=0
             --no-backup-if-mismatch --silent -p1 -d "${folder}" -i "${patch_file}")
    endforeach()

    list(TRANSFORM arg_OUTPUTS PREPEND "${folder}/")
    add_custom_command(OUTPUT ${arg_OUTPUTS} ${commands}
        DEPENDS ${dependencies}
        COMMENT "Applying Vrex's patches to a copy of JUCE in ${folder}"
        VERBATIM)
endfunction()

# vrex_use_patched_juce_source (<interface target> <module source> <patched copy>)
# The copy takes the original's place among the sources the JUCE interface target hands out. It
# compiles without the product's precompiled header, as JUCE's own module sources do.
function(vrex_use_patched_juce_source interface_target module_source patched_source)
    get_target_property(sources ${interface_target} INTERFACE_SOURCES)
    list(FIND sources "${vrex_juce_modules}/${module_source}" index)

    if(index EQUAL -1)
        message(FATAL_ERROR "${module_source} is not where this JUCE version keeps it")
    endif()

    list(REMOVE_AT sources ${index})
    list(INSERT sources ${index} "${patched_source}")
    set_target_properties(${interface_target} PROPERTIES INTERFACE_SOURCES "${sources}")
    set_source_files_properties("${patched_source}" PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# The plug-in clients, from one patched copy of the client module. Both open the X display only once
# their GUI needs one, so a host that only processes audio is tied to no X server. The VST3 client
# also takes each bus's channel mapping by reference, checks the size of its private section of a
# state before using it, and tells the host of the values a component state brought only after
# setComponentState has returned. The VST2 client keeps its per-thread flag for the host's own
# parameter changes without a heap block per thread, so a parameter change from a new audio
# thread allocates nothing.
set(vrex_patched_client_dir "${CMAKE_BINARY_DIR}/juce-patched")
set(vrex_vst3_client_source "juce_audio_plugin_client/juce_audio_plugin_client_VST3.cpp")
set(vrex_vst2_client_source "juce_audio_plugin_client/juce_audio_plugin_client_VST2.cpp")
vrex_add_patched_juce_copy("${vrex_patched_client_dir}"
    FOLDERS juce_audio_plugin_client
    FILES juce_audio_processors/format_types/juce_VST3Common.h
    PATCHES
        "${CMAKE_SOURCE_DIR}/cmake/patches/juce_VST3Common-mapping-by-reference.patch"
        "${CMAKE_SOURCE_DIR}/cmake/patches/juce_VST3_Wrapper-private-section-size.patch"
        "${CMAKE_SOURCE_DIR}/cmake/patches/juce_VST3_Wrapper-restart-after-set-component-state.patch"
        "${CMAKE_SOURCE_DIR}/cmake/patches/juce_LinuxMessageThread-display-on-first-use.patch"
        "${CMAKE_SOURCE_DIR}/cmake/patches/juce_VST_Wrapper-parameter-flag-without-allocation.patch"
    OUTPUTS "${vrex_vst3_client_source}" "${vrex_vst2_client_source}"
        juce_audio_processors/format_types/juce_VST3Common.h
        juce_audio_plugin_client/utility/juce_LinuxMessageThread.h)
# A client includes some of its module's headers relative to itself and some through the include
# path, so the copy's folder is searched first: every one of them then comes from the copy.
vrex_use_patched_juce_source(juce_audio_plugin_client_VST3 "${vrex_vst3_client_source}"
    "${vrex_patched_client_dir}/${vrex_vst3_client_source}")
vrex_use_patched_juce_source(juce_audio_plugin_client_VST "${vrex_vst2_client_source}"
    "${vrex_patched_client_dir}/${vrex_vst2_client_source}")
target_include_directories(Vrex_VST3 BEFORE PRIVATE "${vrex_patched_client_dir}")
target_include_directories(Vrex_VST BEFORE PRIVATE "${vrex_patched_client_dir}")

# The core module: a thread that is slow to stop is waited for, never killed; a stopping thread
# pool gives its threads time to end before it reports a slow one; a cancelled web stream ends
# within a short step.
set(vrex_patched_core_dir "${CMAKE_BINARY_DIR}/juce-patched-core")
vrex_add_patched_juce_copy("${vrex_patched_core_dir}"
    FOLDERS juce_core
    PATCHES
        "${CMAKE_SOURCE_DIR}/cmake/patches/juce_Thread-wait-instead-of-kill.patch"
        "${CMAKE_SOURCE_DIR}/cmake/patches/juce_ThreadPool-stop-timeout.patch"
        "${CMAKE_SOURCE_DIR}/cmake/patches/juce_curl_Network-prompt-cancel.patch"
    OUTPUTS juce_core/juce_core.cpp)
vrex_use_patched_juce_source(juce_core juce_core/juce_core.cpp "${vrex_patched_core_dir}/juce_core/juce_core.cpp")

# The events module: the check whether the calling thread holds the message manager reads the
# message thread's id under the lock it is written under, so a thread may ask it while a host-driven
# loop makes its own thread the message thread again.
set(vrex_patched_events_dir "${CMAKE_BINARY_DIR}/juce-patched-events")
vrex_add_patched_juce_copy("${vrex_patched_events_dir}"
    FOLDERS juce_events
    PATCHES
        "${CMAKE_SOURCE_DIR}/cmake/patches/juce_MessageManager-locked-thread-check-under-lock.patch"
    OUTPUTS juce_events/juce_events.cpp)
vrex_use_patched_juce_source(juce_events juce_events/juce_events.cpp "${vrex_patched_events_dir}/juce_events/juce_events.cpp")

# The GUI extras: a resize an embedded window reports is handed on to its component only while the
# component exists, so a host may close a plug-in's window straight after the plug-in resized it.
set(vrex_patched_gui_extra_dir "${CMAKE_BINARY_DIR}/juce-patched-gui-extra")
vrex_add_patched_juce_copy("${vrex_patched_gui_extra_dir}"
    FOLDERS juce_gui_extra
    PATCHES
        "${CMAKE_SOURCE_DIR}/cmake/patches/juce_linux_XEmbedComponent-resize-after-close.patch"
    OUTPUTS juce_gui_extra/juce_gui_extra.cpp)
vrex_use_patched_juce_source(juce_gui_extra juce_gui_extra/juce_gui_extra.cpp
    "${vrex_patched_gui_extra_dir}/juce_gui_extra/juce_gui_extra.cpp")

# The GUI basics: input events that painting moved into Xlib's own queue are dispatched after each
# display refresh, so a window that paints every frame still answers the pointer and the keys.
set(vrex_patched_gui_basics_dir "${CMAKE_BINARY_DIR}/juce-patched-gui-basics")
vrex_add_patched_juce_copy("${vrex_patched_gui_basics_dir}"
    FOLDERS juce_gui_basics
    PATCHES
        "${CMAKE_SOURCE_DIR}/cmake/patches/juce_linux_Windowing-events-left-in-xlib-queue.patch"
    OUTPUTS juce_gui_basics/juce_gui_basics.cpp)
vrex_use_patched_juce_source(juce_gui_basics juce_gui_basics/juce_gui_basics.cpp
    "${vrex_patched_gui_basics_dir}/juce_gui_basics/juce_gui_basics.cpp")
