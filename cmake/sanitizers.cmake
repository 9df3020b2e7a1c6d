# With TRIVEL_SANITIZE=ON, build everything with AddressSanitizer and
# UndefinedBehaviorSanitizer; abort the test that caused any finding.
option(TRIVEL_SANITIZE "Build with address and undefined-behaviour sanitizers" OFF)
if(TRIVEL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()
