add_executable(bench_racing ${CMAKE_CURRENT_LIST_DIR}/RaceBench.cpp)
target_link_libraries(bench_racing PRIVATE sky_scenes benchmark::benchmark_main)
