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

namespace {

// The preparation reads the image, the position and the path and timeline
// state.
struct PrefetchPreparation {
  void operator()(const CInstance* i) const { Instance_PrefetchSpan(&i->sprite_index, &i->timeline_running); }
};

// Movement reads the motion and path state and moves the instance.
struct PrefetchMovement {
  void operator()(const CInstance* i) const {
    Instance_PrefetchSpan(&i->bbox_dirty, &i->creation_stamp);
    Instance_PrefetchSpan(&i->x, &i->path_endaction);
  }
};

// The alarm pass reads the pass marks and the alarms.
struct PrefetchAlarms {
  void operator()(const CInstance* i) const {
    PrefetchPassMarks()(i);
    Instance_PrefetchSpan(&i->alarm[0], &i->alarm[kInstanceAlarmCount - 1]);
  }
};

}  // namespace

FramePreparation Frame_PrepareInstances() {
  FramePreparation noted;
  WalkRoomList(
      World_RoomLists().active,
      [&noted](CInstance* i) {
        i->xprevious = i->x;
        i->yprevious = i->y;
        i->path_positionprevious = i->path_position;
        if (i->timeline_running) noted.anyTimeline = true;
        if (i->path_index >= 0) noted.anyPath = true;
        AdvanceImageIndex(i);
      },
      PrefetchPreparation{});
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
      WalkObjectList(
          o->instances,
          [a, kept](CInstance* i) {
            if (!Pass_IsLive(i, kept)) return;
            if (i->alarm[a] >= 0) --i->alarm[a];
            if (i->alarm[a] == 0) PerformInstanceEvent(i, i, EVENT_ALARM, a);
          },
          PrefetchAlarms{});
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
  WalkRoomList(
      World_RoomLists().active,
      [kept](CInstance* i) {
        i->ApplyFrictionGravity();
        if (i->FollowPath() && i->creation_stamp <= kept) PerformInstanceEvent(i, i, EVENT_OTHER, OTHER_END_OF_PATH);
        i->SetPosition(i->x + i->hspeed, i->y + i->vspeed);
      },
      PrefetchMovement{});
  return false;
}

}  // namespace kv
