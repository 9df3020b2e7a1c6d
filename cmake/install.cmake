# Install under the prefix the game, its manual page, and the desktop entry with its
# icon (`cmake --install`):
#   <prefix>/${CMAKE_INSTALL_BINDIR}/trivel            (bin/, or games/ for the package)
#   <prefix>/${CMAKE_INSTALL_MANDIR}/man6/trivel.6     (trivel.6.gz for the package)
#   <prefix>/share/applications/trivel.desktop
#   <prefix>/share/icons/hicolor/scalable/apps/trivel.svg
# With TRIVEL_DEBIAN_LAYOUT=ON (the "package" preset), gzip the manual and add the README,
# copyright and changelog files that a Debian package carries in /usr/share/doc/trivel;
# its README is the player's (doc/player-readme.md), which links to nothing it lacks.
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

# Name the package's maintainer in this one place: the Maintainer field, the
# changelog's signature and, once it is set, the manual page's BUGS section all take it.
set(trivel_placeholder_maintainer "trivel maintainers <trivel@example.org>")
set(TRIVEL_MAINTAINER "${trivel_placeholder_maintainer}" CACHE STRING
    "Maintainer of the Debian package, as \"Name <address>\"")

# Read the release from the manual page's title line (.TH TRIVEL 6 DATE "trivel
# VERSION"), the one place of its date, which the changelog takes; require its version
# to be the project's.
file(STRINGS ${TRIVEL_MANUAL} title REGEX "^\\.TH ")
if(NOT title MATCHES "^\\.TH TRIVEL 6 ([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9]) \"trivel ([^\"]*)\"")
  message(FATAL_ERROR "doc/trivel.6: no title line of the form .TH TRIVEL 6 YYYY-MM-DD \"trivel VERSION\"")
endif()
set(year ${CMAKE_MATCH_1})
set(month ${CMAKE_MATCH_2})
set(day ${CMAKE_MATCH_3})
if(NOT CMAKE_MATCH_4 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "doc/trivel.6 is of trivel ${CMAKE_MATCH_4}, the project of ${PROJECT_VERSION}")
endif()
# Write the changelog's date as RFC 5322 does, working out the weekday (Sakamoto).
set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
set(weekdays Sun Mon Tue Wed Thu Fri Sat)
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
math(EXPR month_index "${month} - 1")
list(GET offsets ${month_index} offset)
set(y ${year})
if(month LESS 3)
  math(EXPR y "${year} - 1")
endif()
math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")
list(GET weekdays ${weekday} weekday_name)
list(GET months ${month_index} month_name)
set(TRIVEL_RELEASE_DATE "${weekday_name}, ${day} ${month_name} ${year} 12:00:00 +0000")

find_program(TRIVEL_GZIP gzip REQUIRED)

# Compress with gzip -9n: best compression, no name or time stamp inside, so that the
# bytes depend only on the input (lintian checks for both).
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
# Make the package's manual page from the source's; once a maintainer is set, make the
# line of BUGS that says where to report them name that maintainer.
file(READ ${TRIVEL_MANUAL} manual)
if(NOT TRIVEL_MAINTAINER STREQUAL trivel_placeholder_maintainer)
  string(REGEX REPLACE "\nReport bugs to [^\n]*\n" "\nReport bugs to ${TRIVEL_MAINTAINER}.\n"
         manual "${manual}")
endif()
file(CONFIGURE OUTPUT ${TRIVEL_DOC_OUT}/source/trivel.6 CONTENT "${manual}" @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TRIVEL_MANUAL})
trivel_gzip(${TRIVEL_DOC_OUT}/source/trivel.6 ${TRIVEL_DOC_OUT}/trivel.6.gz)
trivel_gzip(${TRIVEL_DOC_OUT}/source/changelog ${TRIVEL_DOC_OUT}/changelog.gz)
trivel_gzip(${PROJECT_SOURCE_DIR}/doc/player-readme.md ${TRIVEL_DOC_OUT}/README.md.gz)
add_custom_target(trivel_doc ALL DEPENDS ${TRIVEL_DOC_OUT}/trivel.6.gz ${TRIVEL_DOC_OUT}/changelog.gz
                                         ${TRIVEL_DOC_OUT}/README.md.gz)

install(FILES ${TRIVEL_DOC_OUT}/trivel.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${TRIVEL_DOC_OUT}/README.md.gz ${PROJECT_SOURCE_DIR}/doc/copyright
              ${TRIVEL_DOC_OUT}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
