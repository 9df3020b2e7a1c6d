# The wine prefix of a test run: made afresh (ACTION=make, about 700 MB and 5 s), and
# its wine server stopped at the end (ACTION=stop).
#   cmake -DWINE=<wine64> -DWINESERVER=<wineserver> -DPREFIX=<folder> -DACTION=make|stop -P wine_prefix.cmake
# Mono and Gecko are not installed (no download), and the USB driver, which polls, is off.
cmake_minimum_required(VERSION 3.25)
set(ENV{WINEPREFIX} ${PREFIX})
set(ENV{WINEDEBUG} -all)
set(ENV{WINEDLLOVERRIDES} "mscoree,mshtml=;winebus.sys=d")
if(EXISTS ${PREFIX})
  execute_process(COMMAND ${WINESERVER} -k ERROR_QUIET)  # one left running by an earlier run
endif()
if(ACTION STREQUAL "stop")
  return()
endif()
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${WINE} wineboot -i RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT EXISTS ${PREFIX}/system.reg)
  message(FATAL_ERROR "wineboot could not make the prefix ${PREFIX}")
endif()
# For wine, not Windows: a relay trace (WINEDEBUG=+relay) shows only the calls the game
# makes itself, not those of wine's own services and libraries (some megabytes a
# second as they start): the default list of callers to leave out would override it.
set(debug_key "HKCU\\Software\\Wine\\Debug")
execute_process(COMMAND ${WINE} reg add ${debug_key} /v RelayFromInclude /d trivel.exe /f
                OUTPUT_QUIET RESULT_VARIABLE added)
execute_process(COMMAND ${WINE} reg delete ${debug_key} /v RelayFromExclude /f
                OUTPUT_QUIET RESULT_VARIABLE deleted)
if(NOT added EQUAL 0 OR NOT deleted EQUAL 0)
  message(FATAL_ERROR "the relay trace of ${PREFIX} could not be narrowed to the game")
endif()
execute_process(COMMAND ${WINESERVER} -w)  # the prefix is written out before any test starts
message(STATUS "wine prefix ready: ${PREFIX}")
