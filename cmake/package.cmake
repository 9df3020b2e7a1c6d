# Build the Debian package with CPack from the "package" preset:
#   cmake --workflow --preset package   ->  build/package/trivel_1.0.0_amd64.deb
# It holds /usr/games/trivel (stripped), /usr/share/man/man6/trivel.6.gz,
# /usr/share/doc/trivel/{README.md.gz,copyright,changelog.gz}, the desktop entry and its icon;
# Depends comes from dpkg-shlibdeps. The Maintainer field is TRIVEL_MAINTAINER.
# Only a build configured with TRIVEL_DEBIAN_LAYOUT=ON (see install.cmake) can make
# it: any other build would lay the files out wrongly for a Debian system.
if(NOT TRIVEL_DEBIAN_LAYOUT)
  return()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${TRIVEL_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "falling-gem puzzle game for the text terminal")
set(CPACK_PACKAGE_DESCRIPTION "\
Columns of three gems fall into a well six cells wide and eighteen deep.
Every line of three equal gems, across, down or along either diagonal,
vanishes; the gems above fall and chains resolve. The game speeds up as
lines are cleared. It needs an 80x25 terminal and uses colours when the
terminal has them.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/package_modes.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/package_modes.cmake)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

# Date every entry of the package SOURCE_DATE_EPOCH, so that two builds of one commit
# give the same bytes; cpack reads package_time.cmake, which takes the time of the last
# commit when the variable is not set.
set(CPACK_TRIVEL_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/package_time.cmake)

include(CPack)
