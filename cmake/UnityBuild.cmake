# Unity builds: the sources of one folder compile a few at a time as one translation unit, so JUCE's
# headers, GoogleTest's and the templates they instantiate are compiled once per batch instead of
# once per file. Batches never span folders, so a name at file scope (in an anonymous namespace,
# or static) has to be unique within its folder only. -DVREX_UNITY_BUILD=OFF compiles every
# source on its own (quicker to rebuild after editing one file).

option(VREX_UNITY_BUILD "Compile the sources of each folder in batches" ON)

# Files per batch: large enough that the shared headers dominate no longer, small enough that two
# cores stay busy and an edit recompiles little.
set(VREX_UNITY_BATCH_SIZE 8)

# vrex_unity_build_by_folder(<target> <sources...>): batches the given .cpp files of <target>.
function(vrex_unity_build_by_folder target)
    if(NOT VREX_UNITY_BUILD)
        return()
    endif()

    set(sources ${ARGN})
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(SORT sources)

    set(folders "")
    foreach(source IN LISTS sources)
        get_filename_component(folder "${source}" DIRECTORY)
        list(APPEND folders "${folder}")
    endforeach()
    list(REMOVE_DUPLICATES folders)

    foreach(folder IN LISTS folders)
        set(members "")
        foreach(source IN LISTS sources)
            get_filename_component(sourceFolder "${source}" DIRECTORY)
            if(sourceFolder STREQUAL folder)
                list(APPEND members "${source}")
            endif()
        endforeach()
        list(LENGTH members count)
        # Even batches: ten files make two batches of five, not one of eight and one of two.
        math(EXPR batches "(${count} + ${VREX_UNITY_BATCH_SIZE} - 1) / ${VREX_UNITY_BATCH_SIZE}")
        file(RELATIVE_PATH name "${CMAKE_SOURCE_DIR}" "${folder}")
        string(MAKE_C_IDENTIFIER "${name}" name)

        set(index 0)
        foreach(source IN LISTS members)
            math(EXPR batch "${index} * ${batches} / ${count}")
            set_property(SOURCE "${source}" PROPERTY UNITY_GROUP "${name}_${batch}")
            math(EXPR index "${index} + 1")
        endforeach()
    endforeach()

    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()
