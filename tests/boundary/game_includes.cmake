# Fails when a file of the game includes a header of the terminal library or of
# curses/terminfo: the game reaches the outside world only through the console.
#   cmake -DGAME_DIR=<folder> -DTERMINAL_DIR=<folder> -P game_includes.cmake
cmake_minimum_required(VERSION 3.25)
file(GLOB terminal_headers RELATIVE ${TERMINAL_DIR} ${TERMINAL_DIR}/*.h)
set(forbidden curses.h ncurses.h ncursesw/curses.h ncursesw/ncurses.h term.h termcap.h
    termios.h unistd.h sys/ioctl.h ${terminal_headers})

file(GLOB_RECURSE sources ${GAME_DIR}/*.cpp ${GAME_DIR}/*.h)
set(failures "")
foreach(source IN LISTS sources)
  file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*" "\\1" header "${line}")
    if(header IN_LIST forbidden)
      string(APPEND failures "  ${source}: ${line}\n")
    endif()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "game files include terminal headers:\n${failures}")
endif()
message(STATUS "game files include no terminal header (${GAME_DIR})")
