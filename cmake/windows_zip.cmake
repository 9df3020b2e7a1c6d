# Make the download for Windows on every build: trivel-<version>-windows-x64.zip with one
# folder of the same name that holds the exe, a README.txt and the licence as
# LICENSE.txt, both with Windows line endings so that any Notepad reads them.
# windows_zip_step.cmake packs it and prints its SHA-256.
#   trivel_windows_zip(<exe target> <README template>)
find_program(TRIVEL_ZIP zip DOC "Info-ZIP's zip (Debian's zip), which makes the Windows download")
find_program(TRIVEL_GIT git)

function(trivel_windows_zip exe_target readme_template)
  if(NOT TRIVEL_ZIP)
    message(FATAL_ERROR "the Windows download needs zip: apt-get install zip")
  endif()
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/zip)
  configure_file(${readme_template} ${folder}/README.txt @ONLY NEWLINE_STYLE CRLF)
  set(zip ${PROJECT_BINARY_DIR}/trivel-${PROJECT_VERSION}-windows-x64.zip)
  add_custom_target(windows_zip ALL
    COMMAND ${CMAKE_COMMAND} -DZIP_PROGRAM=${TRIVEL_ZIP} -DGIT=${TRIVEL_GIT}
            -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DEXE=$<TARGET_FILE:${exe_target}>
            -DFOLDER=${folder} -DZIP=${zip} -P ${PROJECT_SOURCE_DIR}/cmake/windows_zip_step.cmake
    DEPENDS ${exe_target}
    BYPRODUCTS ${zip}
    COMMENT "Packing trivel-${PROJECT_VERSION}-windows-x64.zip"
    VERBATIM)
endfunction()
