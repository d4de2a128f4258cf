# Small fixes to JUCE's VST3 client, carried as patch files in cmake/patches and applied at build
# time to copies in the build folder; the installed JUCE modules stay untouched. The VST3 target
# compiles the client from the patched copy of its module and, through an include folder searched
# before the JUCE modules, sees the patched copy of the VST3 header it shares with JUCE's hosting.

find_program(VREX_PATCH_PROGRAM patch REQUIRED)

set(VREX_PATCHED_JUCE_DIR "${CMAKE_BINARY_DIR}/juce-patched")
set(VREX_JUCE_PATCHES
    "${CMAKE_SOURCE_DIR}/cmake/patches/juce_VST3Common-mapping-by-reference.patch"
    "${CMAKE_SOURCE_DIR}/cmake/patches/juce_VST3_Wrapper-private-section-size.patch")

get_target_property(vrex_juce_modules juce::juce_audio_plugin_client INTERFACE_JUCE_MODULE_PATH)
set(vrex_client_module "juce_audio_plugin_client")
set(vrex_client_source "${vrex_client_module}/juce_audio_plugin_client_VST3.cpp")
set(vrex_vst3_header "juce_audio_processors/format_types/juce_VST3Common.h")

set(vrex_apply_patches)
foreach(patch_file IN LISTS VREX_JUCE_PATCHES)
    list(APPEND vrex_apply_patches COMMAND "${VREX_PATCH_PROGRAM}" --batch --forward --fuzz=0
        --no-backup-if-mismatch --silent -p1 -d "${VREX_PATCHED_JUCE_DIR}" -i "${patch_file}")
endforeach()

file(GLOB_RECURSE vrex_client_module_files CONFIGURE_DEPENDS "${vrex_juce_modules}/${vrex_client_module}/*")

add_custom_command(
    OUTPUT "${VREX_PATCHED_JUCE_DIR}/${vrex_client_source}" "${VREX_PATCHED_JUCE_DIR}/${vrex_vst3_header}"
    COMMAND "${CMAKE_COMMAND}" -E rm -rf "${VREX_PATCHED_JUCE_DIR}"
    COMMAND "${CMAKE_COMMAND}" -E copy_directory "${vrex_juce_modules}/${vrex_client_module}"
            "${VREX_PATCHED_JUCE_DIR}/${vrex_client_module}"
    COMMAND "${CMAKE_COMMAND}" -E copy "${vrex_juce_modules}/${vrex_vst3_header}"
            "${VREX_PATCHED_JUCE_DIR}/${vrex_vst3_header}"
    ${vrex_apply_patches}
    DEPENDS ${VREX_JUCE_PATCHES} ${vrex_client_module_files} "${vrex_juce_modules}/${vrex_vst3_header}"
    COMMENT "Applying Vrex's patches to a copy of JUCE's VST3 client"
    VERBATIM)

# JUCE's interface target hands the VST3 client's source to the VST3 target; swap in the copy.
get_target_property(vrex_vst3_sources juce_audio_plugin_client_VST3 INTERFACE_SOURCES)
list(FIND vrex_vst3_sources "${vrex_juce_modules}/${vrex_client_source}" vrex_client_index)

if(vrex_client_index EQUAL -1)
    message(FATAL_ERROR "JUCE's VST3 client source is not where this JUCE version keeps it")
endif()

list(REMOVE_AT vrex_vst3_sources ${vrex_client_index})
list(INSERT vrex_vst3_sources ${vrex_client_index} "${VREX_PATCHED_JUCE_DIR}/${vrex_client_source}")
set_target_properties(juce_audio_plugin_client_VST3 PROPERTIES INTERFACE_SOURCES "${vrex_vst3_sources}")

target_include_directories(Vrex_VST3 BEFORE PRIVATE "${VREX_PATCHED_JUCE_DIR}")
