# trivel_python_tests(PREFIX <name> LABEL <label> ARGS <arguments...>)
# Every *_test.py file of the calling folder is picked up, and every class in it named
# ...Test is an entry of its own, <PREFIX>_<Class>, so that they run side by side: the
# file runs as `FILE.py ARGUMENTS --defined A,B,... Class` and fails its entries when
# it defines a test class not listed. The names go to TRIVEL_PYTHON_TESTS, for the
# caller to add properties.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

function(trivel_python_tests)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "PREFIX;LABEL" "ARGS")
  file(GLOB files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.py)
  set(names "")
  foreach(file IN LISTS files)
    # a new class in a file configures again
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
    file(STRINGS ${file} class_lines REGEX "^class [A-Za-z0-9_]+Test\\(")
    set(classes "")
    foreach(class_line IN LISTS class_lines)
      string(REGEX REPLACE "^class ([A-Za-z0-9_]+Test)\\(.*" "\\1" class ${class_line})
      list(APPEND classes ${class})
    endforeach()
    if(NOT classes)
      message(FATAL_ERROR "${file} defines no class named ...Test")
    endif()
    list(JOIN classes "," defined)
    foreach(class IN LISTS classes)
      add_test(NAME ${arg_PREFIX}_${class}
               COMMAND ${Python3_EXECUTABLE} ${file} ${arg_ARGS} --defined ${defined} ${class})
      set_tests_properties(${arg_PREFIX}_${class} PROPERTIES TIMEOUT 120 LABELS ${arg_LABEL}
                           SKIP_RETURN_CODE 77
                           ENVIRONMENT PYTHONPATH=${TRIVEL_TEST_HARNESS})
      list(APPEND names ${arg_PREFIX}_${class})
    endforeach()
  endforeach()
  set(TRIVEL_PYTHON_TESTS ${names} PARENT_SCOPE)
endfunction()
