// OBJT and ROOM readers, and object preparation.
#include <cmath>

#include "engine/core/console.h"
#include "engine/resources/background_registry.h"
#include "engine/resources/room_draw/camera.h"
#include "engine/runner/archive/chunk_readers.h"
#include "engine/runner/archive/loader_state.h"
#include "engine/world/layers/layer_build.h"
#include "engine/world/object_table.h"
#include "engine/world/room_record.h"
#include "engine/world/world_state.h"

namespace kv {

namespace {

// Sub-numbers are alarm numbers, key codes, other objects' numbers and the
// like; anything past the highest object number is corrupt (it would size
// a huge sub-number table).
constexpr uint32_t kMaxEventSubtype = kMaxObjectIndex;
// View ports are window areas: their sides are at most a window's, and
// their corners stay where sums of positions and sides cannot overflow.
constexpr int32_t kMaxPortSide = 16384;
constexpr int32_t kMaxPortPosition = 1 << 24;

void ReadObject(const ArchiveBytes& a, CObject& o, uint32_t at, uint8_t version) {
  a.Need(at, 36, "object record");
  o.SetName(a.Str(at, "object name"));
  const uint32_t sprite = a.U32(at + 4ull, "object sprite");
  if (((sprite >> 28) & 7u) == 0 && (sprite & 0x80000000u) != 0) {
    o.sprite = static_cast<int32_t>(sprite & 0x7FFFFFFFu);
    Loader().spriteMarker = true;
  } else {
    o.sprite = static_cast<int32_t>(sprite);
  }
  o.flags = OBJECT_COLLISIONS_ENABLED;
  if (a.U32(at + 8ull, "object visible") != 0) o.flags |= OBJECT_VISIBLE;
  if (a.U32(at + 12ull, "object solid") != 0) o.flags |= OBJECT_SOLID;
  o.depth = a.I32(at + 16ull, "object depth");
  if (a.U32(at + 20ull, "object persistent") != 0) o.flags |= OBJECT_PERSISTENT;
  o.parent = a.I32(at + 24ull, "object parent");
  o.mask = a.I32(at + 28ull, "object mask");
  uint64_t p = at + 32ull;
  if (version > 5) {
    ObjectPhysics& ph = o.physics;
    o.uses_physics = a.U32(p, "physics flag") != 0;
    ph.sensor = a.U32(p + 4, "physics sensor") != 0;
    ph.shape = a.U32(p + 8, "physics shape");
    ph.density = a.F32(p + 12, "physics density");
    ph.restitution = a.F32(p + 16, "physics restitution");
    ph.group = a.I32(p + 20, "physics group");
    ph.linearDamping = a.F32(p + 24, "physics damping");
    ph.angularDamping = a.F32(p + 28, "physics damping");
    const uint32_t points = a.U32(p + 32, "physics point count");
    p += 36;
    if (version >= 9) {
      ph.friction = a.F32(p, "physics friction");
      ph.awake = a.U32(p + 4, "physics awake") != 0;
      ph.kinematic = a.U32(p + 8, "physics kinematic") != 0;
      p += 12;
    } else {
      ph.friction = 0.2f;
      ph.awake = true;
      ph.kinematic = false;
    }
    a.NeedArray(p, points, 8, "physics shape points");
    ph.points.resize(points);
    for (uint32_t k = 0; k < points; ++k) ph.points[k] = {a.F32(p + 8ull * k, "shape point"), a.F32(p + 8ull * k + 4, "shape point")};
    p += 8ull * points;
  }
  const uint32_t types = a.U32(p, "event type count");
  if (types > kObjectEventTypes) a.Fail(p, "event type count " + std::to_string(types) + " is above 15");
  a.NeedArray(p + 4, types, 4, "event type offsets");
  for (uint32_t t = 0; t < types; ++t) {
    const uint32_t list = a.U32(p + 4 + 4ull * t, "event list offset");
    if (list == 0) continue;
    const uint32_t entries = a.ListCount(list, "event list");
    auto& table = o.events[t];
    for (uint32_t e = 0; e < entries; ++e) {
      const uint32_t ea = a.ListElement(list, e, "event entry offset");
      if (ea == 0) continue;
      const uint32_t sub = a.U32(ea, "event sub-number");
      if (sub > kMaxEventSubtype) a.Fail(ea, "event sub-number " + std::to_string(sub) + " is out of range");
      if (table.size() < sub + 1ull) {
        a.Charge(sub + 1ull - table.size(), ea, "event sub-number table");
        table.resize(sub + 1ull);
      }
      if (!table[sub]) table[sub] = std::make_unique<CEvent>();
      table[sub]->codeIndex = Archive_FirstActionCode(a, ea + 4ull);
    }
  }
}

// One layer record (the kind's data range-checked); cells are copied.
RoomLayerRecord ReadLayer(const ArchiveBytes& a, uint32_t at) {
  a.Need(at, 36, "layer record");
  RoomLayerRecord layer;
  layer.named = a.U32(at, "layer name") != 0;
  layer.name = a.StrOrEmpty(at, "layer name");
  layer.id = a.I32(at + 4ull, "layer id");
  layer.kind = a.I32(at + 8ull, "layer type");
  layer.depth = a.I32(at + 12ull, "layer depth");
  layer.x = a.F32(at + 16ull, "layer offset");
  layer.y = a.F32(at + 20ull, "layer offset");
  layer.hspeed = a.F32(at + 24ull, "layer speed");
  layer.vspeed = a.F32(at + 28ull, "layer speed");
  layer.visible = a.U32(at + 32ull, "layer visible") != 0;
  const uint64_t p = at + 36ull;
  switch (layer.kind) {
    case RoomLayerRecord::kBackground: {
      LayerBackgroundRecord& b = layer.background;
      b.visible = a.U32(p, "layer background") != 0;
      b.foreground = a.U32(p + 4, "layer background") != 0;
      b.sprite = a.I32(p + 8, "layer background sprite");
      b.htiled = a.U32(p + 12, "layer background") != 0;
      b.vtiled = a.U32(p + 16, "layer background") != 0;
      b.stretch = a.U32(p + 20, "layer background") != 0;
      b.colour = a.U32(p + 24, "layer background colour");
      b.imageIndex = a.F32(p + 28, "layer background frame");
      b.imageSpeed = a.F32(p + 32, "layer background speed");
      b.speedType = a.I32(p + 36, "layer background speed type");
      break;
    }
    case RoomLayerRecord::kInstances: {
      const uint32_t n = a.U32(p, "layer instance count");
      a.NeedArray(p + 4, n, 4, "layer instance ids");
      a.Charge(n, p, "layer instance ids");
      layer.instanceIds.resize(n);
      for (uint32_t i = 0; i < n; ++i) layer.instanceIds[i] = a.I32(p + 4 + 4ull * i, "layer instance id");
      break;
    }
    case RoomLayerRecord::kAssets: {
      const uint32_t tiles = a.U32(p, "layer tile list offset");
      if (tiles != 0) {
        const uint32_t n = a.ListCount(tiles, "layer tile list");
        a.Charge(n, tiles, "layer tiles");
        for (uint32_t i = 0; i < n; ++i) {
          const uint32_t ta = a.ListElement(tiles, i, "layer tile offset");
          if (ta == 0) continue;
          a.Need(ta, 48, "layer tile record");
          LayerTileRecord t;
          t.x = a.I32(ta, "layer tile");
          t.y = a.I32(ta + 4ull, "layer tile");
          t.sprite = a.I32(ta + 8ull, "layer tile");
          t.sourceLeft = a.I32(ta + 12ull, "layer tile");
          t.sourceTop = a.I32(ta + 16ull, "layer tile");
          t.width = a.I32(ta + 20ull, "layer tile");
          t.height = a.I32(ta + 24ull, "layer tile");
          t.xscale = a.F32(ta + 36ull, "layer tile");
          t.yscale = a.F32(ta + 40ull, "layer tile");
          t.colour = a.U32(ta + 44ull, "layer tile");
          layer.tiles.push_back(t);
        }
      }
      const uint32_t sprites = a.U32(p + 4, "layer sprite list offset");
      if (sprites != 0) {
        const uint32_t n = a.ListCount(sprites, "layer sprite list");
        a.Charge(n, sprites, "layer sprites");
        for (uint32_t i = 0; i < n; ++i) {
          const uint32_t sa = a.ListElement(sprites, i, "layer sprite offset");
          if (sa == 0) continue;
          a.Need(sa, 44, "layer sprite record");
          LayerSpriteRecord s;
          s.name = a.StrOrEmpty(sa, "layer sprite name");
          s.sprite = a.I32(sa + 4ull, "layer sprite");
          s.x = a.I32(sa + 8ull, "layer sprite");
          s.y = a.I32(sa + 12ull, "layer sprite");
          s.xscale = a.F32(sa + 16ull, "layer sprite");
          s.yscale = a.F32(sa + 20ull, "layer sprite");
          s.colour = a.U32(sa + 24ull, "layer sprite");
          s.imageSpeed = a.F32(sa + 28ull, "layer sprite");
          s.speedType = a.I32(sa + 32ull, "layer sprite");
          s.imageIndex = a.F32(sa + 36ull, "layer sprite");
          s.angle = a.F32(sa + 40ull, "layer sprite");
          layer.sprites.push_back(std::move(s));
        }
      }
      break;
    }
    case RoomLayerRecord::kTilemap: {
      layer.tileSet = a.I32(p, "tile map tile set");
      layer.width = a.U32(p + 4, "tile map width");
      layer.height = a.U32(p + 8, "tile map height");
      const uint64_t cells = static_cast<uint64_t>(layer.width) * layer.height;
      a.NeedArray(p + 12, cells, 4, "tile map cells");
      a.Charge(cells, p + 12, "tile map cells");
      layer.cells.resize(static_cast<size_t>(cells));
      for (uint64_t c = 0; c < cells; ++c) layer.cells[c] = a.U32(p + 12 + 4 * c, "tile map cell");
      break;
    }
    default:
      break;
  }
  return layer;
}

void ReadRoom(const ArchiveBytes& a, CRoom& r, uint32_t at, uint8_t version, bool codeAvailable) {
  a.Need(at, version > 5 ? 88 : 56, "room record");
  r.archiveOffset = at;
  r.caption = a.StrOrEmpty(at + 4ull, "room caption");
  r.width = a.U32Within(at + 8ull, 0, kRoomMaxSide, "room width");
  r.height = a.U32Within(at + 12ull, 0, kRoomMaxSide, "room height");
  r.speed = a.U32(at + 16ull, "room speed");
  r.persistent = a.U32(at + 20ull, "room persistent") != 0;
  r.colour = a.U32(at + 24ull, "room colour");
  r.drawColour = a.U32(at + 28ull, "room draw colour") != 0;
  r.creationCodeIndex = a.I32(at + 32ull, "room creation code");
  if (codeAvailable && r.creationCodeIndex != -1) r.creationCode = AddArchiveCode(r.creationCodeIndex);
  const uint32_t flags = a.U32(at + 36ull, "room flags");
  r.viewsEnabled = (flags & 1) != 0;
  r.clearWithWindowColour = (flags & 2) != 0;
  r.clearDisplayBuffer = (flags & 4) == 0;
  r.layerFormat = static_cast<int16_t>(flags >> 16);  // signed: 0xFFFF is -1, no layers
  if (version > 5) {
    r.physicsWorld = a.U32(at + 56ull, "room physics") != 0;
    r.physicsTop = a.I32(at + 60ull, "room physics bounds");
    r.physicsLeft = a.I32(at + 64ull, "room physics bounds");
    r.physicsRight = a.I32(at + 68ull, "room physics bounds");
    r.physicsBottom = a.I32(at + 72ull, "room physics bounds");
    // Gravity is kept as whole numbers (truncated toward zero).
    r.gravityX = std::trunc(a.F32(at + 76ull, "room gravity"));
    r.gravityY = std::trunc(a.F32(at + 80ull, "room gravity"));
    r.pixelsToMetres = a.F32(at + 84ull, "room pixels to metres");
  }

  const uint32_t backgrounds = a.U32(at + 40ull, "room background list offset");
  if (backgrounds != 0) {
    const uint32_t n = a.ListCount(backgrounds, "room background list");
    if (n > kRoomBackgroundSlots) a.Fail(backgrounds, "room has " + std::to_string(n) + " background slots (at most 8)");
    for (uint32_t i = 0; i < n; ++i) {
      const uint32_t ba = a.ListElement(backgrounds, i, "room background offset");
      if (ba == 0) continue;
      a.Need(ba, 40, "room background record");
      RoomBackground& b = r.backgrounds[i];
      b.visible = a.U32(ba, "room background") != 0;
      b.foreground = a.U32(ba + 4ull, "room background") != 0;
      b.index = a.I32(ba + 8ull, "room background");
      b.x = static_cast<float>(a.I32(ba + 12ull, "room background"));
      b.y = static_cast<float>(a.I32(ba + 16ull, "room background"));
      b.tileHorizontal = a.U32(ba + 20ull, "room background") != 0;
      b.tileVertical = a.U32(ba + 24ull, "room background") != 0;
      b.hspeed = static_cast<float>(a.I32(ba + 28ull, "room background"));
      b.vspeed = static_cast<float>(a.I32(ba + 32ull, "room background"));
      b.stretch = a.U32(ba + 36ull, "room background") != 0;
      b.blend = 0xFFFFFF;
      b.alpha = 1;
      const CBackground* bg = Background_Get(b.index);
      if (b.stretch && bg != nullptr) {
        if (bg->width > 0) b.xscale = static_cast<float>(r.width) / static_cast<float>(bg->width);
        if (bg->height > 0) b.yscale = static_cast<float>(r.height) / static_cast<float>(bg->height);
      }
    }
  }

  const uint32_t views = a.U32(at + 44ull, "room view list offset");
  if (views != 0) {
    const uint32_t n = a.ListCount(views, "room view list");
    if (n > kRoomViewSlots) a.Fail(views, "room has " + std::to_string(n) + " view slots (at most 8)");
    for (uint32_t i = 0; i < n; ++i) {
      const uint32_t va = a.ListElement(views, i, "room view offset");
      if (va == 0) continue;
      a.Need(va, 56, "room view record");
      RoomView& v = r.views[i];
      v.enabled = a.U32(va, "room view") != 0;
      v.viewX = static_cast<float>(a.I32(va + 4ull, "room view"));
      v.viewY = static_cast<float>(a.I32(va + 8ull, "room view"));
      v.viewWidth = static_cast<float>(a.I32(va + 12ull, "room view"));
      v.viewHeight = static_cast<float>(a.I32(va + 16ull, "room view"));
      v.portX = a.I32Within(va + 20ull, -kMaxPortPosition, kMaxPortPosition, "view port x");
      v.portY = a.I32Within(va + 24ull, -kMaxPortPosition, kMaxPortPosition, "view port y");
      v.portWidth = a.I32Within(va + 28ull, 0, kMaxPortSide, "view port width");
      v.portHeight = a.I32Within(va + 32ull, 0, kMaxPortSide, "view port height");
      v.hborder = a.I32(va + 36ull, "room view");
      v.vborder = a.I32(va + 40ull, "room view");
      v.hspeed = a.I32(va + 44ull, "room view");
      v.vspeed = a.I32(va + 48ull, "room view");
      v.follow = a.I32(va + 52ull, "room view");
      if (World_Modes().layerEra) v.camera = Camera_Manager().CreateFromView(v)->GetId();
    }
  }

  const uint32_t instances = a.U32(at + 48ull, "room instance list offset");
  if (instances != 0) {
    const uint32_t n = a.ListCount(instances, "room instance list");
    r.instances.reserve(n);
    for (uint32_t i = 0; i < n; ++i) {
      const uint32_t ia = a.ListElement(instances, i, "room instance offset");
      if (ia == 0) continue;  // an empty element
      a.Need(ia, 40, "room instance record");
      RoomInstanceRecord inst;
      inst.x = a.I32(ia, "instance");
      inst.y = a.I32(ia + 4ull, "instance");
      inst.object = a.I32(ia + 8ull, "instance");
      inst.id = a.U32(ia + 12ull, "instance");
      inst.creationCode = AddArchiveCode(a.I32(ia + 16ull, "instance creation code"));
      inst.xscale = a.F32(ia + 20ull, "instance");
      inst.yscale = a.F32(ia + 24ull, "instance");
      inst.colour = a.U32(ia + 28ull, "instance");
      inst.angle = a.F32(ia + 32ull, "instance");
      inst.preCreateCode = AddArchiveCode(a.I32(ia + 36ull, "instance pre-create code"));
      r.instances.push_back(inst);
    }
  }

  const uint32_t tiles = a.U32(at + 52ull, "room tile list offset");
  if (tiles != 0) {
    const uint32_t n = a.ListCount(tiles, "room tile list");
    r.tiles.reserve(n);
    for (uint32_t i = 0; i < n; ++i) {
      const uint32_t ta = a.ListElement(tiles, i, "room tile offset");
      if (ta == 0) continue;
      a.Need(ta, 48, "room tile record");
      RoomTileRecord t;
      t.x = a.I32(ta, "tile");
      t.y = a.I32(ta + 4ull, "tile");
      t.background = a.I32(ta + 8ull, "tile");
      t.sourceX = a.I32(ta + 12ull, "tile");
      t.sourceY = a.I32(ta + 16ull, "tile");
      t.width = a.I32(ta + 20ull, "tile");
      t.height = a.I32(ta + 24ull, "tile");
      t.depth = a.I32(ta + 28ull, "tile");
      t.id = a.U32(ta + 32ull, "tile");
      t.xscale = a.F32(ta + 36ull, "tile");
      t.yscale = a.F32(ta + 40ull, "tile");
      t.colour = a.U32(ta + 44ull, "tile");
      r.tiles.push_back(t);
    }
  }

  if (r.layerFormat > 1) {
    const uint32_t layers = a.U32(at + 88ull, "room layer list offset");
    if (layers != 0) {
      const uint32_t n = a.ListCount(layers, "room layer list");
      a.Charge(n, layers, "room layers");
      std::vector<RoomLayerRecord> records;
      records.reserve(n);
      for (uint32_t i = 0; i < n; ++i) {
        const uint32_t la = a.ListElement(layers, i, "room layer offset");
        if (la != 0) records.push_back(ReadLayer(a, la));
      }
      Room_BuildLayersFromArchive(&r, records);
    }
  }
}

}  // namespace

void Chunk_OBJT(const ArchiveBytes& a, uint32_t data, uint32_t length, uint8_t version) {
  const ArchiveBytes chunk(a.base(), static_cast<size_t>(data) + length);
  const uint32_t n = chunk.ListCount(data, "object list");
  if (n > static_cast<uint32_t>(kMaxObjectIndex) + 1) {
    chunk.Fail(data, "object count " + std::to_string(n) + " is above 100000");
  }
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t at = chunk.ListElement(data, i, "object offset");
    if (at == 0) continue;
    CObject* o = Object_Insert(static_cast<int>(i));
    ReadObject(a, *o, at, version);
  }
  Object_LinkParents();
}

void Chunk_ROOM(const ArchiveBytes& a, uint32_t data, uint32_t length, uint8_t version, bool codeAvailable) {
  const ArchiveBytes chunk(a.base(), static_cast<size_t>(data) + length);
  const uint32_t n = chunk.ListCount(data, "room list");
  Room_ResetSlots(static_cast<int>(n));
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t at = chunk.ListElement(data, i, "room offset");
    if (at == 0) continue;
    CRoom* r = Room_SetSlot(static_cast<int>(i), a.Str(at, "room name"));
    ReadRoom(a, *r, at, version, codeAvailable);
  }
}

bool Object_Prepare(bool codeAvailable) {
  const int count = Object_Count();
  StartupConsole().Output("Preparing %d objects:\n", count);
  for (int i = 0; i < count; ++i) {
    CObject* o = Object_Get(i);
    if (o == nullptr) continue;
    StartupConsole().Output("\tObjects %d: %s\n", i, o->Name() != nullptr ? o->Name() : "");
    Loader().preparingObject = i;
    for (auto& table : o->events) {
      for (auto& e : table) {
        if (e && !e->Prepare(codeAvailable)) return false;
      }
    }
  }
  Object_LinkParents();
  return true;
}

}  // namespace kv
