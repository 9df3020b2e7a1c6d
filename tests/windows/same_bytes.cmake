# Two builds of one commit in two folders give the same exe and the same zip: builds
# the windows preset again into SECOND and compares its files with FIRST's.
#   cmake -DSOURCE_DIR=<tree> -DFIRST=<folder> -DSECOND=<folder> -DJOBS=<n> -DVERSION=<v> -P same_bytes.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${SECOND})
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${SOURCE_DIR} -DBINARY_DIR=${SECOND}
                        -DJOBS=${JOBS} -P ${CMAKE_CURRENT_LIST_DIR}/build_exe.cmake
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the second build failed")
endif()
foreach(file windows/trivel.exe trivel-${VERSION}-windows-x64.zip)
  file(SHA256 ${FIRST}/${file} first)
  file(SHA256 ${SECOND}/${file} second)
  if(NOT first STREQUAL second)
    message(FATAL_ERROR "${file} differs between the two builds: ${first} and ${second}")
  endif()
  message(STATUS "${file}: the same bytes from both builds, SHA-256 ${first}")
endforeach()
file(REMOVE_RECURSE ${SECOND})
