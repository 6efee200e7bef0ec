// The game-code API: everything a game source file needs.
//
//   #include "game/core/api/api.h"
//   using namespace kv::game;
//
//   GAME_EVENT(obj_player, Step, 0) {
//     if (truthy(c[v::paused])) return;
//     ...
//   }
//
// See docs/GAME_CODE.md for the convention. The API itself is api_core.h (the
// build precompiles it); the game names a source uses (v::, obj::, ...,
// scr::, bi::) come from the header tools/gamegen writes for that source,
// named by KV_NAMES_HEADER, which the build defines per source. This file has
// no include guard on purpose: a source's own include of it must reach the
// names after the precompiled API.
#include "game/core/api/api_core.h"

#if defined(KV_NAMES_HEADER) && !defined(KV_GAME_NAMES_INCLUDED)
#define KV_GAME_NAMES_INCLUDED
#include KV_NAMES_HEADER
#endif
