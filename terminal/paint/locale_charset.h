// Whether the user's locale says the terminal takes UTF-8, read from the locale's
// name as the environment gives it (the first set of LC_ALL, LC_CTYPE and LANG), so
// that no locale data is loaded: the painter encodes its characters itself.
#pragma once

// True when the name's character set (after '.', before '@') is UTF-8 or utf8, or
// the whole name is (macOS sets LC_CTYPE=UTF-8). A name without one ("C", "POSIX",
// "en_US") is not.
bool NamesUtf8(const char* localeName);

// The locale name in force for characters: LC_ALL, else LC_CTYPE, else LANG; an
// empty value counts as unset. Null when none is set.
const char* CharacterLocale(const char* lcAll, const char* lcCtype, const char* lang);
