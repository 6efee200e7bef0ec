// The game's compiled functions and tables as the runner sees them, and
// what happens to them at each load:
//
//   Game_RegisterCompiledGame()  once at start-up (the runner's main, the
//                                test harness): the generated functions,
//                                variable names and built-in cells go to the
//                                runner's compiled-game registry
//   ... the archive loads; the runner links every code by name ...
//   resources                    every resource cell is looked up by name;
//                                the names the archive lacks are listed once
//                                ("Game resources missing (n): ...")
#pragma once
#include <string>
#include <vector>

#include "engine/core/registration.h"
#include "engine/runner/startup/compiled_game.h"
#include "game/core/api/calls.h"
#include "game/core/api/resources.h"

namespace kv::game {

namespace detail {
// The generated tables (game_registry.cpp in the build tree).
struct GeneratedTables {
  const NamedCompiledFunction* functions;
  int functionCount;
  const char* const* variableNames;
  int variableCount;
  ScriptCell* scripts;
  int scriptCount;
  BuiltinIdRow* builtins;
  int builtinCount;
  const ResourceGroup* resources;
  int resourceGroupCount;
  const char* const* stubNames;  // declared scripts nobody wrote yet
  int stubCount;
};
const GeneratedTables& Generated();

// What the game's tests add: the functions of their own markers and the
// variable names only tests use (slots after the game's).
struct GeneratedExtension {
  const NamedCompiledFunction* functions;
  int functionCount;
  const char* const* variableNames;
  int variableCount;
};
// Defined by the tests' generated registry (linked into the test binary only).
const GeneratedExtension& GeneratedForTests();
}  // namespace detail

// Registers the game with the runner's compiled-game registry (once; later
// calls do nothing).
void Game_RegisterCompiledGame();
// The same with what the tests add (the game test harness).
void Game_RegisterCompiledGameWith(const detail::GeneratedExtension& extra);
// The declared scripts that run as logging stubs.
std::vector<std::string> Game_StubNames();

// Looks every resource cell up by name in the loaded archive (the runner
// calls it after each link); returns the names that were not found.
std::vector<std::string> Game_ResolveResources();
// The names the last resolution did not find, as "obj::obj_x".
const std::vector<std::string>& Game_MissingResources();

// The cells by name (null when the game code never names it).
ScriptCell* Game_FindScriptCell(const char* name);
ResCell* Game_FindResourceCell(const char* ns, const char* name);
int Game_VariableSlot(const char* name);  // -1 when the game has no such variable

}  // namespace kv::game
