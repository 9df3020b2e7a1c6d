# Find the terminfo library, wherever the system keeps it, as the target trivel_terminfo.
# Ask pkg-config first, where there is one: Debian's tinfo, else the ncursesw or ncurses
# that Homebrew and Alpine describe. Without it (macOS, NetBSD, a bare system) look for
# the library and term.h by name: NetBSD's own is libterminfo, macOS's libcurses. Take
# only the include folders and the libraries from pkg-config, never its -D flags (Debian's tinfo.pc has -D_XOPEN_SOURCE=600), so that the
# caller's feature-test macros are the only ones in force.
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_search_module(TRIVEL_TINFO QUIET tinfo ncursesw ncurses)
endif()
add_library(trivel_terminfo INTERFACE)
if(TRIVEL_TINFO_FOUND)
  message(STATUS "terminfo from pkg-config: ${TRIVEL_TINFO_MODULE_NAME}")
  set(terminfo_includes ${TRIVEL_TINFO_INCLUDE_DIRS})
  set(terminfo_libraries ${TRIVEL_TINFO_LINK_LIBRARIES})
else()
  find_path(TRIVEL_TERM_H_DIR term.h PATH_SUFFIXES ncursesw ncurses)
  find_library(TRIVEL_TERMINFO_LIBRARY NAMES tinfo terminfo ncursesw ncurses curses)
  if(NOT TRIVEL_TERM_H_DIR OR NOT TRIVEL_TERMINFO_LIBRARY)
    message(FATAL_ERROR "no terminfo library found (term.h: ${TRIVEL_TERM_H_DIR}, library: "
                        "${TRIVEL_TERMINFO_LIBRARY}); install the ncurses development files")
  endif()
  message(STATUS "terminfo by name: ${TRIVEL_TERMINFO_LIBRARY}")
  set(terminfo_includes ${TRIVEL_TERM_H_DIR})
  set(terminfo_libraries ${TRIVEL_TERMINFO_LIBRARY})
endif()
target_include_directories(trivel_terminfo INTERFACE ${terminfo_includes})
target_link_libraries(trivel_terminfo INTERFACE ${terminfo_libraries})

# Tell the sources what the library offers: tiparm (not on macOS), and use_tioctl (not
# on macOS nor NetBSD); without them they fall back on tparm and use_env.
include(CheckCXXSymbolExists)
set(CMAKE_REQUIRED_INCLUDES ${terminfo_includes})
set(CMAKE_REQUIRED_LIBRARIES ${terminfo_libraries})
set(CMAKE_REQUIRED_QUIET ON)
check_cxx_symbol_exists(tiparm "curses.h;term.h" TRIVEL_HAVE_TIPARM)
check_cxx_symbol_exists(use_tioctl "curses.h;term.h" TRIVEL_HAVE_USE_TIOCTL)
unset(CMAKE_REQUIRED_INCLUDES)
unset(CMAKE_REQUIRED_LIBRARIES)
unset(CMAKE_REQUIRED_QUIET)
target_compile_definitions(trivel_terminfo INTERFACE $<$<BOOL:${TRIVEL_HAVE_TIPARM}>:TRIVEL_HAVE_TIPARM>
                           $<$<BOOL:${TRIVEL_HAVE_USE_TIOCTL}>:TRIVEL_HAVE_USE_TIOCTL>)
