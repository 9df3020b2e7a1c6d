/* A stand-in for the curses.h of macOS 13's SDK (ncurses 5.7), with only what the
   terminal sources use, for a compile that shows what would break there. The
   prototypes are those of the ncurses 5.7 manual pages (curs_util(3X)), with
   NCURSES_CONST empty as macOS has it: strings are char*. There is no use_tioctl. */
#ifndef TRIVEL_MACOS_CURSES_H
#define TRIVEL_MACOS_CURSES_H

#define TRUE 1
#define FALSE 0
#define OK 0
#define ERR (-1)

extern "C" void use_env(bool);

#endif
