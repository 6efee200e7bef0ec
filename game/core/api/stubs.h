// Stand-ins for game code that is not written yet.
//
// A script the game declares (resources.json, "scripts") but nobody has
// written runs as a logging stub: each call writes "Stub called: <name>
// (not written yet)" to the debug console and gives undefined; tools/gamegen
// lists every such script (game_gen/stubs.txt) and warns at each build.
//
// A stage of an event that belongs to code not written yet is marked in
// place with GAME_STUB(name); it logs the same way and lets the event go
// on. The generator lists these too.
#pragma once
#include <string>
#include <vector>

#include "engine/core/value.h"
#include "game/core/api/ctx.h"

namespace kv {
class CInstance;
}

namespace kv::game {

namespace detail {
RValue* LogStubCall(const char* script, CInstance* self, CInstance* other, RValue* result, int argc, RValue** args);
void LogStubStage(const Ctx& c, const char* stage);
}  // namespace detail

// The names of the stubs called since the last Stubs_ClearCalled(), in order.
const std::vector<std::string>& Stubs_Called();
void Stubs_ClearCalled();

}  // namespace kv::game

#define GAME_STUB(name) ::kv::game::detail::LogStubStage(c, #name)
