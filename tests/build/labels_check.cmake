# Fail when a test of the build tree BINARY_DIR has no label, and name it: every test
# can then be run with its kind (`ctest -L <label>`), and none is left out of them all.
#   cmake -DCTEST=<ctest> -DBINARY_DIR=<build tree> -P labels_check.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${CTEST} --test-dir ${BINARY_DIR} --show-only=json-v1
                OUTPUT_VARIABLE json COMMAND_ERROR_IS_FATAL ANY)
string(JSON last LENGTH "${json}" tests)
math(EXPR last "${last} - 1")
set(unlabelled "")
foreach(test RANGE ${last})
  string(JSON name GET "${json}" tests ${test} name)
  string(JSON properties ERROR_VARIABLE none GET "${json}" tests ${test} properties)
  if(NOT properties MATCHES "\"LABELS\"")
    list(APPEND unlabelled ${name})
  endif()
endforeach()
if(unlabelled)
  list(JOIN unlabelled "\n  " names)
  message(FATAL_ERROR "no label on these tests (give one with LABELS):\n  ${names}")
endif()
message(STATUS "every test of ${BINARY_DIR} has a label")
