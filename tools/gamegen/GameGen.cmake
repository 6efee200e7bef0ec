# kv_gamegen(<target> REGISTRY <name> OUT <dir> ROOTS <dirs...> [FUNCTIONS_ONLY])
#
# Runs tools/gamegen/gamegen.py over the game sources under ROOTS and adds
# what it writes to <target>:
#   full mode: <OUT>/<name>_registry.cpp, <OUT>/<name>_objects.cpp and the
#              name headers <OUT>/game/gen/names.h, engine_names.h (OUT joins
#              the target's public include folders);
#   FUNCTIONS_ONLY: <OUT>/<name>_registry.cpp with kv_gen_<name>_register().
# The generator rewrites a file only when its text changes, so adding a
# function or a name rebuilds only what includes the changed output.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(KV_GAMEGEN_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/gamegen.py)

function(kv_gamegen target)
  cmake_parse_arguments(G "FUNCTIONS_ONLY" "REGISTRY;OUT" "ROOTS" ${ARGN})
  set(stamp ${G_OUT}/${G_REGISTRY}.stamp)
  set(args --out ${G_OUT} --registry ${G_REGISTRY} --stamp ${stamp})
  set(inputs ${KV_GAMEGEN_SCRIPT})
  foreach(root ${G_ROOTS})
    list(APPEND args --root ${root})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${root}/*.cpp ${root}/*.h ${root}/object.json)
    list(APPEND inputs ${found})
  endforeach()
  set(sources ${G_OUT}/${G_REGISTRY}_registry.cpp)
  set(outputs ${sources})
  if(G_FUNCTIONS_ONLY)
    list(APPEND args --functions-only)
  else()
    set(direct ${PROJECT_SOURCE_DIR}/game/core/api/bi_direct.h)
    list(APPEND args --engine-dir ${PROJECT_SOURCE_DIR}/engine --direct-builtins ${direct})
    list(APPEND inputs ${direct} ${PROJECT_SOURCE_DIR}/engine/core/builtin_variables_list.cpp
         ${PROJECT_SOURCE_DIR}/engine/core/constants_builtin.cpp)
    list(APPEND sources ${G_OUT}/${G_REGISTRY}_objects.cpp)
    list(APPEND outputs ${G_OUT}/${G_REGISTRY}_objects.cpp ${G_OUT}/game/gen/names.h ${G_OUT}/game/gen/engine_names.h)
  endif()
  list(REMOVE_DUPLICATES inputs)
  add_custom_command(
    OUTPUT ${stamp}
    BYPRODUCTS ${outputs}
    COMMAND ${Python3_EXECUTABLE} ${KV_GAMEGEN_SCRIPT} ${args}
    DEPENDS ${inputs}
    COMMENT "gamegen: ${G_REGISTRY}"
    VERBATIM)
  add_custom_target(${target}_gamegen DEPENDS ${stamp})
  set_source_files_properties(${sources} PROPERTIES GENERATED TRUE)
  target_sources(${target} PRIVATE ${sources})
  if(NOT G_FUNCTIONS_ONLY)
    target_include_directories(${target} PUBLIC ${G_OUT})
  endif()
  add_dependencies(${target} ${target}_gamegen)
endfunction()
