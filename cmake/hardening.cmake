# Flags every build gets on top of the CXXFLAGS and LDFLAGS of the caller (CMake reads
# both from the environment on the first configure), so that a distribution's own
# flags are honoured and the game is hardened and reproducible whatever they are.
#
# Source and build paths are written relative to the tree: the binary does not depend
# on the folder it was built in, debugging information included.
add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}=."
                    "-ffile-prefix-map=${PROJECT_BINARY_DIR}=.")

if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
  return()
endif()
# The hardening of a Debian package: a stack protector, checked string and memory
# calls in optimised builds (unless the caller chose a level of its own; the
# sanitizers check those calls themselves), and relocations read-only after start.
add_compile_options(-fstack-protector-strong -fno-ident)
if(NOT TRIVEL_SANITIZE AND NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE")
  add_compile_options($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-D_FORTIFY_SOURCE=2>)
endif()
add_link_options(LINKER:-z,relro,-z,now)
