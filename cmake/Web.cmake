# The browser build's libraries, under the names the desktop build finds them by.
# SDL2, Dear ImGui, Bullet and SQLite come from scripts/web-deps.sh (built from
# Debian's source packages into SKY_WEB_DEPS); glm, nlohmann-json and stb are the
# host's header-only packages, seen through a folder that holds only them so no
# other host header can reach a WebAssembly compile.
set(SKY_WEB_DEPS "${PROJECT_BINARY_DIR}/deps" CACHE PATH "Where scripts/web-deps.sh put the libraries")

function(_sky_web_prefix package out)
  file(GLOB found LIST_DIRECTORIES true "${SKY_WEB_DEPS}/${package}-*-r*")
  list(FILTER found EXCLUDE REGEX "\\.(log|tmp)$")
  list(SORT found)
  list(POP_BACK found prefix)
  if(NOT prefix OR NOT EXISTS "${prefix}/.done")
    message(FATAL_ERROR "No ${package} for the browser in ${SKY_WEB_DEPS}: scripts/web-build.sh builds it")
  endif()
  set(${out} ${prefix} PARENT_SCOPE)
endfunction()

function(_sky_web_static name lib include)
  add_library(${name} STATIC IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${lib} INTERFACE_INCLUDE_DIRECTORIES "${include}")
  set_property(TARGET ${name} APPEND PROPERTY INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${include}")
endfunction()

_sky_web_prefix(libsdl2 sdl2)
_sky_web_prefix(imgui imgui)
_sky_web_prefix(bullet bullet)
_sky_web_prefix(sqlite3 sqlite)

_sky_web_static(SDL2::SDL2 ${sdl2}/lib/libSDL2.a "${sdl2}/include/SDL2;${sdl2}/include")
_sky_web_static(SQLite::SQLite3 ${sqlite}/lib/libsqlite3.a ${sqlite}/include)
_sky_web_static(PkgConfig::IMGUI ${imgui}/lib/libimgui.a ${imgui}/include/imgui)
target_link_libraries(PkgConfig::IMGUI INTERFACE SDL2::SDL2)

add_library(sky_bullet INTERFACE)
target_include_directories(sky_bullet SYSTEM INTERFACE ${bullet}/include/bullet)
target_link_libraries(sky_bullet INTERFACE ${bullet}/lib/libBulletDynamics.a ${bullet}/lib/libBulletCollision.a
                                           ${bullet}/lib/libLinearMath.a)

set(headers ${PROJECT_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${headers})
foreach(dir glm nlohmann stb)
  file(CREATE_LINK /usr/include/${dir} ${headers}/${dir} SYMBOLIC)
endforeach()
add_library(glm::glm INTERFACE IMPORTED GLOBAL)
target_include_directories(glm::glm SYSTEM INTERFACE ${headers})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${headers})

# Debian's libstb.so holds the implementations on the desktop; here they are compiled in.
set(stb_impl ${PROJECT_BINARY_DIR}/stb_impl.c)
file(WRITE ${stb_impl} "#define STB_PERLIN_IMPLEMENTATION\n#include <stb_perlin.h>\n"
                       "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n")
enable_language(C)
add_library(sky_web_stb STATIC ${stb_impl})
target_include_directories(sky_web_stb SYSTEM PUBLIC ${headers} ${headers}/stb)
add_library(PkgConfig::STB ALIAS sky_web_stb)

# Emscripten's own OpenAL over Web Audio.
add_library(OpenAL::OpenAL INTERFACE IMPORTED GLOBAL)
target_link_libraries(OpenAL::OpenAL INTERFACE -lopenal)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
