// Instance, sprite, sound, room, alarm, sleep and time-line actions.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/legacy/legacy_sound.h"
#include "engine/audio/legacy/sound_hardware.h"
#include "engine/audio/sound/audio.h"
#include "engine/audio/sound/audio_system.h"
#include "engine/core/builtin_result.h"
#include "engine/core/error_report.h"
#include "engine/core/random.h"
#include "engine/graphics/gr_frame.h"
#include "engine/resources/room_draw/room_draw.h"
#include "engine/runner/actions/action_builtins.h"
#include "engine/runner/actions/action_routines.h"
#include "engine/runner/actions/action_support.h"
#include "engine/runner/loop/timing.h"
#include "engine/world/instance.h"
#include "engine/world/instance_lifecycle.h"
#include "engine/world/object_events.h"
#include "engine/world/object_table.h"
#include "engine/world/room_live.h"
#include "engine/world/room_record.h"
#include "engine/world/world_state.h"

namespace kv {

void Instance_DestroySelf(CInstance* instance) { Instance_DestroyOne(instance, true); }

namespace {

// Creates an instance of an existing object at (x, y) with its pre-create
// and create events; `withMotion` sets speed and direction before them.
void CreateInstance(CInstance* self, int32_t object, float x, float y, bool withMotion, float speed,
                    float direction) {
  if (!Object_Exists(object)) {
    char text[96];
    std::snprintf(text, sizeof text, "Creating instance for non-existing object: %d", object);
    ShowError(text, false);
    return;
  }
  RelativePosition(self, &x, &y);
  CInstance* made = Room_CreateInstance(x, y, object);
  if (!made) return;
  if (withMotion) {
    made->SetSpeed(speed);
    made->SetDirection(direction);
  }
  PerformInstanceEvent(made, made, EVENT_PRECREATE, 0);
  PerformInstanceEvent(made, made, EVENT_CREATE, 0);
  made->create_done = true;
}

}  // namespace

KV_BUILTIN(F_ActionKillObject) { Instance_DestroySelf(self); }

KV_BUILTIN(F_ActionCreateObject) {
  CreateInstance(self, ArgToInt32(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), false, 0, 0);
}

KV_BUILTIN(F_ActionCreateObjectMotion) {
  CreateInstance(self, ArgToInt32(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), true, ArgToFloat(args, 3),
                 ArgToFloat(args, 4));
}

KV_BUILTIN(F_ActionCreateObjectRandom) {
  int32_t objects[4];
  bool any = false;
  for (int i = 0; i < 4; ++i) {
    objects[i] = ArgToInt32(args, i);
    any = any || Object_Exists(objects[i]);
  }
  const float x = ArgToFloat(args, 4), y = ArgToFloat(args, 5);
  if (!any) return;
  int pick = RandomInt(4);
  while (!Object_Exists(objects[pick])) pick = RandomInt(4);
  CreateInstance(self, objects[pick], x, y, false, 0, 0);
}

KV_BUILTIN(F_ActionChangeObject) {
  const int32_t object = ArgToInt32(args, 0);
  const bool performEvents = ArgToBool(args, 1);
  if (self) Instance_ChangeObject(self, object, performEvents);
}

KV_BUILTIN(F_ActionKillPosition) {
  float x = ArgToFloat(args, 0), y = ArgToFloat(args, 1);
  RelativePosition(self, &x, &y);
  RValue position[2];
  MakeReal(&position[0], x);
  MakeReal(&position[1], y);
  RValue ignored;
  MakeUndefined(&ignored);
  CallBuiltinNamed("position_destroy", self, other, ignored, 2, position);
  FreeValue(&ignored);
}

KV_BUILTIN(F_ActionSetSprite) {
  const int32_t sprite = ArgToInt32(args, 0);
  const float scale = ArgToFloat(args, 1);
  if (!self) return;
  self->SetSpriteIndex(sprite);
  if (scale > 0) {
    self->SetImageXScale(scale);
    self->SetImageYScale(scale);
  }
}

KV_BUILTIN(F_ActionSpriteSet) {
  const int32_t sprite = ArgToInt32(args, 0);
  const float subimage = ArgToFloat(args, 1), speed = ArgToFloat(args, 2);
  if (!self) return;
  self->SetSpriteIndex(sprite);
  if (subimage >= 0) self->image_index = subimage;
  self->image_speed = speed;
}

KV_BUILTIN(F_ActionSpriteTransform) {
  const float xscale = ArgToFloat(args, 0), yscale = ArgToFloat(args, 1), angle = ArgToFloat(args, 2);
  const int32_t mirror = ArgToInt32(args, 3);
  if (!self) return;
  self->SetImageXScale(xscale);
  self->SetImageYScale(yscale);
  self->SetImageAngle(angle);
  if (mirror == 1 || mirror == 3) self->SetImageXScale(-self->image_xscale);
  if (mirror == 2 || mirror == 3) self->SetImageYScale(-self->image_yscale);
}

KV_BUILTIN(F_ActionSpriteColour) {
  const uint32_t colour = static_cast<uint32_t>(ArgToInt32(args, 0));
  const float alpha = ArgToFloat(args, 1);
  if (!self) return;
  self->image_blend = SwapRedAndBlue(colour);
  self->image_alpha = alpha;
}

// --- sounds -------------------------------------------------------------------

namespace {
bool NewAudio() { return AudioSystem().inUse; }
bool AudioOff() { return AudioSystem().disabled; }
}  // namespace

KV_BUILTIN(F_ActionSound) {
  const int32_t sound = ArgToInt32(args, 0);
  const bool loop = ArgToBool(args, 1);
  if (NewAudio()) {
    Audio_PlaySimpleSound(sound, 1, loop ? 1 : 0);
    return;
  }
  CSound* s = Sound_Get(sound);
  if (!s) {
    ShowError("Trying to play non-existing sound.", false);
    return;
  }
  if (!AudioOff()) SoundSlot_Play(s->fileName, s->GetSoundId(), loop);
}

KV_BUILTIN(F_ActionEndSound) {
  const int32_t sound = ArgToInt32(args, 0);
  if (NewAudio()) {
    Audio_StopSound(sound);
    return;
  }
  CSound* s = Sound_Get(sound);
  if (!s) {
    ShowError("Trying to stop non-existing sound.", false);
    return;
  }
  if (!AudioOff()) SoundSlot_Stop(s->fileName, s->GetSoundId());
}

KV_BUILTIN(F_ActionIfSound) {
  const int32_t sound = ArgToInt32(args, 0);
  if (NewAudio()) {
    Result_Flag(result, Audio_IsPlaying(sound));
    return;
  }
  CSound* s = Sound_Get(sound);
  Result_Flag(result, s && !AudioOff() && SoundSlot_IsPlaying(s->fileName, s->GetSoundId()));
}

// --- rooms ----------------------------------------------------------------------

KV_BUILTIN(F_ActionAnotherRoom) { Room_Goto(ArgToInt32(args, 0)); }
KV_BUILTIN(F_ActionCurrentRoom) { Room_Restart(); }
KV_BUILTIN(F_ActionPreviousRoom) { Room_GotoPrevious(); }
KV_BUILTIN(F_ActionNextRoom) { Room_GotoNext(); }
KV_BUILTIN(F_ActionIfPreviousRoom) { Result_Flag(result, World_CurrentRoomIndex() != Room_First()); }
KV_BUILTIN(F_ActionIfNextRoom) { Result_Flag(result, World_CurrentRoomIndex() != Room_Last()); }

// --- alarms and sleeping -----------------------------------------------------------

KV_BUILTIN(F_ActionSetAlarm) {
  int32_t steps = ArgToInt32(args, 0);
  const int32_t index = ArgToInt32(args, 1);
  if (!self || index < 0 || index >= kInstanceAlarmCount) return;
  if (Relative()) {
    const int32_t current = self->GetAlarm(index);
    if (current >= 0) steps += current;
  }
  self->SetAlarm(index, steps);
}

namespace {
constexpr double kLongestSleepMicroseconds = 3000000.0;
}

KV_BUILTIN(F_ActionSleep) {
  const double milliseconds = ArgToReal(args, 0);
  const bool redraw = ArgToBool(args, 1);
  if (redraw) {
    DrawRoom();
    End_Frame(true);
    Start_Frame();
  }
  double us = std::nearbyint(milliseconds * 1000.0);
  if (!(us > 0)) return;
  Timing_Sleep(static_cast<int64_t>(std::min(us, kLongestSleepMicroseconds)));
}

// --- time lines ----------------------------------------------------------------------

KV_BUILTIN(F_ActionSetTimeline) {
  const int32_t timeline = ArgToInt32(args, 0);
  const float position = ArgToFloat(args, 1);
  if (!self) return;
  self->timeline_index = timeline;
  self->timeline_position = position;
  self->timeline_running = true;
}

KV_BUILTIN(F_ActionSetTimelinePosition) {
  const float v = ArgToFloat(args, 0);
  if (self) self->timeline_position = Relative() ? self->timeline_position + v : v;
}

KV_BUILTIN(F_ActionSetTimelineSpeed) {
  const float v = ArgToFloat(args, 0);
  if (self) self->timeline_speed = Relative() ? self->timeline_speed + v : v;
}

KV_BUILTIN(F_ActionTimelineSet) {
  const int32_t timeline = ArgToInt32(args, 0);
  const float position = ArgToFloat(args, 1);
  const int32_t start = ArgToInt32(args, 2), loop = ArgToInt32(args, 3);
  if (!self) return;
  self->timeline_index = timeline;
  self->timeline_position = position;
  self->timeline_running = start == 0;
  self->timeline_loop = loop == 1;
}

KV_BUILTIN(F_ActionTimelineStart) {
  if (self) self->timeline_running = true;
}

KV_BUILTIN(F_ActionTimelinePause) {
  if (self) self->timeline_running = false;
}

KV_BUILTIN(F_ActionTimelineStop) {
  if (!self) return;
  self->timeline_running = false;
  self->timeline_position = 0;
}

}  // namespace kv
