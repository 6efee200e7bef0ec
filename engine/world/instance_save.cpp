// CInstance::Save and CInstance::Load: the saved form of one instance.
// Values are typed buffer values: 5 unsigned 32-bit, 6 signed 32-bit (also
// booleans), 8 32-bit float; the variables follow in the value runtime's
// serialised form.
#include <cmath>

#include "engine/core/args.h"
#include "engine/core/buffer_interface.h"
#include "engine/core/console.h"
#include "engine/core/variable_names.h"
#include "engine/world/instance.h"
#include "engine/world/instance_lifecycle.h"
#include "engine/world/world_state.h"

namespace kv {
namespace {

constexpr int kU32 = 5;
constexpr int kS32 = 6;
constexpr int kF32 = 8;
constexpr int64_t kMinValueBytes = 4;  // a serialised value holds at least its kind word

class Writer {
 public:
  explicit Writer(IBuffer* b) : b_(b) {}
  void Int(int32_t v) { Put(kS32, v); }
  void Bool(bool v) { Put(kS32, v ? 1 : 0); }
  void Float(float v) { Put(kF32, v); }
  void Unsigned(uint32_t v) { Put(kU32, v); }

 private:
  void Put(int type, double v) {
    RValue r;
    MakeReal(&r, v);
    b_->Write(type, &r);
  }
  IBuffer* b_;
};

// Reads typed values; after the first failed read every further read gives
// 0 and ok() is false.
class Reader {
 public:
  explicit Reader(IBuffer* b) : b_(b) {}
  int32_t Int() { return Get(kS32, [](RValue* v) { return ArgToInt32(v, 0); }); }
  bool Bool() { return Get(kS32, [](RValue* v) { return ArgToBool(v, 0); }); }
  float Float() { return Get(kF32, [](RValue* v) { return ArgToFloat(v, 0); }); }
  uint32_t Unsigned() { return Get(kU32, [](RValue* v) { return ArgToUInt32(v, 0); }); }
  bool ok() const { return ok_; }
  IBuffer* buffer() { return b_; }

 private:
  template <typename Convert>
  auto Get(int type, Convert convert) -> decltype(convert(nullptr)) {
    using T = decltype(convert(nullptr));
    if (!ok_) return T{};
    RValue v;
    MakeUndefined(&v);
    if (b_->Read(type, &v) != 0) ok_ = false;
    const T result = ok_ ? convert(&v) : T{};
    FreeValue(&v);
    return result;
  }
  IBuffer* b_;
  bool ok_ = true;
};

}  // namespace

void CInstance::Save(IBuffer* buffer) {
  if (!buffer) return;
  if (bbox_dirty) {
    if (auto update = World_InstanceServices().updateBoundingBox) update(this);
  }
  Writer w(buffer);
  w.Int(id);
  w.Bool(deactivated);
  w.Int(object_index);
  w.Int(sprite_index);
  for (float v : {image_index, image_speed, image_xscale, image_yscale, image_angle, image_alpha}) w.Float(v);
  w.Unsigned(image_blend);
  w.Int(mask_index);
  w.Float(depth);
  w.Bool(precise_mask);
  for (float v : {x, y, xstart, ystart, xprevious, yprevious, direction, speed, friction, gravity_direction, gravity,
                  hspeed, vspeed})
    w.Float(v);
  for (int32_t v : {bbox_left, bbox_right, bbox_top, bbox_bottom}) w.Int(v);
  w.Bool(visible);
  w.Bool(solid);
  w.Bool(persistent);
  for (int32_t a : alarm) w.Int(a);
  w.Bool(marked);
  w.Int(path_index);
  for (float v : {path_position, path_positionprevious, path_speed, path_scale, path_orientation}) w.Float(v);
  w.Int(path_endaction);
  w.Float(path_xorigin);
  w.Float(path_yorigin);
  w.Int(timeline_index);
  for (float v : {timeline_positionprevious, timeline_position, timeline_speed}) w.Float(v);
  w.Bool(timeline_running);
  w.Bool(timeline_loop);
  w.Bool(outside_room);
  w.Int(layer);
  if (slotCount > 0) {
    const int count = Variable_InstanceNameCount();
    w.Int(count);
    RValue unset;
    MakeUnset(&unset);
    for (int slot = 0; slot < count; ++slot) {
      const RValue* cell = FindVarRef(slot);
      WriteValueToBuffer(cell ? cell : &unset, buffer);
    }
  }
}

bool CInstance::Load(IBuffer* buffer, bool joinObjectLists) {
  if (!buffer) return false;
  Reader r(buffer);
  id = r.Int();
  deactivated = r.Bool();
  const int32_t objectIndex = r.Int();
  SetObject(objectIndex, joinObjectLists && !deactivated);
  sprite_index = r.Int();
  for (float* v : {&image_index, &image_speed, &image_xscale, &image_yscale, &image_angle, &image_alpha}) *v = r.Float();
  image_blend = r.Unsigned();
  mask_index = r.Int();
  depth = r.Float();
  precise_mask = r.Bool();
  for (float* v : {&x, &y, &xstart, &ystart, &xprevious, &yprevious, &direction, &speed, &friction,
                   &gravity_direction, &gravity, &hspeed, &vspeed})
    *v = r.Float();
  for (int32_t* v : {&bbox_left, &bbox_right, &bbox_top, &bbox_bottom}) *v = r.Int();
  // The box is restored as saved, not recomputed.
  bbox_dirty = false;
  visible = r.Bool();
  solid = r.Bool();
  persistent = r.Bool();
  for (int32_t& a : alarm) a = r.Int();
  marked = r.Bool();
  if (marked) ++Instance_PendingRemovalCount();  // removed by the room like any other
  path_index = r.Int();
  for (float* v : {&path_position, &path_positionprevious, &path_speed, &path_scale, &path_orientation}) *v = r.Float();
  path_endaction = r.Int();
  path_xorigin = r.Float();
  path_yorigin = r.Float();
  timeline_index = r.Int();
  for (float* v : {&timeline_positionprevious, &timeline_position, &timeline_speed}) *v = r.Float();
  timeline_running = r.Bool();
  timeline_loop = r.Bool();
  outside_room = r.Bool();
  layer = r.Int();
  if (!r.ok()) return false;
  if (slotCount <= 0) return true;
  const int32_t count = r.Int();
  if (!r.ok() || count < 0 || count > buffer->BytesLeft() / kMinValueBytes) return false;
  if (count != Variable_InstanceNameCount())
    DebugConsole().Output("WARNING! game_load variable mismatch - unpredictable results!\n");
  RValue value;
  MakeUndefined(&value);
  bool ok = true;
  for (int slot = 0; slot < count && ok; ++slot) {
    ok = ReadValueFromBuffer(&value, buffer);
    if (!ok) break;
    // Unset values stay unset without making a cell for them.
    if (KindOf(&value) != KIND_UNSET || FindVarRef(slot)) AssignValue(GetVarRef(slot), &value);
  }
  FreeValue(&value);
  return ok;
}

}  // namespace kv
