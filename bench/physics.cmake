add_executable(bench_physics ${CMAKE_CURRENT_LIST_DIR}/PhysicsBench.cpp)
target_link_libraries(bench_physics PRIVATE sky_engine benchmark::benchmark_main)
