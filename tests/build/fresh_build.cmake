# Configures the project in a fresh folder with the options after `--` and builds it:
# a rule that only one generator or one compiler accepts fails here.
#   cmake -DSOURCE_DIR=<folder> -DBINARY_DIR=<folder> -DJOBS=<n> -P fresh_build.cmake -- <option>...
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/run_step.cmake)
set(options "")
set(after_dashes FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(index RANGE ${last})
  if(after_dashes)
    list(APPEND options "${CMAKE_ARGV${index}}")
  elseif(CMAKE_ARGV${index} STREQUAL "--")
    set(after_dashes TRUE)
  endif()
endforeach()

file(REMOVE_RECURSE ${BINARY_DIR})
run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BINARY_DIR} ${options})
run(${CMAKE_COMMAND} --build ${BINARY_DIR} --parallel ${JOBS})
file(REMOVE_RECURSE ${BINARY_DIR})
list(JOIN options " " shown)
message(STATUS "the project builds with ${shown}")
