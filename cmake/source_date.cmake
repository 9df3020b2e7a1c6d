# trivel_source_date(<variable> <source folder> <git program or empty>)
# Set <variable> to the time every file of a download is dated, in seconds since 1970:
# SOURCE_DATE_EPOCH when the caller set it, else the time of the source's last commit,
# else empty (no git, or no history), for the caller to say what it does instead.
function(trivel_source_date variable source git)
  set(epoch "")
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(epoch $ENV{SOURCE_DATE_EPOCH})
  elseif(git)
    execute_process(COMMAND ${git} -C ${source} log -1 --format=%ct
                    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(NOT epoch MATCHES "^[0-9]+$")
    set(epoch "")
  endif()
  set(${variable} "${epoch}" PARENT_SCOPE)
endfunction()
