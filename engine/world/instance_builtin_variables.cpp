// Getters store a number (kind real, flags word kept). Setters read the
// value as a real (numbers directly, other kinds through ValueToReal);
// "float" narrows it to single precision, "rounded" narrows it, widens it
// again and rounds to the nearest integer with halves to even.
#include "engine/world/instance_builtin_variables.h"

#include <cmath>

#include "engine/core/builtin_result.h"
#include "engine/core/builtin_variables.h"
#include "engine/core/value.h"
#include "engine/data/ds/ds_handles.h"
#include "engine/world/active_lists.h"
#include "engine/world/gesture_events.h"
#include "engine/world/instance.h"
#include "engine/world/layers/layer_instances.h"
#include "engine/world/layers/room_layers.h"
#include "engine/world/room_record.h"
#include "engine/world/world_state.h"

namespace kv {
namespace {


// The interpreter may read a built-in without an instance; instance
// variables then read as undefined and refuse writes.
inline bool NoInstance(RValue* out) {
  ClearValue(out);
  return false;
}

inline double RealOf(const RValue* v) {
  return KindOf(v) == KIND_NUMBER ? v->real : ValueToReal(v);
}
inline float FloatOf(const RValue* v) { return static_cast<float>(RealOf(v)); }
inline int32_t RoundedOf(const RValue* v) {
  return TruncateToInt32(std::nearbyint(static_cast<double>(FloatOf(v))));
}

// Alarm subscripts outside 0..11 (and no subscript) mean alarm 0.
inline int AlarmIndex(int arrayIndex) {
  return arrayIndex >= 0 && arrayIndex < kInstanceAlarmCount ? arrayIndex : 0;
}

// Plain float fields: read, and stored as float.
#define KV_FLOAT_FIELD(field)                                                                      \
  bool Get_##field(CInstance* self, int, RValue* out) {                                            \
    if (!self) return NoInstance(out);                                                             \
    Result_Real(*out, static_cast<double>(self->field));                                              \
    return true;                                                                                   \
  }                                                                                                \
  bool Set_##field(CInstance* self, int, RValue* v) {                                              \
    if (!self) return false;                                                                       \
    self->field = FloatOf(v);                                                                      \
    return true;                                                                                   \
  }

// Float fields written through a CInstance setter.
#define KV_FLOAT_SETTER(field, setter)                                                             \
  bool Get_##field(CInstance* self, int, RValue* out) {                                            \
    if (!self) return NoInstance(out);                                                             \
    Result_Real(*out, static_cast<double>(self->field));                                              \
    return true;                                                                                   \
  }                                                                                                \
  bool Set_##field(CInstance* self, int, RValue* v) {                                              \
    if (!self) return false;                                                                       \
    self->setter(FloatOf(v));                                                                      \
    return true;                                                                                   \
  }

// Read-only integer fields.
#define KV_INT_GETTER(field)                                                                       \
  bool Get_##field(CInstance* self, int, RValue* out) {                                            \
    if (!self) return NoInstance(out);                                                             \
    Result_Real(*out, static_cast<double>(self->field));                                              \
    return true;                                                                                   \
  }

KV_FLOAT_FIELD(xprevious)
KV_FLOAT_FIELD(yprevious)
KV_FLOAT_FIELD(xstart)
KV_FLOAT_FIELD(ystart)
KV_FLOAT_FIELD(friction)
KV_FLOAT_FIELD(gravity)
KV_FLOAT_FIELD(gravity_direction)
KV_FLOAT_FIELD(image_index)
KV_FLOAT_FIELD(image_alpha)
KV_FLOAT_FIELD(image_speed)
KV_FLOAT_FIELD(path_scale)
KV_FLOAT_FIELD(path_orientation)
KV_FLOAT_FIELD(timeline_position)
KV_FLOAT_FIELD(timeline_speed)

KV_FLOAT_SETTER(hspeed, SetHSpeed)
KV_FLOAT_SETTER(vspeed, SetVSpeed)
KV_FLOAT_SETTER(direction, SetDirection)
KV_FLOAT_SETTER(speed, SetSpeed)
KV_FLOAT_SETTER(image_xscale, SetImageXScale)
KV_FLOAT_SETTER(image_yscale, SetImageYScale)
KV_FLOAT_SETTER(image_angle, SetImageAngle)
KV_FLOAT_SETTER(path_position, SetPathPosition)
KV_FLOAT_SETTER(path_positionprevious, SetPathPositionPrevious)
KV_FLOAT_SETTER(path_speed, SetPathSpeed)

