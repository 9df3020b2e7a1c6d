# The game needs nothing of libstdc++ or libgcc_s at run time, so neither library is
# loaded at all. A package links no private copy of a system library, and loading the
# shared libstdc++ would leave resident about 1.3 MiB of pages the game never uses
# (bench/measure: peak-resident). Its code uses no type information and throws
# nothing, the device interface has no virtual destructor (no sized operator delete),
# and the linker keeps only the libraries something is taken from. The package test
# checks the binary's NEEDED entries.
# The test doubles throw, so only the game's own libraries go without exceptions; a
# test's exception still unwinds through their frames, which keep unwind tables.
foreach(target IN ITEMS console terminal game trivel)
  target_compile_options(${target} PRIVATE -fno-rtti -fno-exceptions -funwind-tables)
endforeach()
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  target_link_options(trivel PRIVATE LINKER:--as-needed)
endif()
