// The text controller draws nothing; its GUI draw event is empty.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_text_controller, Draw, 64) {}
