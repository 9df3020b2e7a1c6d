# Load Emscripten's own toolchain file for the web preset, wherever the emcc on the
# PATH keeps it (Debian: /usr/share/emscripten).
find_program(TRIVEL_EM_CONFIG em-config REQUIRED)
execute_process(COMMAND ${TRIVEL_EM_CONFIG} EMSCRIPTEN_ROOT OUTPUT_VARIABLE emscripten_root
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
include(${emscripten_root}/cmake/Modules/Platform/Emscripten.cmake)

# Give every link of the build the path of the node modules Emscripten's optimizer was
# packaged with, whichever way the build is started: the optimizer runs on node, and
# Debian installs them where node does not look by itself.
if(EXISTS /usr/share/nodejs/acorn)
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
endif()
