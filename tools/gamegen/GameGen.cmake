# Game-code generation (tools/gamegen/gamegen.py).
#
# kv_gamegen_functions(<target> REGISTRY <name> OUT <dir> ROOTS <dirs...>)
#   the markers of ROOTS only: <OUT>/<name>_registry.cpp with
#   kv_gen_<name>_register() (the sample).
#
# kv_gamegen_game(GAME <target> TESTS <test target> OUT <dir>
#                 GAME_ROOTS <dirs...> TEST_ROOTS <dirs...>)
#   the game: every name the game and its tests use, checked; the game's
#   registry and definitions go to GAME, the names only tests use to TESTS
#   (added by kv_gamegen_attach_tests once that target exists). Every source
#   of both targets gets its own generated names header, which
#   game/core/api/api.h includes (KV_NAMES_HEADER, defined per source), so a
#   new name rebuilds only the sources that use it (and the registries).
# The generator rewrites a file only when its text changes.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(KV_GAMEGEN_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/gamegen.py)
# The engine's built-in table for the game's archives (major version 1), as
# tools/builtins/dump_builtins prints it; a test keeps it equal to the engine's.
set(KV_ENGINE_BUILTINS ${PROJECT_SOURCE_DIR}/tests/tools/builtins/data/builtins_major1.tsv)

