# Keep the package's modes free of the build's umask. cpack runs this twice: on the staged files before it packs them (CPACK_PRE_BUILD_SCRIPTS) and on the
# .deb it made (CPACK_POST_BUILD_SCRIPTS, which list the package in CPACK_PACKAGE_FILES).
set(directory_modes OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Make every directory 0755: installing creates them through the umask (under 077 they
# come out 0700), and the package keeps the modes it finds. Files need nothing, as
# install() gives each its mode (0755 for the game, 0644 for the rest).
if(NOT DEFINED CPACK_PACKAGE_FILES)
  file(GLOB_RECURSE entries LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
  foreach(entry IN LISTS entries)
    if(IS_DIRECTORY "${entry}")
      file(CHMOD "${entry}" PERMISSIONS ${directory_modes})
    endif()
  endforeach()
  return()
endif()

# Set the mode in each member's header of the .deb (an ar archive) to 0644, as dpkg-deb
# writes it: cpack leaves the modes of the files it wrote them from, 0600 under umask
# 077. Each header is 60 characters (the mode an octal field at 40, the size a decimal
# one at 48), and each member starts at an even offset.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  set(mode_field ${deb}.mode)
  file(WRITE ${mode_field} "100644  ")
  file(READ ${deb} magic LIMIT 8)
  if(NOT magic STREQUAL "!<arch>\n")
    message(FATAL_ERROR "${deb} is not an ar archive")
  endif()
  file(SIZE ${deb} end)
  set(header 8)
  while(header LESS end)
    math(EXPR mode "${header} + 40")
    math(EXPR size "${header} + 48")
    file(READ ${deb} size OFFSET ${size} LIMIT 10)
    string(STRIP "${size}" size)
    execute_process(COMMAND dd if=${mode_field} of=${deb} bs=1 seek=${mode} conv=notrunc status=none
                    COMMAND_ERROR_IS_FATAL ANY)
    math(EXPR header "${header} + 60 + ${size} + ${size} % 2")
  endwhile()
  file(REMOVE ${mode_field})
endforeach()
