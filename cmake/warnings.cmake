# Link every target to this. Make warnings errors only with TRIVEL_WERROR (on in the
# sanitize and web presets, and so in the tests and CI), so that a packager's newer
# compiler with a new warning still builds the game. The fuzzer, built with clang,
# takes the same flags.
option(TRIVEL_WERROR "Treat compiler warnings as errors" OFF)
add_library(trivel_warnings INTERFACE)
set(TRIVEL_WARNING_FLAGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion)  # also for tests/build
target_compile_options(trivel_warnings INTERFACE
  ${TRIVEL_WARNING_FLAGS} $<$<BOOL:${TRIVEL_WERROR}>:-Werror>)