function(kv_gamegen_functions target)
  cmake_parse_arguments(G "" "REGISTRY;OUT" "ROOTS" ${ARGN})
  set(stamp ${G_OUT}/${G_REGISTRY}.stamp)
  set(args --out ${G_OUT} --registry ${G_REGISTRY} --stamp ${stamp} --functions-only)
  set(inputs ${KV_GAMEGEN_SCRIPT})
  foreach(root ${G_ROOTS})
    list(APPEND args --root ${root})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${root}/*.cpp ${root}/*.h)
    list(APPEND inputs ${found})
  endforeach()
  set(sources ${G_OUT}/${G_REGISTRY}_registry.cpp)
  add_custom_command(OUTPUT ${stamp} BYPRODUCTS ${sources}
    COMMAND ${Python3_EXECUTABLE} ${KV_GAMEGEN_SCRIPT} ${args}
    DEPENDS ${inputs} COMMENT "gamegen: ${G_REGISTRY}" VERBATIM)
  add_custom_target(${target}_gamegen DEPENDS ${stamp})
  set_source_files_properties(${sources} PROPERTIES GENERATED TRUE)
  target_sources(${target} PRIVATE ${sources})
  add_dependencies(${target} ${target}_gamegen)
endfunction()

# Gives every .cpp of <target> found under <roots> its names header, and
# makes the file names that game code records (errors name the game file and
# line) relative to the project.
function(kv_gamegen_force_names target out)
  file(RELATIVE_PATH from_build ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR})
  string(REGEX REPLACE "/$" "" from_build "${from_build}")
  target_compile_options(${target} PRIVATE -fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=
                         -fmacro-prefix-map=${from_build}/=)
  target_include_directories(${target} PRIVATE ${out})
  get_target_property(srcs ${target} SOURCES)
  foreach(src ${srcs})
    if(NOT src MATCHES "\\.cpp$")
      continue()
    endif()
    if(NOT IS_ABSOLUTE ${src})
      get_target_property(dir ${target} SOURCE_DIR)
      set(src ${dir}/${src})
    endif()
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${src})
    if(NOT rel MATCHES "^(game|tests/game|samples|bench/game)/")
      continue()
    endif()
    set(header ${out}/names/${rel}.h)
    set_property(SOURCE ${src} TARGET_DIRECTORY ${target} APPEND PROPERTY
                 COMPILE_DEFINITIONS "KV_NAMES_HEADER=\"names/${rel}.h\"")
    set_property(SOURCE ${src} TARGET_DIRECTORY ${target} APPEND PROPERTY OBJECT_DEPENDS ${header})
    set_property(GLOBAL APPEND PROPERTY KV_GAMEGEN_HEADERS ${header})
  endforeach()
endfunction()

function(kv_gamegen_game)
  cmake_parse_arguments(G "" "GAME;OUT" "GAME_ROOTS;TEST_ROOTS;SAMPLE_ROOTS" ${ARGN})
  set(stamp ${G_OUT}/game.stamp)
  set(args --out ${G_OUT} --registry game --stamp ${stamp} --project-root ${PROJECT_SOURCE_DIR}
      --engine-dir ${PROJECT_SOURCE_DIR}/engine --builtins ${KV_ENGINE_BUILTINS}
      --direct-builtins ${PROJECT_SOURCE_DIR}/game/core/api/bi_direct.h)
  set(inputs ${KV_GAMEGEN_SCRIPT} ${KV_ENGINE_BUILTINS} ${PROJECT_SOURCE_DIR}/game/core/api/bi_direct.h
      ${PROJECT_SOURCE_DIR}/engine/core/builtin_variables_list.cpp ${PROJECT_SOURCE_DIR}/engine/core/constants_builtin.cpp)
  foreach(root ${G_GAME_ROOTS})
    list(APPEND args --root ${root})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${root}/*.cpp ${root}/*.h ${root}/*.json)
    list(APPEND inputs ${found})
  endforeach()
  foreach(root ${G_TEST_ROOTS})
    list(APPEND args --test-root ${root})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${root}/*.cpp ${root}/*.h)
    list(APPEND inputs ${found})
  endforeach()
  foreach(root ${G_SAMPLE_ROOTS})
    list(APPEND args --sample-root ${root})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${root}/*.cpp ${root}/*.h)
    list(APPEND inputs ${found})
  endforeach()
  set(game_sources ${G_OUT}/game_registry.cpp ${G_OUT}/game_objects.cpp)
  set(test_sources ${G_OUT}/game_tests_registry.cpp)
  # Every source of the game and of its tests gets a names header.
  set(headers ${G_OUT}/game/gen/engine_names.h)
  foreach(root ${G_GAME_ROOTS} ${G_TEST_ROOTS} ${G_SAMPLE_ROOTS})
    file(GLOB_RECURSE cpps CONFIGURE_DEPENDS ${root}/*.cpp)
    foreach(cpp ${cpps})
      file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${cpp})
      list(APPEND headers ${G_OUT}/names/${rel}.h)
    endforeach()
  endforeach()
  add_custom_command(OUTPUT ${stamp}
    BYPRODUCTS ${game_sources} ${test_sources} ${headers} ${G_OUT}/stubs.txt
    COMMAND ${Python3_EXECUTABLE} ${KV_GAMEGEN_SCRIPT} ${args}
    DEPENDS ${inputs} COMMENT "gamegen: game" VERBATIM)
  add_custom_target(kv_gamegen_run DEPENDS ${stamp})
  set_source_files_properties(${game_sources} ${test_sources} PROPERTIES GENERATED TRUE)
  target_sources(${G_GAME} PRIVATE ${game_sources})
  target_include_directories(${G_GAME} PUBLIC ${G_OUT})
  add_dependencies(${G_GAME} kv_gamegen_run)
  kv_gamegen_force_names(${G_GAME} ${G_OUT})
  set(KV_GAMEGEN_OUT ${G_OUT} CACHE INTERNAL "")
endfunction()

# A target of the game's tests: a names header for each of its sources, and
# (WITH_REGISTRY, the test binary) the registry of the names only tests use.
function(kv_gamegen_attach_tests target)
  cmake_parse_arguments(A "WITH_REGISTRY" "" "" ${ARGN})
  if(A_WITH_REGISTRY)
    target_sources(${target} PRIVATE ${KV_GAMEGEN_OUT}/game_tests_registry.cpp)
  endif()
  add_dependencies(${target} kv_gamegen_run)
  kv_gamegen_force_names(${target} ${KV_GAMEGEN_OUT})
endfunction()
