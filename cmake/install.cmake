# What `cmake --install` puts under the prefix: the game, its manual page, and the
# desktop entry with its icon.
#   <prefix>/${CMAKE_INSTALL_BINDIR}/trivel            (bin/, or games/ for the package)
#   <prefix>/${CMAKE_INSTALL_MANDIR}/man6/trivel.6     (trivel.6.gz for the package)
#   <prefix>/share/applications/trivel.desktop
#   <prefix>/share/icons/hicolor/scalable/apps/trivel.svg
# TRIVEL_DEBIAN_LAYOUT=ON (the "package" preset) gzips the manual and adds the README,
# copyright and changelog files that a Debian package carries in /usr/share/doc/trivel.
include(GNUInstallDirs)

option(TRIVEL_DEBIAN_LAYOUT "Install as the Debian package wants it: gzipped manual, README, copyright, changelog" OFF)

install(TARGETS trivel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/desktop/trivel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/desktop/trivel.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(TRIVEL_MANUAL ${PROJECT_SOURCE_DIR}/doc/trivel.6)

if(NOT TRIVEL_DEBIAN_LAYOUT)
  install(FILES ${TRIVEL_MANUAL} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  return()
endif()

# The one place that names the package's maintainer: the Maintainer field and the
# changelog's signature both come from it.
set(TRIVEL_MAINTAINER "trivel maintainers <trivel@example.org>" CACHE STRING
    "Maintainer of the Debian package, as \"Name <address>\"")

find_program(TRIVEL_GZIP gzip REQUIRED)

# gzip -9n: best compression, no name or time stamp inside, so the bytes depend only
# on the input (lintian checks for both).
function(trivel_gzip source output)
  string(REGEX REPLACE "\\.gz$" "" plain ${output})
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${plain}
    COMMAND ${TRIVEL_GZIP} -9nf ${plain}
    DEPENDS ${source}
    COMMENT "Compressing ${output}"
    VERBATIM)
endfunction()

set(TRIVEL_DOC_OUT ${PROJECT_BINARY_DIR}/doc)
configure_file(${PROJECT_SOURCE_DIR}/doc/changelog.in ${TRIVEL_DOC_OUT}/source/changelog @ONLY)
trivel_gzip(${TRIVEL_MANUAL} ${TRIVEL_DOC_OUT}/trivel.6.gz)
trivel_gzip(${TRIVEL_DOC_OUT}/source/changelog ${TRIVEL_DOC_OUT}/changelog.gz)
trivel_gzip(${PROJECT_SOURCE_DIR}/README.md ${TRIVEL_DOC_OUT}/README.md.gz)
add_custom_target(trivel_doc ALL DEPENDS ${TRIVEL_DOC_OUT}/trivel.6.gz ${TRIVEL_DOC_OUT}/changelog.gz
                                         ${TRIVEL_DOC_OUT}/README.md.gz)

install(FILES ${TRIVEL_DOC_OUT}/trivel.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${TRIVEL_DOC_OUT}/README.md.gz ${PROJECT_SOURCE_DIR}/doc/copyright
              ${TRIVEL_DOC_OUT}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
