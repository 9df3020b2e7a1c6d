# Compiles each terminal source alone (-fsyntax-only), with warnings as errors, under
# the flags of another system or another packager: a source that would not build
# there fails here, named with the compiler's message.
#   cmake -DCXX=<compiler> -DSOURCES=<file;...> -DFLAGS=<flag;...> [-DNEEDS=<file>]
#         -P terminal_compiles.cmake
# In FLAGS, "|" stands for ";" (a list cannot hold a list). NEEDS is a header the
# headers of that system bring (musl-dev's stdlib.h).
cmake_minimum_required(VERSION 3.25)
if(NEEDS AND NOT EXISTS ${NEEDS})
  message(FATAL_ERROR "${NEEDS} is missing: its system's headers are not installed (musl-dev)")
endif()
string(REPLACE "|" ";" flags "${FLAGS}")
set(failures "")
foreach(source IN LISTS SOURCES)
  execute_process(COMMAND ${CXX} -fsyntax-only ${flags} ${source} RESULT_VARIABLE status
                  OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    string(APPEND failures "${source}:\n${output}\n")
  endif()
endforeach()
if(failures)
  list(JOIN flags " " shown)
  message(FATAL_ERROR "with ${shown}:\n${failures}")
endif()
list(JOIN flags " " shown)
message(STATUS "every terminal source compiles with ${shown}")
