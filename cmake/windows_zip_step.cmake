# Pack the Windows download, the same bytes from every build of one commit: its files
# in one folder named as the archive is, in a fixed order, each with fixed permissions,
# dated SOURCE_DATE_EPOCH (or, when that is not set, the time of the last commit), in
# UTC, without the owner and the extra times that zip would otherwise store. Print the
# archive's SHA-256.
#   cmake -DZIP_PROGRAM=<zip> -DGIT=<git> -DSOURCE_DIR=<tree> -DEXE=<trivel.exe>
#         -DFOLDER=<folder with README.txt> -DZIP=<archive> -P windows_zip_step.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/source_date.cmake)
trivel_source_date(epoch ${SOURCE_DIR} "${GIT}")
if(NOT epoch)
  message(WARNING "SOURCE_DATE_EPOCH is not set and ${SOURCE_DIR} has no git history: "
                  "the zip is dated now and differs from build to build")
  string(TIMESTAMP epoch "%s" UTC)
endif()

# Copy the licence with Windows line endings, and the exe, beside the README (already in
# Windows line endings) in the release's folder, with permissions free of the umask.
get_filename_component(release ${ZIP} NAME_WLE)
set(files ${release}/trivel.exe ${release}/README.txt ${release}/LICENSE.txt)
file(READ ${SOURCE_DIR}/LICENSE licence)
string(REPLACE "\r\n" "\n" licence "${licence}")
string(REPLACE "\n" "\r\n" licence "${licence}")
set(stage ${FOLDER}/stage)
file(REMOVE_RECURSE ${stage})
file(MAKE_DIRECTORY ${stage}/${release})
file(WRITE ${stage}/${release}/LICENSE.txt "${licence}")
file(COPY ${EXE} ${FOLDER}/README.txt DESTINATION ${stage}/${release})
foreach(file IN LISTS files)
  file(CHMOD ${stage}/${file} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  execute_process(COMMAND touch -d @${epoch} ${stage}/${file} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(CHMOD ${stage}/${release}/trivel.exe PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
           GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

file(REMOVE ${ZIP})
# -X: no owner and no extra times; -D: no folder entries; TZ: the DOS time is local time.
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${ZIP_PROGRAM} -q -X -D ${ZIP} ${files}
                WORKING_DIRECTORY ${stage} COMMAND_ERROR_IS_FATAL ANY)
file(SHA256 ${ZIP} digest)
get_filename_component(name ${ZIP} NAME)
message(STATUS "${name} SHA-256 ${digest}")
