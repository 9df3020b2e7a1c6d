# Fails when a file of a folder includes a header it may not: the allowlist of what
# each folder reaches is the design's boundary.
#   cmake -DFOLDER=<folder> [-DALLOWED_DIRS=<folders;...>] [-DALLOWED_HEADERS=<h;...>]
#         -P folder_includes.cmake
# A file of FOLDER (its subfolders are rooms of their own, checked on their own) may
# include the standard C++ library, its own folder's headers, those of ALLOWED_DIRS,
# and ALLOWED_HEADERS: single headers of another folder, or of the system.
cmake_minimum_required(VERSION 3.25)
set(standard
    algorithm any array atomic bit bitset cassert cctype cerrno cfloat charconv chrono cinttypes
    climits clocale cmath csignal compare complex concepts cstddef cstdint cstdio cstdlib cstring ctime
    cuchar cwchar cwctype deque exception expected format forward_list functional
    initializer_list iomanip ios iosfwd iostream istream iterator limits list map memory new
    numbers numeric optional ostream queue random ranges ratio set source_location span sstream
    stack stdexcept string string_view system_error tuple type_traits typeindex typeinfo
    unordered_map unordered_set utility variant vector version)

set(allowed ${standard} ${ALLOWED_HEADERS})
foreach(dir IN LISTS FOLDER ALLOWED_DIRS)
  file(GLOB headers RELATIVE ${dir} ${dir}/*.h)
  list(APPEND allowed ${headers})
endforeach()

file(GLOB sources ${FOLDER}/*.cpp ${FOLDER}/*.h)
set(failures "")
foreach(source IN LISTS sources)
  file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*" "\\1" header "${line}")
    if(NOT header IN_LIST allowed)
      string(APPEND failures "  ${source}: ${line}\n")
    endif()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "files include headers beyond their folder's allowlist:\n${failures}")
endif()
message(STATUS "every file includes only what its folder may (${FOLDER})")
