# Read by cpack before it makes the package (CPACK_PROJECT_CONFIG_FILE): the DEB
# generator dates every entry SOURCE_DATE_EPOCH; set it, when the caller has not, to
# the time of the source tree's last commit.
include(${CMAKE_CURRENT_LIST_DIR}/source_date.cmake)
find_program(TRIVEL_GIT git)
trivel_source_date(epoch ${CPACK_TRIVEL_SOURCE_DIR} "${TRIVEL_GIT}")
if(epoch)
  set(ENV{SOURCE_DATE_EPOCH} ${epoch})
else()
  message(WARNING "SOURCE_DATE_EPOCH is not set and ${CPACK_TRIVEL_SOURCE_DIR} has no git history: "
                  "the package carries the time of this build and differs from build to build")
endif()
