// The markers that define the game's compiled functions, each once:
//
//   GAME_EVENT(obj_player, Step, 0) { ... }               qvs_Object_obj_player_Step_0
//   GAME_EVENT(obj_barrel, Collision, obj_player) { ... } qvs_Object_obj_barrel_Collision_obj_player
//   GAME_SCRIPT(scr_carrying) { ...; return Val(); }      qvs_Script_scr_carrying
//   GAME_ROOM(room_title) { ... }                         qvs_Room_room_title_Create
//   GAME_ROOM_CC(room_title, 2713) { ... }                qvs_RoomCC_room_title_2713_Create
//
// An event or room body sees `c` (Ctx: self and other); a script body sees
// `c` and `args` and returns its value (a Val). Event kinds: Create,
// Destroy, Alarm, Step, Collision, Keyboard, Mouse, Other, Draw, KeyPress,
// KeyRelease, Trigger, CleanUp, Gesture, PreCreate; a collision names the
// other object. Markers stand at file scope (outside any namespace).
//
// tools/gamegen finds the markers and lists every function in the
// generated registry; the runner links each archive code to the function
// whose name it derives from the archive (see docs/GAME_CODE.md).
#pragma once
#include "engine/core/error.h"
#include "game/core/api/calls.h"
#include "game/core/api/ctx.h"
#include "game/core/api/val.h"

#define KV_GAME_EVENT_FUNCTION(fn, text)                                   \
  static void fn##_body(::kv::game::Ctx& c);                               \
  void fn(::kv::CInstance* self, ::kv::CInstance* other) {                 \
    ::kv::ScopedScriptFrame kv_frame(text);                                \
    kv_frame.SetLine(__LINE__);                                            \
    kv_frame.SetFile(__FILE__);                                            \
    ::kv::game::Ctx c{self, other};                                        \
    fn##_body(c);                                                          \
  }                                                                        \
  static void fn##_body([[maybe_unused]] ::kv::game::Ctx& c)

#define GAME_EVENT(object, kind, sub) \
  KV_GAME_EVENT_FUNCTION(qvs_Object_##object##_##kind##_##sub, "qvs_Object_" #object "_" #kind "_" #sub)

#define GAME_ROOM(room) KV_GAME_EVENT_FUNCTION(qvs_Room_##room##_Create, "qvs_Room_" #room "_Create")

#define GAME_ROOM_CC(room, number) \
  KV_GAME_EVENT_FUNCTION(qvs_RoomCC_##room##_##number##_Create, "qvs_RoomCC_" #room "_" #number "_Create")

#define GAME_SCRIPT(script)                                                                            \
  static ::kv::game::Val qvs_Script_##script##_body(::kv::game::Ctx& c, ::kv::game::Args args);       \
  ::kv::RValue* qvs_Script_##script(::kv::CInstance* self, ::kv::CInstance* other, ::kv::RValue* result, \
                                    int argc, ::kv::RValue** argv) {                                   \
    ::kv::ScopedScriptFrame kv_frame("qvs_Script_" #script);                                           \
    kv_frame.SetLine(__LINE__);                                                                        \
    kv_frame.SetFile(__FILE__);                                                                        \
    ::kv::game::Ctx c{self, other};                                                                    \
    return ::kv::game::detail::ReturnScriptResult(                                                     \
        qvs_Script_##script##_body(c, ::kv::game::Args(argc, argv)), result);                          \
  }                                                                                                    \
  static ::kv::game::Val qvs_Script_##script##_body([[maybe_unused]] ::kv::game::Ctx& c,               \
                                                    [[maybe_unused]] ::kv::game::Args args)
