// A capability with its numeric parameters filled in by the terminfo library, as
// the terminal is to receive it (padding still in). Libraries differ: tiparm where
// the library has it, else tparm (macOS has no tiparm, and declares its strings
// char*), with the same arguments.
#pragma once

// Fill in `capability` with `first` and `second` as its first two parameters and the
// rest 0 (sgr's nine flags all off, when given neither). Valid until the next call.
// Give it only a capability that TakesOnlyNumbers: the library reads a parameter
// the capability prints as a string (%s, %l) as a pointer, and follows it.
const char* FilledIn(const char* capability, int first = 0, int second = 0);

// Tell whether no parameter of `capability` is taken as a string, so that the numbers
// FilledIn gives are all it reads. True for a null capability.
bool TakesOnlyNumbers(const char* capability);

// Tell whether `capability` holds a parameter code: any % but the %% of a plain
// percent sign (and a lone % at the end, which the library prints as it is).
bool HoldsParameterCodes(const char* capability);
