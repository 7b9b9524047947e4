# Precompiled headers: the standard library, glm and the engine's core headers are
# parsed once per build instead of once per source file, and GoogleTest once more for
# the test executables. Two small host targets compile them; every other target reuses
# their result (REUSE_FROM), so they are compiled twice a build, not in every file.
#
# Applied by sky_precompile_all() at the end of the top-level list to every library
# and executable of the tree that builds on the engine: a new target gets it without a
# line of its own. A target opts out with set_target_properties(T PROPERTIES SKY_NO_PCH ON).
#
# g++ only (the fuzz preset's clang checks macros stricter and builds few files).
# -DSKY_PCH=OFF builds without, which shows a source file that lacks an include.
#
# g++ 12 forgets the warning pragmas of headers it reads from a PCH (fixed in 13), and
# libstdc++ 12 silences three false -O2 warnings of std::string (char_traits.h) that
# way. So in an optimised build the tests take the whole PCH with those three off,
# and the game's own libraries keep every warning with a smaller one that holds
# nothing of char_traits.h (-DSKY_PCH_OPTIMISED_LIBS=ON gives them the whole PCH and
# loses the three). A build without optimisation (the sanitizer preset) never raises
# them: there everything takes the whole PCH. A lost pragma can only add a warning,
# never hide one, so -Werror shows a header that must leave the smaller list.

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  option(SKY_PCH "Precompile the common headers" ON)
else()
  set(SKY_PCH OFF)
endif()
option(SKY_PCH_OPTIMISED_LIBS "The whole PCH for the libraries of an optimised g++ 12 build, less three warnings" OFF)

# Only headers that rarely change: an edit of one rebuilds the whole tree.
# clang-format off
set(SKY_PCH_HEADERS
  <algorithm> <array> <chrono> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem>
  <fstream> <functional> <map> <memory> <optional> <set> <sstream> <string> <string_view>
  <unordered_map> <unordered_set> <utility> <variant> <vector>
  <glm/glm.hpp> <glm/gtc/quaternion.hpp>
  "${PROJECT_SOURCE_DIR}/src/engine/core/Engine.h"
  "${PROJECT_SOURCE_DIR}/src/engine/prefs/PreferencesStore.h"
)
# The headers of SKY_PCH_HEADERS that do not reach char_traits.h.
set(SKY_PCH_NO_STRING_HEADERS
  <algorithm> <array> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <functional> <map>
  <optional> <set> <unordered_map> <unordered_set> <utility> <variant> <vector>
  <glm/glm.hpp> <glm/gtc/quaternion.hpp>
)
set(SKY_TEST_PCH_HEADERS
  <gtest/gtest.h>
  "${PROJECT_SOURCE_DIR}/tests/support/TestWorld.h"
)
# clang-format on

set(_sky_pch_lost_warnings -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)

function(_sky_pch_host name)
  set(src ${CMAKE_BINARY_DIR}/pch/${name}.cpp)
  file(WRITE ${src} "// The precompiled headers' host: nothing of its own.\n")
  add_library(${name} OBJECT ${src})
  # Not through ccache: a PCH holds the absolute paths of the headers it read, and with
  # the base dir rewrite a second checkout would get the first one's, so its own headers'
  # include guards would not match and every type would be defined twice.
  set_target_properties(${name} PROPERTIES CXX_COMPILER_LAUNCHER "")
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  # Only interface targets: a real library here would have to build before its own PCH.
  target_link_libraries(${name} PRIVATE sky_options glm::glm ${ARGN})
endfunction()

# True when TARGET builds on the engine (links one of the tree's sky_* libraries).
function(_sky_pch_wanted target out)
  set(${out} FALSE PARENT_SCOPE)
  get_target_property(type ${target} TYPE)
  get_target_property(imported ${target} IMPORTED)
  get_target_property(opt_out ${target} SKY_NO_PCH)
  if(imported OR opt_out OR NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
    return()
  endif()
  if(target MATCHES "^sky_pch")
    return()
  endif()
  if(target MATCHES "^sky_")
    set(${out} TRUE PARENT_SCOPE)
    return()
  endif()
  get_target_property(libs ${target} LINK_LIBRARIES)
  foreach(lib ${libs})
    if(lib MATCHES "^sky_" AND NOT lib MATCHES "^sky_(options|bullet)$")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

function(_sky_pch_is_test target out)
  get_target_property(libs ${target} LINK_LIBRARIES)
  set(${out} FALSE PARENT_SCOPE)
  foreach(lib ${libs})
    if(lib MATCHES "^GTest::")
      set(${out} TRUE PARENT_SCOPE)
    endif()
  endforeach()
endfunction()

function(_sky_pch_targets_in dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    _sky_pch_targets_in(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(sky_precompile_all)
  if(NOT SKY_PCH)
    return()
  endif()
  set(lost_pragmas FALSE)
  if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13 AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    set(lost_pragmas TRUE)
  endif()
  _sky_pch_host(sky_pch)
  if(NOT lost_pragmas)
    target_precompile_headers(sky_pch PRIVATE ${SKY_PCH_HEADERS})
  elseif(SKY_PCH_OPTIMISED_LIBS)
    target_precompile_headers(sky_pch PRIVATE ${SKY_PCH_HEADERS})
    target_compile_options(sky_pch PRIVATE ${_sky_pch_lost_warnings})
  else()
    target_precompile_headers(sky_pch PRIVATE ${SKY_PCH_NO_STRING_HEADERS})
  endif()
  if(SKY_BUILD_TESTS)
    find_package(GTest REQUIRED)
    _sky_pch_host(sky_pch_test GTest::gtest)
    if(lost_pragmas)
      target_compile_options(sky_pch_test PRIVATE ${_sky_pch_lost_warnings})
    endif()
    target_include_directories(sky_pch_test PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_precompile_headers(sky_pch_test PRIVATE ${SKY_PCH_HEADERS} ${SKY_TEST_PCH_HEADERS})
  endif()
  _sky_pch_targets_in(${PROJECT_SOURCE_DIR} targets)
  foreach(target ${targets})
    _sky_pch_wanted(${target} wanted)
    if(NOT wanted)
      continue()
    endif()
    _sky_pch_is_test(${target} is_test)
    if(is_test AND TARGET sky_pch_test)
      target_precompile_headers(${target} REUSE_FROM sky_pch_test)
      if(lost_pragmas)
        target_compile_options(${target} PRIVATE ${_sky_pch_lost_warnings})
      endif()
    else()
      target_precompile_headers(${target} REUSE_FROM sky_pch)
      if(lost_pragmas AND SKY_PCH_OPTIMISED_LIBS)
        target_compile_options(${target} PRIVATE ${_sky_pch_lost_warnings})
      endif()
    endif()
  endforeach()
endfunction()
