#include "engine/world/world_reset.h"

#include "engine/data/data_reset.h"
#include "engine/world/collision_pass.h"
#include "engine/world/collision_sprites.h"
#include "engine/world/collision_tree.h"
#include "engine/world/date_builtins.h"
#include "engine/world/debug_builtins.h"
#include "engine/world/event_dispatch.h"
#include "engine/world/event_record.h"
#include "engine/world/frame_passes.h"
#include "engine/world/game_builtins.h"
#include "engine/world/layers/layer_globals.h"
#include "engine/world/gesture_events.h"
#include "engine/world/input_events.h"
#include "engine/world/instance_builtins.h"
#include "engine/world/instance_lifecycle.h"
#include "engine/world/instance_registry.h"
#include "engine/world/instance_variables.h"
#include "engine/world/motion.h"
#include "engine/world/motion_planning.h"
#include "engine/world/mp_grid.h"
#include "engine/world/object_lists.h"
#include "engine/world/object_table.h"
#include "engine/world/path_registry.h"
#include "engine/world/physics/physics_debug_draw.h"
#include "engine/world/physics/physics_fixture.h"
#include "engine/world/physics/physics_joints.h"
#include "engine/world/physics/physics_math.h"
#include "engine/world/room_live.h"
#include "engine/world/room_record.h"
#include "engine/world/room_save.h"
#include "engine/world/script_registry.h"
#include "engine/world/timeline_registry.h"
#include "engine/world/world_state.h"

namespace kv {

void World_ResetState() {
  // Rooms and instances go while the services their destructors call are
  // still installed.
  Room_ResetLiveRooms();
  World_ResetInstances();
  World_SetRoomLists(nullptr);
  Object_ClearAll();
  ObjectLists_Clear();
  Room_ResetState();
  Layer_ResetGlobals();  // after the rooms, whose layers went back to the pools
  Script_FreeAll();
  Script_ArgumentFrame() = ScriptArgumentFrame{};
  TimeLine_FreeAll();
  Path_FreeAll();
  MpGrid_DestroyAll();
  PhysicsJoint_ResetRegistry();  // the physics worlds went with the rooms
  PhysicsFixture_Reset();
  Physics_SetContextText(nullptr);
  CollisionTree_ResetState();
  GestureEvents_Remove();
  InputPass_Reset();

  World_CurrentRoom() = nullptr;
  World_CurrentRoomIndex() = -1;
  World_NewRoomCode() = -1;
  World_Modes() = WorldModes{};
  EventPassCounter() = 0;
  CollisionCount() = 0;
  CollisionTree_PassNumber() = 0;
  CollisionTree_VisitCount() = 0;
  Event_CurrentObject() = -1;
  Event_CurrentKind() = -1;
  Event_CurrentSub() = -1;
  Event_RecursionDepth() = 0;
  Action_RelativeFlag() = false;
  Instance_PendingRemovalCount() = 0;
  Variable_NotFoundFlag() = false;
  Date_SetUtc(false);
  Date_SetClock(nullptr);
  Debug_DisplayFlags() = 0;
  Debug_EventSwitches() = DebugEventSwitches{};
  MP_Settings() = PotentialSettings{};

  World_InstanceServices() = InstanceServices{};
  World_RoomServices() = RoomServices{};
  World_ControlServices() = ControlServices{};
  World_CollisionSprites() = CollisionSpriteServices{};
  World_InstanceLayerServices() = InstanceLayerServices{};
  InputPass_Services() = InputPassServices{};
  GestureWorld_Services() = GestureWorldServices{};
  Physics_DrawHooks() = PhysicsDrawHooks{};
  Motion_SetSpriteSizeHook(nullptr);
  MpGrid_SetDrawHook(nullptr);
  SetCodeEntryNameProvider(nullptr);
}

void World_Reset() {
  World_ResetState();
  Data_Reset();
}

}  // namespace kv
