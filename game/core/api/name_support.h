// What the generated name headers (game/gen/names.h, game/gen/engine_names.h)
// build on: the value, variable, resource and call types of the API.
#pragma once
#include "game/core/api/calls.h"
#include "game/core/api/ctx.h"
#include "game/core/api/resources.h"
#include "game/core/api/val.h"
#include "game/core/api/vars.h"
