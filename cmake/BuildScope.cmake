# The sanitizer build is there to run the tests: the tools no test runs (the soak
# runner, the keyboard-flight recorder) are left to the optimised build, which keeps
# them from rotting. The benchmarks are off in that preset already.
if(SKY_SANITIZE)
  foreach(tool autopilot_soak record_keyboard_flight)
    if(TARGET ${tool})
      set_target_properties(${tool} PROPERTIES EXCLUDE_FROM_ALL ON)
    endif()
  endforeach()
endif()
