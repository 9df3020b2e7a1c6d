# Fail when clang-format would change any of the project's C++ files, and name the lines;
# with -DFIX=ON, rewrite those files in place instead.
#   cmake -DCLANG_FORMAT=<program> -DSOURCE_DIR=<folder> [-DGIT=<git>] [-DFIX=ON] -P format_check.cmake
# Take the files git knows under SOURCE_DIR (tracked, or new and not ignored) when SOURCE_DIR
# is the top of a git work tree, else every C++ file under it; leave out in both cases
# whatever lies in a CMake build tree (a folder with a CMakeCache.txt), whose compiler
# probes are CMake's own files.
cmake_minimum_required(VERSION 3.25)
set(patterns *.cpp *.cc *.h *.hpp)

set(top "")
if(GIT)
  execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} rev-parse --show-toplevel
                  OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
file(REAL_PATH ${SOURCE_DIR} source)
set(candidates "")
if(top AND top STREQUAL source)
  execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} ls-files --cached --others --exclude-standard -- ${patterns}
                  OUTPUT_VARIABLE listed COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE "\n" ";" listed "${listed}")
  foreach(name IN LISTS listed)
    if(name AND EXISTS ${source}/${name})  # a tracked file deleted and not yet committed is gone
      list(APPEND candidates ${source}/${name})
    endif()
  endforeach()
else()
  list(TRANSFORM patterns PREPEND ${source}/ OUTPUT_VARIABLE globs)
  file(GLOB_RECURSE candidates ${globs})
endif()

# Keep a file unless a folder between it and SOURCE_DIR holds a CMakeCache.txt.
set(files "")
foreach(file IN LISTS candidates)
  get_filename_component(dir ${file} DIRECTORY)
  set(built OFF)
  string(FIND "${dir}" "${source}/" at)
  while(at EQUAL 0)
    if(EXISTS ${dir}/CMakeCache.txt)
      set(built ON)
      break()
    endif()
    get_filename_component(dir ${dir} DIRECTORY)
    string(FIND "${dir}" "${source}/" at)
  endwhile()
  if(NOT built)
    list(APPEND files ${file})
  endif()
endforeach()
if(NOT files)
  message(FATAL_ERROR "no C++ files under ${SOURCE_DIR}")
endif()
list(LENGTH files count)

if(FIX)
  execute_process(COMMAND ${CLANG_FORMAT} -i ${files} COMMAND_ERROR_IS_FATAL ANY)
  message(STATUS "formatted ${count} C++ files (${SOURCE_DIR})")
  return()
endif()
# clang-format names each line it would change, straight on the test's output.
execute_process(COMMAND ${CLANG_FORMAT} --dry-run -Werror ${files} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "clang-format would change the lines above: "
                      "cmake --build <build folder> --target format fixes them")
endif()
message(STATUS "${count} C++ files are formatted (${SOURCE_DIR})")
