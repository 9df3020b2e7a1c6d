# Draw the game's icon as PNG files from desktop/trivel.svg: the browser's web app
# manifest and the Windows exe's icon both take their sizes from here, so there is
# one picture and one way to draw it.
#   trivel_icon_pngs(<variable> <size>...)
# Add a rule for ${PROJECT_BINARY_DIR}/icons/trivel-<size>.png at each size (square,
# in pixels) and set <variable> to the list of those files, in the order given.
# Nothing is drawn until a target depends on the files.
find_program(TRIVEL_RSVG_CONVERT rsvg-convert
             DOC "rsvg-convert (Debian's librsvg2-bin), which draws the icon's PNG sizes")

function(trivel_icon_pngs variable)
  if(NOT TRIVEL_RSVG_CONVERT)
    message(FATAL_ERROR "the icon's PNG sizes need rsvg-convert: apt-get install librsvg2-bin")
  endif()
  set(source ${PROJECT_SOURCE_DIR}/desktop/trivel.svg)
  set(pngs "")
  foreach(size IN LISTS ARGN)
    set(png ${PROJECT_BINARY_DIR}/icons/trivel-${size}.png)
    # Two rules for one file would race in a parallel build: the first caller's wins.
    get_property(known GLOBAL PROPERTY TRIVEL_ICON_${size})
    if(NOT known)
      set_property(GLOBAL PROPERTY TRIVEL_ICON_${size} ON)
      add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/icons
        COMMAND ${TRIVEL_RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${source}
        DEPENDS ${source}
        COMMENT "Drawing the icon at ${size}x${size}"
        VERBATIM)
    endif()
    list(APPEND pngs ${png})
  endforeach()
  set(${variable} ${pngs} PARENT_SCOPE)
endfunction()
