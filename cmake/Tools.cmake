# vrex-render: a small offline host that renders audio through the built VST3 bundle, and takes
# screenshots of its editor (read back from the X display, hence libX11).

if(NOT VREX_SANITIZE)
    file(GLOB VREX_RENDER_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tools/render/*.cpp")
    # Files are written by the product's own checked writer, after its write-access check, and read
    # by its bounded readers; the tool hosts the plug-in rather than linking its library, so their
    # sources (which need only juce_core) are compiled in.
    list(APPEND VREX_RENDER_SOURCES ${VREX_HOSTING_PRODUCT_READER_SOURCES}
        "${CMAKE_SOURCE_DIR}/src/core/ZRKReplacedFile.cpp" "${CMAKE_SOURCE_DIR}/src/core/ZRKCheckedFileStream.cpp"
        "${CMAKE_SOURCE_DIR}/src/core/ZRKFileAccess.cpp")
    add_executable(vrex-render ${VREX_RENDER_SOURCES})
    target_include_directories(vrex-render PRIVATE "${CMAKE_SOURCE_DIR}/src")
    vrex_unity_build_by_folder(vrex-render ${VREX_RENDER_SOURCES})
    find_package(X11 REQUIRED)
    target_link_libraries(vrex-render PRIVATE vrex_hosting X11::X11)
    target_compile_definitions(vrex-render PRIVATE VREX_VST3_BUNDLE="${VREX_VST3_BUNDLE}")
    add_dependencies(vrex-render Vrex_VST3)
endif()
