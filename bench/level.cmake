add_executable(bench_level ${CMAKE_CURRENT_LIST_DIR}/LevelBench.cpp)
target_link_libraries(bench_level PRIVATE sky_scenes benchmark::benchmark_main)
