// OBJT: object records (numbered by list position; gaps are 0 offsets) with
// the physics block (format above 5; friction, awake and kinematic from 9)
// and one event list per event type.
#include <algorithm>

#include "tools/archive/archive_error.h"
#include "tools/archive/chunk_writers.h"
#include "tools/archive/code_names.h"

namespace kv::archive {
namespace {

void WritePhysics(WriteContext& c, const PhysicsDesc& p) {
  ByteWriter& w = c.w;
  w.U32(p.enabled ? 1 : 0);
  w.U32(p.sensor ? 1 : 0);
  w.U32(p.shape);
  w.F32(p.density);
  w.F32(p.restitution);
  w.I32(p.group);
  w.F32(p.linear_damping);
  w.F32(p.angular_damping);
  w.U32(static_cast<uint32_t>(p.points.size()));
  if (c.Version() >= 9) {
    w.F32(p.friction);
    w.U32(p.awake ? 1 : 0);
    w.U32(p.kinematic ? 1 : 0);
  }
  for (const auto& [x, y] : p.points) {
    w.F32(x);
    w.F32(y);
  }
}

void WriteObject(WriteContext& c, const ObjectDesc& o) {
  ByteWriter& w = c.w;
  const std::string where = "object \"" + o.name + "\"";
  c.strings.Write(o.name);
  c.WriteRef(o.sprite, c.sprite_names, where + ".sprite");
  w.U32(o.visible ? 1 : 0);
  w.U32(o.solid ? 1 : 0);
  w.I32(o.depth);
  w.U32(o.persistent ? 1 : 0);
  c.WriteRef(o.parent, c.object_names, where + ".parent");
  c.WriteRef(o.mask, c.sprite_names, where + ".mask");
  if (c.Version() > 5) WritePhysics(c, o.physics);

  uint32_t types = 13;
  for (const EventDesc& e : o.events) {
    if (e.type >= kEventTypeCount) {
      throw ArchiveBuildError(where + ": event type " + std::to_string(e.type) + " is not between 0 and 14");
    }
    types = std::max(types, e.type + 1);
  }
  w.U32(types);
  std::vector<Label> type_lists;
  for (uint32_t t = 0; t < types; ++t) {
    type_lists.push_back(w.NewLabel());
    w.Ref(type_lists.back());
  }
  for (uint32_t t = 0; t < types; ++t) {
    w.Place(type_lists[t]);
    std::vector<const EventDesc*> of_type;
    for (const EventDesc& e : o.events) {
      if (e.type == t) of_type.push_back(&e);
    }
    std::vector<Label> entries = WriteList(w, of_type.size());
    for (size_t k = 0; k < of_type.size(); ++k) {
      const EventDesc& e = *of_type[k];
      int64_t sub = c.Resolve(e.sub, c.object_names, where + " event sub-number");
      if (sub < 0) throw ArchiveBuildError(where + ": negative event sub-number");
      w.Place(entries[k]);
      w.U32(Word(sub, where + " event sub-number"));
      std::vector<Label> action = WriteList(w, 1);
      w.Place(action[0]);
      WriteAction(c, c.code.Add(e.code_name.empty() ? ObjectEventCodeName(o.name, e.type, sub) : e.code_name));
    }
  }
}

}  // namespace

void WriteOBJT(WriteContext& c) {
  std::vector<bool> present;
  for (const ObjectDesc* o : c.object_slots) present.push_back(o != nullptr);
  std::vector<Label> l = WriteList(c.w, present);
  for (size_t i = 0; i < c.object_slots.size(); ++i) {
    if (!c.object_slots[i]) continue;
    c.w.Place(l[i]);
    WriteObject(c, *c.object_slots[i]);
  }
}

}  // namespace kv::archive
