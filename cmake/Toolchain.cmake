# Compiler cache, fast linker and the warning set for project code.
find_program(KV_CCACHE ccache)
if(KV_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${KV_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${KV_CCACHE})
endif()
find_program(KV_MOLD mold)
if(KV_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

set(KV_WARNINGS -Wall -Wextra -Wno-unused-parameter)
if(KV_WERROR)
  list(APPEND KV_WARNINGS -Werror)
endif()
# GCC 12 at -O3 (Release) reports overlaps, bounds and copy sizes inside
# inlined libstdc++ string and vector code that cannot happen (fixed in GCC
# 13; `"[" + std::string(s)` is enough); those four checks stay on at every
# other level and compiler.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND KV_WARNINGS $<$<CONFIG:Release>:-Wno-restrict> $<$<CONFIG:Release>:-Wno-array-bounds>
       $<$<CONFIG:Release>:-Wno-stringop-overread> $<$<CONFIG:Release>:-Wno-stringop-overflow>)
endif()

if(KV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
