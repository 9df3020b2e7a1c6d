# Load neither libstdc++ nor libgcc_s at run time: the game needs nothing of them. A
# package links no private copy of a system library, and loading the shared libstdc++
# would leave resident about 1.3 MiB of pages the game never uses (bench/measure:
# peak-resident). Its code uses no type information and throws nothing, the device
# interface has no virtual destructor (no sized operator delete), and the linker keeps
# only the libraries something is taken from. The package test checks the binary's
# NEEDED entries.
# This holds for every target of the game's folders that the default build makes;
# the scripted device, built only for the tests (EXCLUDE_FROM_ALL), throws. A test's
# exception still unwinds through the game's frames, which keep unwind tables.
foreach(folder IN ITEMS console terminal game)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_property(test_only TARGET ${target} PROPERTY EXCLUDE_FROM_ALL)
    if(NOT test_only)
      target_compile_options(${target} PRIVATE -fno-rtti -fno-exceptions -funwind-tables)
    endif()
  endforeach()
endforeach()
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  target_link_options(trivel PRIVATE LINKER:--as-needed)
endif()