KV_INT_GETTER(object_index)
KV_INT_GETTER(id)
KV_INT_GETTER(path_index)
KV_INT_GETTER(sprite_index)
KV_INT_GETTER(mask_index)
KV_INT_GETTER(path_endaction)
KV_INT_GETTER(timeline_index)

#undef KV_FLOAT_FIELD
#undef KV_FLOAT_SETTER
#undef KV_INT_GETTER

bool Get_x(CInstance* self, int, RValue* out) {
  if (!self) return NoInstance(out);
  Result_Real(*out, static_cast<double>(self->x));
  return true;
}
bool Set_x(CInstance* self, int, RValue* v) {
  if (!self) return false;
  self->SetPosition(FloatOf(v), self->y);
  return true;
}
bool Get_y(CInstance* self, int, RValue* out) {
  if (!self) return NoInstance(out);
  Result_Real(*out, static_cast<double>(self->y));
  return true;
}
bool Set_y(CInstance* self, int, RValue* v) {
  if (!self) return false;
  self->SetPosition(self->x, FloatOf(v));
  return true;
}

bool Get_alarm(CInstance* self, int index, RValue* out) {
  if (!self) return NoInstance(out);
  Result_Real(*out, static_cast<double>(self->GetAlarm(AlarmIndex(index))));
  return true;
}
bool Set_alarm(CInstance* self, int index, RValue* v) {
  if (!self) return false;
  self->SetAlarm(AlarmIndex(index), RoundedOf(v));
  return true;
}

// Byte flags: read 0 or 1; written as (rounded value != 0), so -1 sets them.
#define KV_FLAG_FIELD(field)                                                                       \
  bool Get_##field(CInstance* self, int, RValue* out) {                                            \
    if (!self) return NoInstance(out);                                                             \
    Result_Flag(*out, self->field);                                                       \
    return true;                                                                                   \
  }                                                                                                \
  bool Set_##field(CInstance* self, int, RValue* v) {                                              \
    if (!self) return false;                                                                       \
    self->field = RoundedOf(v) != 0;                                                               \
    return true;                                                                                   \
  }
KV_FLAG_FIELD(solid)
KV_FLAG_FIELD(visible)
KV_FLAG_FIELD(persistent)
#undef KV_FLAG_FIELD

// Time-line switches: rounded without narrowing, set when above 0.5.
#define KV_SWITCH_FIELD(field)                                                                     \
  bool Get_##field(CInstance* self, int, RValue* out) {                                            \
    if (!self) return NoInstance(out);                                                             \
    Result_Flag(*out, self->field);                                                       \
    return true;                                                                                   \
  }                                                                                                \
  bool Set_##field(CInstance* self, int, RValue* v) {                                              \
    if (!self) return false;                                                                       \
    self->field = std::nearbyint(RealOf(v)) > 0.5;                                                 \
    return true;                                                                                   \
  }
KV_SWITCH_FIELD(timeline_running)
KV_SWITCH_FIELD(timeline_loop)
#undef KV_SWITCH_FIELD

bool Set_sprite_index(CInstance* self, int, RValue* v) {
  if (!self) return false;
  self->SetSpriteIndex(ValueToInt32(v));
  return true;
}
bool Set_mask_index(CInstance* self, int, RValue* v) {
  if (!self) return false;
  self->SetMaskIndex(RoundedOf(v));
  return true;
}
bool Set_path_endaction(CInstance* self, int, RValue* v) {
  if (!self) return false;
  self->path_endaction = RoundedOf(v);
  return true;
}
bool Set_timeline_index(CInstance* self, int, RValue* v) {
  if (!self) return false;
  self->timeline_index = RoundedOf(v);
  return true;
}

bool Get_image_number(CInstance* self, int, RValue* out) {
  if (!self) return NoInstance(out);
  Result_Real(*out, static_cast<double>(self->GetImageNumber()));
  return true;
}

// The stored blend colour has its first and third bytes exchanged against
// the script's colour value.
inline uint32_t SwapRedBlue(uint32_t c) {
  return ((c >> 16) & 0xFF) | ((c & 0xFF) << 16) | (c & 0xFF00FF00u);
}

bool Get_image_blend(CInstance* self, int, RValue* out) {
  if (!self) return NoInstance(out);
  Result_Real(*out, static_cast<double>(SwapRedBlue(self->image_blend)));
  return true;
}
bool Set_image_blend(CInstance* self, int, RValue* v) {
  if (!self) return false;
  self->image_blend = SwapRedBlue(static_cast<uint32_t>(TruncateToInt64(RealOf(v))));
  return true;
}

