// A capability with its numeric parameters filled in by the terminfo library, as
// the terminal is to receive it (padding still in). Libraries differ: tiparm where
// the library has it, else tparm (macOS has no tiparm, and declares its strings
// char*), with the same arguments.
#pragma once

// `capability` with `first` and `second` as its first two parameters and the rest
// 0 (sgr's nine flags all off, when given neither). Valid until the next call.
const char* FilledIn(const char* capability, int first = 0, int second = 0);
