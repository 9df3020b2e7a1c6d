# Builds trivel.exe with the windows preset into BINARY_DIR, warnings as errors.
#   cmake -DSOURCE_DIR=<tree> -DBINARY_DIR=<folder> -DJOBS=<n> -P build_exe.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${CMAKE_COMMAND} --preset windows -S ${SOURCE_DIR} -B ${BINARY_DIR}
                        -DTRIVEL_WERROR=ON
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "configuring the windows build failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY_DIR} -j ${JOBS} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "building trivel.exe failed")
endif()
