// A scaffolding piece's step runs only its parent's step: having no
// parent, it does nothing, so a piece never burns or breaks on its own.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_scaffolding, Step, 0) { event_inherited(c); }
