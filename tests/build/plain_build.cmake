# The build a packager or a distribution's helper starts with, `cmake -S . -B b &&
# cmake --build b`, on a machine with only what playing needs: the compiler, make,
# pkg-config and the terminfo library. Every other program is hidden from the
# configure step (no folder of PATH or of the system is searched) and so are the
# GoogleTest and Python packages. CXXFLAGS and LDFLAGS are set as a distribution sets
# them. Checks that the build:
#   - configures and builds the game,
#   - is a Release build, no type being given,
#   - compiles with the caller's CXXFLAGS and the project's own flags,
#   - links with the caller's LDFLAGS (no build-id note) and the project's (BIND_NOW),
# and that a build type given explicitly, None included, is kept.
#   cmake -DSOURCE_DIR=<folder> -DBINARY_DIR=<folder> -DJOBS=<n> -DCXX=<compiler> -DAR=<ar>
#         -DRANLIB=<ranlib> -DMAKE=<make> -DPKG_CONFIG=<pkg-config> -DREADELF=<readelf>
#         -P plain_build.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/run_step.cmake)
file(REMOVE_RECURSE ${BINARY_DIR})

# The folders to hide form a list, which an initial cache passes whole.
string(REPLACE ":" ";" hidden "$ENV{PATH}")
list(APPEND hidden /bin /sbin /usr/bin /usr/sbin /usr/local/bin /usr/local/sbin)
set(hiding ${BINARY_DIR}/hide_test_tools.cmake)
file(WRITE ${hiding} "set(CMAKE_IGNORE_PATH \"${hidden}\" CACHE STRING \"\")\n")
set(caller_cxxflags -DTRIVEL_CALLER_CXXFLAGS)
set(caller_ldflags -Wl,--build-id=none)
set(configure ${CMAKE_COMMAND} -E env CXXFLAGS=${caller_cxxflags} LDFLAGS=${caller_ldflags}
    ${CMAKE_COMMAND} -C ${hiding} -S ${SOURCE_DIR} -G "Unix Makefiles" -DCMAKE_MAKE_PROGRAM=${MAKE}
    -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_AR=${AR} -DCMAKE_RANLIB=${RANLIB}
    -DPKG_CONFIG_EXECUTABLE=${PKG_CONFIG} -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
    -DCMAKE_DISABLE_FIND_PACKAGE_Python3=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON)

# Each compile command of the build in `folder` holds every flag of `wanted` and no
# flag matching `unwanted`.
function(check_compile_commands folder wanted unwanted)
  file(READ ${folder}/compile_commands.json commands)
  string(JSON count LENGTH "${commands}")
  if(count EQUAL 0)
    message(FATAL_ERROR "${folder} compiles nothing")
  endif()
  math(EXPR last "${count} - 1")
  foreach(index RANGE ${last})
    string(JSON command GET "${commands}" ${index} command)
    foreach(flag IN LISTS wanted)
      string(FIND " ${command} " " ${flag} " at)
      if(at EQUAL -1)
        message(FATAL_ERROR "${flag} is missing from: ${command}")
      endif()
    endforeach()
    if(" ${command} " MATCHES " ${unwanted} ")
      message(FATAL_ERROR "${unwanted} is in: ${command}")
    endif()
  endforeach()
endfunction()

function(check_build_type folder type)
  file(STRINGS ${folder}/CMakeCache.txt line REGEX "^CMAKE_BUILD_TYPE:")
  if(NOT line STREQUAL "CMAKE_BUILD_TYPE:STRING=${type}")
    message(FATAL_ERROR "${folder}: ${line}, not ${type}")
  endif()
endfunction()

set(plain ${BINARY_DIR}/plain)
run(${configure} -B ${plain})
run(${CMAKE_COMMAND} --build ${plain} --parallel ${JOBS})
check_build_type(${plain} Release)
check_compile_commands(${plain} "${caller_cxxflags};-O3;-ffile-prefix-map=${SOURCE_DIR}=." "-O[012s]")
set(game ${plain}/terminal/trivel)
run(${READELF} --notes ${game})
if(output MATCHES "NT_GNU_BUILD_ID")
  message(FATAL_ERROR "${game} has a build-id: LDFLAGS=${caller_ldflags} was dropped")
endif()
run(${READELF} --dynamic ${game})
if(NOT output MATCHES "BIND_NOW")
  message(FATAL_ERROR "${game} is not linked with -z now:\n${output}")
endif()

set(none ${BINARY_DIR}/none)
run(${configure} -B ${none} -DCMAKE_BUILD_TYPE=None)
check_build_type(${none} None)
check_compile_commands(${none} "${caller_cxxflags}" "-O[0-9s]")

file(REMOVE_RECURSE ${BINARY_DIR})
message(STATUS "a plain build without the test tools makes an optimised game with the caller's flags")
