# Compiler warnings. The project's own code compiles with JUCE's recommended warnings, and any warning
# in it fails the build (-DVREX_WARNINGS_AS_ERRORS=OFF turns that off for a compiler that warns about
# more than the one this project is built with), so a new one cannot hide in the build output. JUCE's
# code is not ours to mend and prints nothing: its headers are system headers wherever they are
# included, and its module sources compile without warnings.

option(VREX_WARNINGS_AS_ERRORS "Fail the build on any compiler warning in the project's own code" ON)

# Linked by every target of ours; those that do not use JUCE keep their own warning flags.
add_library(vrex_warnings_as_errors INTERFACE)
if(VREX_WARNINGS_AS_ERRORS)
    target_compile_options(vrex_warnings_as_errors INTERFACE -Werror)
endif()

# The warnings of every target of ours that uses JUCE.
add_library(vrex_warnings INTERFACE)
target_link_libraries(vrex_warnings INTERFACE juce::juce_recommended_warning_flags vrex_warnings_as_errors)

# vrex_forward_include_directories(<interface target> <target>)
# Hands <target>'s include folders to everything that links <interface target>; all but the
# project's own (those in the source tree outside the build folder) as system folders: JUCE's
# modules, the code JUCE generates and other libraries.
function(vrex_forward_include_directories interface_target target)
    string(REGEX REPLACE "([][+.*?()^$|\\\\])" "\\\\\\1" source_folder "${CMAKE_SOURCE_DIR}/")
    string(REGEX REPLACE "([][+.*?()^$|\\\\])" "\\\\\\1" build_folder "${CMAKE_BINARY_DIR}/")

    set(folders "$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>")
    target_include_directories(${interface_target} INTERFACE "${folders}")
    target_include_directories(${interface_target} SYSTEM INTERFACE
        "$<FILTER:${folders},EXCLUDE,^${source_folder}>" "$<FILTER:${folders},INCLUDE,^${build_folder}>")
endfunction()

# vrex_compile_juce_as_system_code(): once every target exists (the patched module copies included),
# the include folders of JUCE's targets become system folders and their module sources compile
# without warnings.
function(vrex_compile_juce_as_system_code)
    get_property(targets DIRECTORY "${CMAKE_SOURCE_DIR}" PROPERTY BUILDSYSTEM_TARGETS)
    list(FILTER targets INCLUDE REGEX "^juce_")
    set(juce_sources "")

    foreach(target IN LISTS targets)
        get_target_property(folders ${target} INTERFACE_INCLUDE_DIRECTORIES)
        if(folders)
            set_property(TARGET ${target} APPEND PROPERTY INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${folders})
        endif()

        get_target_property(sources ${target} INTERFACE_SOURCES)
        if(sources)
            list(APPEND juce_sources ${sources})
        endif()
    endforeach()

    list(REMOVE_DUPLICATES juce_sources)
    set_property(SOURCE ${juce_sources} APPEND PROPERTY COMPILE_OPTIONS -w)
endfunction()
