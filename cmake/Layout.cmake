# Where `cmake --install` puts the game under its prefix, as Debian's games do: the
# binary in <prefix>/games, its data in <prefix>/share/games/skyborne. The game finds
# its data from its own folder by the relative path between the two, then under the
# configured prefix; no build folder's path is compiled in.
include(GNUInstallDirs)
set(SKY_INSTALL_GAMEDIR games CACHE STRING "Folder of the binary, relative to the install prefix")
set(SKY_INSTALL_GAMEDATADIR ${CMAKE_INSTALL_DATAROOTDIR}/games/skyborne
    CACHE STRING "Folder of the game's data (content/, voice/), relative to the install prefix")
file(RELATIVE_PATH SKY_DATA_FROM_BINARY /prefix/${SKY_INSTALL_GAMEDIR} /prefix/${SKY_INSTALL_GAMEDATADIR})

# The build folder plays from the checkout's content through a link beside each binary
# that reads it (the game, and each test folder: see sky_link_content).
function(sky_link_content dir)
  file(MAKE_DIRECTORY ${dir})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/content ${dir}/content SYMBOLIC)
endfunction()
sky_link_content(${PROJECT_BINARY_DIR})

# Reproducible builds: file names in messages and line tables read relative to the
# checkout, whichever folder it and the build lie in, and the same with or without
# ccache (which hands the compiler "../src/..." paths). The compiler tries the last
# map first, so the most specific comes last; the build folder itself (the line
# tables' working folder) reads ".".
# The compiler's own switches stay out of the line tables: ccache adds one of its own.
add_compile_options(-ffile-prefix-map=../= -ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
                    -ffile-prefix-map=${PROJECT_BINARY_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}/=
                    -gno-record-gcc-switches)
