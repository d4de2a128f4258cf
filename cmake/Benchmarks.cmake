# Release-only benchmarks of the shared code.

if(NOT VREX_SANITIZE)
    file(GLOB VREX_BENCH_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/bench/*.cpp")
    add_executable(vrex_benchmarks ${VREX_BENCH_SOURCES})
    vrex_unity_build_by_folder(vrex_benchmarks ${VREX_BENCH_SOURCES})
    target_include_directories(vrex_benchmarks PRIVATE "${CMAKE_SOURCE_DIR}/tests") # shared test fixtures
    target_link_libraries(vrex_benchmarks PRIVATE vrex_shared_code benchmark::benchmark)
endif()
