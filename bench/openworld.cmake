add_executable(bench_openworld ${CMAKE_CURRENT_LIST_DIR}/OpenWorldBench.cpp)
target_link_libraries(bench_openworld PRIVATE sky_scenes benchmark::benchmark_main)
