# Add these flags to every build on top of the caller's CXXFLAGS and LDFLAGS (CMake reads
# both from the environment on the first configure): honour a distribution's own flags,
# and harden the game and keep it reproducible whatever they are.
#
# Write source and build paths relative to the tree, so that the binary, debugging
# information included, does not depend on the folder it was built in.
add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}=."
                    "-ffile-prefix-map=${PROJECT_BINARY_DIR}=.")

if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
  return()
endif()
# Harden as a Debian package is: protect the stack, check string and memory calls in
# optimised builds (unless the caller chose a level of its own; the sanitizers check
# those calls themselves), and make relocations read-only after start.
add_compile_options(-fstack-protector-strong -fno-ident)
if(NOT TRIVEL_SANITIZE AND NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE")
  add_compile_options($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-D_FORTIFY_SOURCE=2>)
endif()
add_link_options(LINKER:-z,relro,-z,now)
