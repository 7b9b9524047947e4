add_executable(bench_flight ${CMAKE_CURRENT_LIST_DIR}/FlightBench.cpp)
target_link_libraries(bench_flight PRIVATE sky_scenes benchmark::benchmark_main)
