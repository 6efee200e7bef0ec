// The game-code API without the per-file names: every game source includes
// it through api.h, and the build precompiles it.
//
//   #include "game/core/api/api.h"
//   using namespace kv::game;
//
//   GAME_EVENT(obj_player, Step, 0) {
//     if (truthy(c[v::paused])) return;
//     ...
//   }
//
// See docs/GAME_CODE.md for the convention.
#pragma once
#include "game/core/api/bi_direct.h"
#include "game/core/api/calls.h"
#include "game/core/api/ctx.h"
#include "game/core/api/flow.h"
#include "game/core/api/helpers.h"
#include "game/core/api/markers.h"
#include "game/core/api/resources.h"
#include "game/core/api/stubs.h"
#include "game/core/api/val.h"
#include "game/core/api/vars.h"
#include "game/core/api/with.h"
#include "game/core/enums.h"
#include "game/gen/engine_names.h"
