# Builds the web site as the web preset does, into a folder of the tests' build tree,
# for the browser tests to serve:
#   cmake -DSOURCE_DIR=<folder> -DBINARY_DIR=<folder> -DJOBS=<n> -P web_site.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${BINARY_DIR})

include(${CMAKE_CURRENT_LIST_DIR}/../build/run_step.cmake)

run(${CMAKE_COMMAND} -S ${SOURCE_DIR} --preset web -B ${BINARY_DIR})
run(${CMAKE_COMMAND} --build ${BINARY_DIR} --parallel ${JOBS})
foreach(file index.html trivel.js trivel.svg manifest.webmanifest sw.js trivel-192.png trivel-512.png)
  if(NOT EXISTS ${BINARY_DIR}/site/${file})
    message(FATAL_ERROR "the site has no ${file}")
  endif()
endforeach()
# The tests add the page's timeline themselves: the site carries none.
file(READ ${BINARY_DIR}/site/trivel.js program)
if(program MATCHES "trivelTimeline")
  message(FATAL_ERROR "the site's trivel.js carries the tests' timeline")
endif()
message(STATUS "the web site is in ${BINARY_DIR}/site")
