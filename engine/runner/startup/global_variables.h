// The global built-in variables (the running script's arguments, the room
// and its views and backgrounds, score, lives, health and captions, the
// input state, the last error, the clock, the folders, ...) are installed
// by family, each family by the module that owns its values:
//
//   ErrorVariables_Install       core/error_report.h
//   InputVariables_Install       base/input/io_state.h
//   FolderVariables_Install      base/save_area.h
//   ArgumentVariables_Install    world/script_registry.h
//   RoomVariables_Install        world/room_record.h
//   EventVariables_Install       world/event_dispatch.h
//   DateVariables_Install        world/date_builtins.h
//   DisplayVariables_Install     graphics/gr_device.h
//   RoomViewVariables_Install    resources/room_draw/room_draw.h
//   SpriteVariables_Install      resources/sprite_registry.h
//   FontVariables_Install        resources/fonts/font_builtins.h
//   PurchaseVariables_Install    services/purchase/iap_requests.h
//   GameValueVariables_Install   runner/commands/game_values.h
//   LoopVariables_Install        runner/loop/main_loop.h
//   GameInfoVariables_Install    runner/archive/loader_state.h
//   ViewMouseVariables_Install   runner/builtins/display_settings.h
//
// Each fills only variables that are registered (BuiltinVariable_Init) and
// still have their placeholder, so a variable another subsystem already
// serves is left alone and a test can install just the family it needs.
#pragma once

#include "engine/core/value.h"
#include "engine/world/script_registry.h"  // ScriptArgumentFrame: the argument variables read it

namespace kv {

// Installs every family above (production start-up). Returns the number
// installed.
int GlobalVariables_Install();

}  // namespace kv
