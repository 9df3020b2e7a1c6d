# Read by cpack before it makes the package (CPACK_PROJECT_CONFIG_FILE): the DEB
# generator dates every entry SOURCE_DATE_EPOCH, which, when the caller has not set
# it, becomes the time of the last commit of the source tree.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  return()
endif()
find_program(TRIVEL_GIT git)
if(TRIVEL_GIT)
  execute_process(COMMAND ${TRIVEL_GIT} -C ${CPACK_TRIVEL_SOURCE_DIR} log -1 --format=%ct
                  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(epoch MATCHES "^[0-9]+$")
  set(ENV{SOURCE_DATE_EPOCH} ${epoch})
else()
  message(WARNING "SOURCE_DATE_EPOCH is not set and ${CPACK_TRIVEL_SOURCE_DIR} has no git history: "
                  "the package carries the time of this build and differs from build to build")
endif()
