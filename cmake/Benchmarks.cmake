# Each tools/bench/<name>.cpp is a benchmark program bench_<name>: run by hand, never by CTest.
find_package(benchmark REQUIRED)

file(GLOB VORTALUNE_BENCHMARK_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tools/bench/*.cpp")

foreach(source ${VORTALUNE_BENCHMARK_SOURCES})
    get_filename_component(name "${source}" NAME_WE)
    add_executable(bench_${name} "${source}")
    target_link_libraries(bench_${name} PRIVATE VORTALUNE benchmark::benchmark)
    target_include_directories(bench_${name} PRIVATE $<TARGET_PROPERTY:VORTALUNE,INCLUDE_DIRECTORIES>)
    target_compile_definitions(bench_${name} PRIVATE $<TARGET_PROPERTY:VORTALUNE,COMPILE_DEFINITIONS>)
endforeach()
