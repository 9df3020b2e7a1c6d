# The game as macOS builds it: the select() wait forced, and the terminfo library
# taken to have neither tiparm nor use_tioctl (tparm and use_env instead), in a tree
# of its own under the sanitizers; there the terminal's end-to-end tests and its
# unit tests run once more.
#   cmake -DSOURCE_DIR=<folder> -DBINARY_DIR=<folder> -DJOBS=<n> -DNINJA=<ninja>
#         -DCXX=<compiler> -P portable_wait.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/run_step.cmake)
file(REMOVE_RECURSE ${BINARY_DIR})
run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BINARY_DIR} -G Ninja -DCMAKE_MAKE_PROGRAM=${NINJA}
    -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_BUILD_TYPE=Debug -DTRIVEL_SANITIZE=ON -DTRIVEL_TESTS=ON
    -DTRIVEL_WERROR=ON -DTRIVEL_PORTABLE_WAIT=ON -DTRIVEL_HAVE_TIPARM=OFF
    -DTRIVEL_HAVE_USE_TIOCTL=OFF -DCMAKE_EXPORT_COMPILE_COMMANDS=ON)
file(READ ${BINARY_DIR}/compile_commands.json commands)
if(NOT commands MATCHES "signal_wait_select.cpp" OR commands MATCHES "signal_wait_ppoll.cpp")
  message(FATAL_ERROR "TRIVEL_PORTABLE_WAIT=ON did not build the select() wait alone")
endif()
if(commands MATCHES "TRIVEL_HAVE_(TIPARM|USE_TIOCTL)")
  message(FATAL_ERROR "the build takes the library to have ${CMAKE_MATCH_0}")
endif()
run(${CMAKE_COMMAND} --build ${BINARY_DIR} --parallel ${JOBS} --target trivel
    terminal_session_tests terminal_wait_tests terminal_keys_tests terminal_keys_play_tests
    terminal_paint_tests)
run(${CMAKE_CTEST_COMMAND} --test-dir ${BINARY_DIR} --label-regex "^terminal" --parallel ${JOBS}
    --output-on-failure --no-tests=error)
message(STATUS "${output}")
file(REMOVE_RECURSE ${BINARY_DIR})
