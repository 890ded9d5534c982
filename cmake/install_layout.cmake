# Where `cmake --install` puts things, under any prefix and DESTDIR: the
# programs in the bindir, the shipped data (dane/, the block sets, the default
# configuration) in KK_INSTALL_GAME_DATA_DIR. A distribution's games layout is
#   -DCMAKE_INSTALL_BINDIR=games -DKK_INSTALL_GAME_DATA_DIR=share/games/kostkarka
# The programs find the data by the path from their own folder to it, which the
# build writes into a header: an install stays movable as a whole (a DESTDIR
# tree runs as it will once in place).
include(GNUInstallDirs)
set(KK_INSTALL_GAME_DATA_DIR "${CMAKE_INSTALL_DATADIR}/kostkarka"
    CACHE STRING "Where the game's shipped data is installed (relative to the prefix, or absolute)")
if(IS_ABSOLUTE "${KK_INSTALL_GAME_DATA_DIR}")
    set(KK_INSTALL_FULL_GAME_DATA_DIR "${KK_INSTALL_GAME_DATA_DIR}")
else()
    set(KK_INSTALL_FULL_GAME_DATA_DIR "${CMAKE_INSTALL_PREFIX}/${KK_INSTALL_GAME_DATA_DIR}")
endif()
cmake_path(RELATIVE_PATH KK_INSTALL_FULL_GAME_DATA_DIR BASE_DIRECTORY
           "${CMAKE_INSTALL_FULL_BINDIR}" OUTPUT_VARIABLE KK_DATA_FROM_PROGRAMS)
configure_file(${CMAKE_CURRENT_LIST_DIR}/install_layout.h.in
               ${CMAKE_BINARY_DIR}/generated/kk_install_layout.h @ONLY)