// A depth written while the game runs re-sorts the instance when the
// active lists are next updated.
bool Get_depth(CInstance* self, int, RValue* out) {
  if (!self) return NoInstance(out);
  Result_Real(*out, static_cast<double>(self->depth));
  return true;
}
bool Set_depth(CInstance* self, int, RValue* v) {
  if (!self) return false;
  Instance_SetDepth(self, FloatOf(v));
  return true;
}

// image_single: the frame when the animation is stopped, else -1; a
// negative write restarts the animation, any other stops it on that frame.
bool Get_image_single(CInstance* self, int, RValue* out) {
  if (!self) return NoInstance(out);
  Result_Real(*out, self->image_speed == 0.0f ? static_cast<double>(self->image_index) : -1.0);
  return true;
}
bool Set_image_single(CInstance* self, int, RValue* v) {
  if (!self) return false;
  const double d = RealOf(v);
  if (d < 0) {
    self->image_speed = 1.0f;
  } else {
    self->image_index = static_cast<float>(d);
    self->image_speed = 0.0f;
  }
  return true;
}

// Runner-wide values reachable from any instance.
bool Get_async_load(CInstance*, int, RValue* out) {
  Result_Real(*out, static_cast<double>(AsyncLoadMapHandle()));
  return true;
}
bool Get_event_data(CInstance*, int, RValue* out) {
  Result_Real(*out, static_cast<double>(Gesture_EventDataMap()));
  return true;
}
bool Get_webgl_enabled(CInstance*, int, RValue* out) {
  Result_Real(*out, 1.0);
  return true;
}

// layer: the id of the current room's layer the instance is on, -1 when it
// is on none, its recorded layer is not in the room or is a dynamic layer.
// A write leaves the old layer and joins the room's layer with that id
// (taking its depth); an unknown id leaves the instance on no layer with
// the id recorded.
bool Get_layer(CInstance* self, int, RValue* out) {
  if (!self) return NoInstance(out);
  const RoomLayer* layer = self->on_layer ? Room_GetLayer(World_CurrentRoom(), self->layer) : nullptr;
  Result_Real(*out, layer != nullptr && !layer->dynamic ? static_cast<double>(self->layer) : -1.0);
  return true;
}
bool Set_layer(CInstance* self, int, RValue* v) {
  if (!self) return false;
  CRoom* room = World_CurrentRoom();
  Layer_DetachInstance(room, self);
  self->layer = TruncateToInt32(RealOf(v));
  Layer_AddInstance(room, Room_GetLayer(room, self->layer), self);
  return true;
}

struct AccessorRow {
  const char* name;
  BuiltinGetter getter;
  BuiltinSetter setter;
};

#define KV_RW(field) {#field, Get_##field, Set_##field}
#define KV_RO(field) {#field, Get_##field, nullptr}

const AccessorRow kRows[] = {
    KV_RW(x),
    KV_RW(y),
    KV_RW(xprevious),
    KV_RW(yprevious),
    KV_RW(xstart),
    KV_RW(ystart),
    KV_RW(hspeed),
    KV_RW(vspeed),
    KV_RW(direction),
    KV_RW(speed),
    KV_RW(friction),
    KV_RW(gravity),
    KV_RW(gravity_direction),
    KV_RO(object_index),
    KV_RO(id),
    KV_RW(alarm),
    KV_RW(solid),
    KV_RW(visible),
    KV_RW(persistent),
    KV_RW(sprite_index),
    KV_RW(image_index),
    KV_RO(image_number),
    KV_RW(image_xscale),
    KV_RW(image_yscale),
    KV_RW(image_angle),
    KV_RW(image_alpha),
    KV_RW(image_blend),
    KV_RW(image_speed),
    KV_RW(mask_index),
    KV_RW(depth),
    KV_RO(path_index),
    KV_RW(path_position),
    KV_RW(path_positionprevious),
    KV_RW(path_speed),
    KV_RW(path_scale),
    KV_RW(path_orientation),
    KV_RW(path_endaction),
    KV_RW(timeline_index),
    KV_RW(timeline_position),
    KV_RW(timeline_speed),
    KV_RW(timeline_running),
    KV_RW(timeline_loop),
    KV_RW(image_single),
    KV_RO(async_load),
    KV_RO(event_data),
    KV_RO(webgl_enabled),
    KV_RW(layer),
};

#undef KV_RW
#undef KV_RO

}  // namespace

int InstallInstanceVariableAccessors() {
  int installed = 0;
  for (const AccessorRow& row : kRows)
    if (BuiltinVariable_SetAccessors(row.name, row.getter, row.setter)) ++installed;
  return installed + InstallPhysicsVariableAccessors();
}

}  // namespace kv
