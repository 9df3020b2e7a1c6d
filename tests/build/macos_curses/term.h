/* A stand-in for the term.h of macOS 13's SDK (ncurses 5.7): the terminfo calls as
   its manual pages give them (curs_terminfo(3X)), with char* strings. There is no
   tiparm; tparm is given its fixed form of nine longs, the stricter of the two that
   ncurses 5.7 may declare (the other takes varargs). */
#ifndef TRIVEL_MACOS_TERM_H
#define TRIVEL_MACOS_TERM_H

extern "C" {
int setupterm(char* term, int fildes, int* errret);
int tigetflag(char* capname);
int tigetnum(char* capname);
char* tigetstr(char* capname);
char* tparm(char* str, long p1, long p2, long p3, long p4, long p5, long p6, long p7, long p8,
            long p9);
}

#endif
