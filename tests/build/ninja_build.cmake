# Configures the whole project, tests included, with the Ninja generator in a fresh
# folder and builds it: a rule that only one generator accepts fails here.
#   cmake -DSOURCE_DIR=<folder> -DBINARY_DIR=<folder> -DNINJA=<program> -DJOBS=<n> -P ninja_build.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${BINARY_DIR})

include(${CMAKE_CURRENT_LIST_DIR}/run_command.cmake)

run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BINARY_DIR} -G Ninja -DCMAKE_MAKE_PROGRAM=${NINJA}
    -DTRIVEL_WERROR=ON)
run(${CMAKE_COMMAND} --build ${BINARY_DIR} --parallel ${JOBS})
file(REMOVE_RECURSE ${BINARY_DIR})
message(STATUS "the project builds with Ninja")
