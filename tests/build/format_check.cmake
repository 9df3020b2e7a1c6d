# Fails when clang-format would change any C++ file under SOURCE_DIR, and names the lines.
#   cmake -DCLANG_FORMAT=<program> -DSOURCE_DIR=<folder> [-DSKIP_DIR=<folder>] -P format_check.cmake
# Build folders (SOURCE_DIR/build and SKIP_DIR) hold CMake's own files and are left out.
cmake_minimum_required(VERSION 3.25)
file(GLOB_RECURSE files ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.cc ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.hpp)
list(FILTER files EXCLUDE REGEX "^${SOURCE_DIR}/(build|\\.git)/")
if(SKIP_DIR)
  list(FILTER files EXCLUDE REGEX "^${SKIP_DIR}/")
endif()
if(NOT files)
  message(FATAL_ERROR "no C++ files under ${SOURCE_DIR}")
endif()

# clang-format names each line it would change, straight on the test's output.
execute_process(COMMAND ${CLANG_FORMAT} --dry-run -Werror ${files} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "clang-format would change the lines above: clang-format -i FILE... fixes them")
endif()
list(LENGTH files count)
message(STATUS "${count} C++ files are formatted (${SOURCE_DIR})")
