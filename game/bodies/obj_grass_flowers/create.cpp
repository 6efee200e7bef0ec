// A flower patch plays its six frames once.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_grass_flowers, Create, 0) { c[bv::image_speed] = 0.2; }
