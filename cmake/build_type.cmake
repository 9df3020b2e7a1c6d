# Make a build given no type a release build, so that `cmake -S . -B b` makes the game
# optimised; keep a type the caller names, `None` from a distribution's helper included.
# Generators that hold several types choose one at build time instead.
get_property(multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
if(NOT multi_config AND NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE Release CACHE STRING "Debug, Release, RelWithDebInfo, MinSizeRel or None" FORCE)
endif()
