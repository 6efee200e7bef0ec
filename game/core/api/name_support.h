// What the generated name headers build on: the value, variable, resource
// and call types of the API. game/core/api/api.h includes one generated header
// per game source (the names that source uses: v::, obj::, spr::, ...,
// scr::, bi::), so this header must stand on its own.
#pragma once
#include "game/core/api/calls.h"
#include "game/core/api/ctx.h"
#include "game/core/api/resources.h"
#include "game/core/api/val.h"
#include "game/core/api/vars.h"
