# The game binary carries the few parts of libstdc++ and libgcc it uses instead of
# loading their shared copies: the loader's relocation of those copies leaves pages
# resident that the game never uses, about a third of its peak resident memory
# (bench/measure: peak-resident, and the hwm baselines of small C programs).
# Sanitizer builds keep the shared libraries, as their runtimes expect.
option(TRIVEL_STATIC_LIBSTDCXX "Link libstdc++ and libgcc into the game binary" ON)
if(TRIVEL_STATIC_LIBSTDCXX AND NOT TRIVEL_SANITIZE)
  target_link_options(trivel PRIVATE -static-libstdc++ -static-libgcc)
endif()
