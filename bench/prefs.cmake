add_executable(bench_prefs ${CMAKE_CURRENT_LIST_DIR}/PrefsBench.cpp)
target_link_libraries(bench_prefs PRIVATE sky_prefs benchmark::benchmark_main)
