# vrex-render: a small offline host that renders audio through the built VST3 bundle.

if(NOT VREX_SANITIZE)
    add_executable(vrex-render "${CMAKE_SOURCE_DIR}/tools/render/VrexRender.cpp")
    target_link_libraries(vrex-render PRIVATE vrex_hosting)
    target_compile_definitions(vrex-render PRIVATE VREX_VST3_BUNDLE="${VREX_VST3_BUNDLE}")
    add_dependencies(vrex-render Vrex_VST3)
endif()
