# Every target links this: warnings are errors, so nothing slips in quietly.
add_library(trivel_warnings INTERFACE)
target_compile_options(trivel_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Werror)
