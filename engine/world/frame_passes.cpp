// The step, alarm and movement passes and the per-frame instance
// preparation.
#include "engine/world/frame_passes.h"

#include <cmath>

#include "engine/world/event_dispatch.h"
#include "engine/world/instance_registry.h"
#include "engine/world/object_events.h"
#include "engine/world/physics/physics_room.h"
#include "engine/world/room_record.h"

namespace kv {

FramePreparation Frame_PrepareInstances() {
  FramePreparation noted;
  for (CInstance* i = World_RoomLists().active.head; i;) {
    CInstance* next = i->next_in_room;
    if (next) __builtin_prefetch(next);
    i->xprevious = i->x;
    i->yprevious = i->y;
    i->path_positionprevious = i->path_position;
    if (i->timeline_running) noted.anyTimeline = true;
    if (i->path_index >= 0) noted.anyPath = true;
    AdvanceImageIndex(i);
    i = next;
  }
  return noted;
}

void AdvanceImageIndex(CInstance* i) {
  const InstanceServices& s = World_InstanceServices();
  int speedType = 0;
  float spriteSpeed = 0;
  const bool spriteSpeedKnown = World_Modes().layerEra && s.spritePlaybackSpeed &&
                                s.spritePlaybackSpeed(i->sprite_index, &speedType, &spriteSpeed);
  if (!spriteSpeedKnown) {
    i->image_index += i->image_speed;
  } else if (speedType == 1) {
    i->image_index += i->image_speed * spriteSpeed;
  } else {
    const double fps = s.framesPerSecond ? s.framesPerSecond() : 30.0;
    if (fps != 0) i->image_index = static_cast<float>(i->image_index + spriteSpeed / fps * i->image_speed);
  }
  const int frames = i->GetImageNumber();
  const double index = i->image_index;
  if (index >= 0 && std::floor(index) < frames) return;
  if (index < 0)
    i->image_index += static_cast<float>(frames);
  else
    i->image_index -= static_cast<float>(frames);
  PerformInstanceEvent(i, i, EVENT_OTHER, OTHER_ANIMATION_END);
}

void HandleObjectEvent(int kind, int sub) {
  Pass_ForListedInstances(kind, sub, [kind, sub](CInstance* i) { PerformInstanceEvent(i, i, kind, sub); });
}

void HandleStep(int sub) { HandleObjectEvent(EVENT_STEP, sub); }

void HandleAlarm() {
  const uint64_t kept = Pass_Begin();
  for (int a = 0; a < kInstanceAlarmCount; ++a) {
    for (int32_t index : ObjectLists_Get(EVENT_ALARM, a)) {
      CObject* o = Object_Get(index);
      if (!o) continue;
      for (InstanceNode* n = o->instances.head; n;) {
        InstanceNode* next = n->next;
        CInstance* i = n->instance;
        if (Pass_IsLive(i, kept)) {
          if (i->alarm[a] >= 0) --i->alarm[a];
          if (i->alarm[a] == 0) PerformInstanceEvent(i, i, EVENT_ALARM, a);
        }
        n = next;
      }
    }
  }
}

bool HandleInstanceMovement(bool anyPath) {
  CRoom* room = World_CurrentRoom();
  if (room && room->physics) {
    PhysicsWorld_StepRoom(*room, anyPath);
    return true;
  }
  const uint64_t kept = Pass_Begin();
  for (CInstance* i = World_RoomLists().active.head; i;) {
    CInstance* next = i->next_in_room;
    if (next) __builtin_prefetch(next);
    i->ApplyFrictionGravity();
    if (i->FollowPath() && i->creation_stamp <= kept) PerformInstanceEvent(i, i, EVENT_OTHER, OTHER_END_OF_PATH);
    i->SetPosition(i->x + i->hspeed, i->y + i->vspeed);
    i = next;
  }
  return false;
}

}  // namespace kv
