// JSON readers of scripts, time lines, objects (with events) and rooms.
#include <cstdlib>

#include "tools/archive/archive_json_parts.h"
#include "tools/archive/code_names.h"

namespace kv::archive {
namespace {

// "Step", "Step_1", "Alarm_0" or a number.
uint32_t EventType(json_object* j, const std::string& path) {
  if (json_object_is_type(j, json_type_string)) {
    const int t = EventTypeFromName(JsonString(j, path));
    if (t < 0) JsonFail(path, "unknown event type \"" + JsonString(j, path) + "\"");
    return static_cast<uint32_t>(t);
  }
  return static_cast<uint32_t>(JsonInt(j, path, 0, kEventTypeCount - 1));
}

EventDesc ReadEvent(json_object* j, const std::string& path) {
  EventDesc e;
  if (json_object_is_type(j, json_type_string)) {
    std::string s = JsonString(j, path);
    const size_t us = s.rfind('_');
    std::string type = s, sub;
    if (us != std::string::npos && us + 1 < s.size() && s.find_first_not_of("0123456789", us + 1) == std::string::npos) {
      type = s.substr(0, us);
      sub = s.substr(us + 1);
    }
    const int t = EventTypeFromName(type);
    if (t < 0) JsonFail(path, "unknown event \"" + s + "\"");
    e.type = static_cast<uint32_t>(t);
    if (!sub.empty()) e.sub = Ref(std::strtoll(sub.c_str(), nullptr, 10));
    return e;
  }
  JsonObject o(j, path);
  if (json_object* t = o.Get("type")) e.type = EventType(t, o.Path("type"));
  o.Read("sub", e.sub);
  o.Read("code", e.code_name);
  return e;
}

PhysicsDesc ReadPhysics(json_object* j, const std::string& path) {
  PhysicsDesc p;
  JsonObject o(j, path);
  o.Read("enabled", p.enabled);
  o.Read("sensor", p.sensor);
  o.ReadU32("shape", p.shape);
  o.Read("density", p.density);
  o.Read("restitution", p.restitution);
  o.ReadI32("group", p.group);
  o.Read("linear_damping", p.linear_damping);
  o.Read("angular_damping", p.angular_damping);
  o.Read("friction", p.friction);
  o.Read("awake", p.awake);
  o.Read("kinematic", p.kinematic);
  if (json_object* pts = o.Get("points")) {
    for (json_object* pt : JsonArray(pts, o.Path("points"))) {
      auto xy = JsonArray(pt, o.Path("points"), 2, 2);
      p.points.emplace_back(static_cast<float>(JsonNumber(xy[0], o.Path("points"))),
                            static_cast<float>(JsonNumber(xy[1], o.Path("points"))));
    }
  }
  return p;
}

// true -> the conventional name (empty), a string -> that name.
bool ReadCodeFlag(JsonObject& o, const char* key, std::string& name) {
  json_object* v = o.Get(key);
  if (!v) return false;
  if (json_object_is_type(v, json_type_boolean)) return JsonBool(v, o.Path(key));
  name = JsonString(v, o.Path(key));
  return true;
}

// "#RRGGBB" / "#RRGGBBAA" -> 0xAABBGGRR (alpha on top, then blue, green, red);
// a number is taken as it is.
uint32_t ReadBgrColour(json_object* j, const std::string& path) {
  if (json_object_is_type(j, json_type_int)) return static_cast<uint32_t>(JsonInt(j, path, 0, UINT32_MAX));
  const uint32_t rgba = JsonRgba(j, path);
  return ((rgba & 0xFF) << 24) | (((rgba >> 8) & 0xFF) << 16) | (((rgba >> 16) & 0xFF) << 8) | (rgba >> 24);
}

// "#RRGGBB" / "#RRGGBBAA" -> 0xAARRGGBB (the layer records' order); a
// number is taken as it is.
uint32_t ReadArgbColour(json_object* j, const std::string& path) {
  if (json_object_is_type(j, json_type_int)) return static_cast<uint32_t>(JsonInt(j, path, 0, UINT32_MAX));
  const uint32_t rgba = JsonRgba(j, path);
  return (rgba << 24) | (rgba >> 8);
}

int32_t LayerKind(json_object* j, const std::string& path) {
  if (!json_object_is_type(j, json_type_string)) return static_cast<int32_t>(JsonInt(j, path, INT32_MIN, INT32_MAX));
  const std::string k = JsonString(j, path);
  if (k == "background") return LayerDesc::kBackground;
  if (k == "instances") return LayerDesc::kInstances;
  if (k == "assets") return LayerDesc::kAssets;
  if (k == "tilemap") return LayerDesc::kTilemap;
  JsonFail(path, "unknown layer kind \"" + k + "\" (background, instances, assets or tilemap)");
}

LayerDesc ReadLayer(json_object* j, const std::string& path) {
  LayerDesc l;
  JsonObject o(j, path);
  o.Read("name", l.name);
  o.ReadInt("id", l.id, 0, INT32_MAX);
  if (json_object* k = o.Get("kind")) l.kind = LayerKind(k, o.Path("kind"));
  o.ReadI32("depth", l.depth);
  o.ReadPair("offset", l.x, l.y);
  o.ReadPair("speed", l.hspeed, l.vspeed);
  o.Read("visible", l.visible);
  if (json_object* b = o.Get("background")) {
    JsonObject bo(b, o.Path("background"));
    LayerBackgroundDesc& d = l.background;
    bo.Read("visible", d.visible);
    bo.Read("foreground", d.foreground);
    bo.Read("sprite", d.sprite);
    bo.ReadPair("tiled", d.htiled, d.vtiled);
    bo.Read("stretch", d.stretch);
    if (json_object* c = bo.Get("colour")) d.colour = ReadArgbColour(c, bo.Path("colour"));
    bo.Read("image_index", d.image_index);
    bo.Read("image_speed", d.image_speed);
    bo.ReadI32("speed_type", d.speed_type);
  }
  if (json_object* is = o.Get("instances")) {
    for (json_object* i : JsonArray(is, o.Path("instances"))) {
      l.instances.push_back(static_cast<uint32_t>(JsonInt(i, o.Path("instances"), 0, UINT32_MAX)));
    }
  }
  if (json_object* ts = o.Get("tiles")) {
    auto items = JsonArray(ts, o.Path("tiles"));
    for (size_t i = 0; i < items.size(); ++i) {
      JsonObject to(items[i], o.Path("tiles") + "[" + std::to_string(i) + "]");
      LayerTileDesc t;
      to.Read("sprite", t.sprite);
      to.ReadI32("x", t.x);
      to.ReadI32("y", t.y);
      to.ReadPair("source", t.source_x, t.source_y);
      to.ReadPair("size", t.width, t.height);
      to.ReadPair("scale", t.scale_x, t.scale_y);
      if (json_object* c = to.Get("colour")) t.colour = ReadArgbColour(c, to.Path("colour"));
      l.tiles.push_back(std::move(t));
    }
  }
  if (json_object* ss = o.Get("sprites")) {
    auto items = JsonArray(ss, o.Path("sprites"));
    for (size_t i = 0; i < items.size(); ++i) {
      JsonObject so(items[i], o.Path("sprites") + "[" + std::to_string(i) + "]");
      LayerSpriteDesc sp;
      so.Read("name", sp.name);
      so.Read("sprite", sp.sprite);
      so.ReadI32("x", sp.x);
      so.ReadI32("y", sp.y);
      so.ReadPair("scale", sp.scale_x, sp.scale_y);
      if (json_object* c = so.Get("colour")) sp.colour = ReadBgrColour(c, so.Path("colour"));
      so.Read("image_speed", sp.image_speed);
      so.ReadI32("speed_type", sp.speed_type);
      so.Read("image_index", sp.image_index);
      so.Read("angle", sp.angle);
      l.sprites.push_back(std::move(sp));
    }
  }
  o.Read("tile_set", l.tile_set);
  o.ReadPair("map_size", l.map_width, l.map_height);
  if (json_object* cs = o.Get("cells")) {
    for (json_object* c : JsonArray(cs, o.Path("cells"))) {
      l.cells.push_back(static_cast<uint32_t>(JsonInt(c, o.Path("cells"), 0, UINT32_MAX)));
    }
  }
  return l;
}

template <class T>
void ReadQuad(JsonObject& o, const char* key, T& a, T& b, T& c, T& d) {
  if (json_object* v = o.Get(key)) {
    auto items = JsonArray(v, o.Path(key), 4, 4);
    T* out[4] = {&a, &b, &c, &d};
    for (int i = 0; i < 4; ++i) *out[i] = static_cast<T>(JsonInt(items[i], o.Path(key), INT32_MIN, INT32_MAX));
  }
}

}  // namespace

ScriptDesc ReadScript(json_object* j, const std::string& path) {
  ScriptDesc s;
  if (json_object_is_type(j, json_type_string)) {
    s.name = JsonString(j, path);
    return s;
  }
  JsonObject o(j, path);
  o.Read("name", s.name);
  o.Read("code", s.code_name);
  return s;
}

TimelineDesc ReadTimeline(json_object* j, const std::string& path) {
  TimelineDesc t;
  JsonObject o(j, path);
  o.Read("name", t.name);
  if (json_object* ms = o.Get("moments")) {
    auto items = JsonArray(ms, o.Path("moments"));
    for (size_t i = 0; i < items.size(); ++i) {
      JsonObject mo(items[i], o.Path("moments") + "[" + std::to_string(i) + "]");
      TimelineMomentDesc m;
      mo.ReadU32("step", m.step);
      mo.Read("code", m.code_name);
      t.moments.push_back(std::move(m));
    }
  }
  return t;
}

ObjectDesc ReadObject(json_object* j, const std::string& path) {
  ObjectDesc d;
  JsonObject o(j, path);
  o.Read("name", d.name);
  o.ReadInt("index", d.index, 0, 99999);
  o.Read("sprite", d.sprite);
  o.Read("visible", d.visible);
  o.Read("solid", d.solid);
  o.Read("persistent", d.persistent);
  o.ReadI32("depth", d.depth);
  o.Read("parent", d.parent);
  o.Read("mask", d.mask);
  if (json_object* p = o.Get("physics")) d.physics = ReadPhysics(p, o.Path("physics"));
  if (json_object* fs = o.Get("fields")) {
    if (!json_object_is_type(fs, json_type_object)) JsonFail(o.Path("fields"), "expected an object of field names");
    json_object_object_foreach(fs, key, value) {
      (void)value;
      d.fields.emplace_back(key);
    }
  }
  if (json_object* es = o.Get("events")) {
    auto items = JsonArray(es, o.Path("events"));
    for (size_t i = 0; i < items.size(); ++i) {
      d.events.push_back(ReadEvent(items[i], o.Path("events") + "[" + std::to_string(i) + "]"));
    }
  }
  return d;
}

RoomDesc ReadRoom(json_object* j, const std::string& path) {
  RoomDesc r;
  JsonObject o(j, path);
  o.Read("name", r.name);
  o.Read("caption", r.caption);
  o.ReadPair("size", r.width, r.height);
  o.ReadU32("speed", r.speed);
  o.Read("persistent", r.persistent);
  if (json_object* c = o.Get("colour")) r.colour = ReadBgrColour(c, o.Path("colour")) & 0xFFFFFF;
  o.Read("draw_colour", r.draw_colour);
  r.creation_code = ReadCodeFlag(o, "creation_code", r.creation_code_name);
  o.Read("views_enabled", r.views_enabled);
  o.Read("clear_window_colour", r.clear_window_colour);
  o.Read("keep_display_buffer", r.keep_display_buffer);
  o.ReadInt("layer_format", r.layer_format, 0, 0xFFFF);
  if (json_object* ls = o.Get("layers")) {
    auto items = JsonArray(ls, o.Path("layers"));
    for (size_t i = 0; i < items.size(); ++i) {
      r.layers.push_back(ReadLayer(items[i], o.Path("layers") + "[" + std::to_string(i) + "]"));
    }
  }
  if (json_object* bs = o.Get("backgrounds")) {
    auto items = JsonArray(bs, o.Path("backgrounds"), 0, 8);
    for (size_t i = 0; i < items.size(); ++i) {
      JsonObject bo(items[i], o.Path("backgrounds") + "[" + std::to_string(i) + "]");
      RoomBackgroundDesc b;
      bo.Read("visible", b.visible);
      bo.Read("foreground", b.foreground);
      bo.Read("background", b.background);
      bo.ReadPair("position", b.x, b.y);
      bo.ReadPair("tiled", b.htiled, b.vtiled);
      bo.ReadPair("speed", b.hspeed, b.vspeed);
      bo.Read("stretch", b.stretch);
      r.backgrounds.push_back(std::move(b));
    }
  }
  if (json_object* vs = o.Get("views")) {
    auto items = JsonArray(vs, o.Path("views"), 0, 8);
    for (size_t i = 0; i < items.size(); ++i) {
      JsonObject vo(items[i], o.Path("views") + "[" + std::to_string(i) + "]");
      RoomViewDesc v;
      vo.Read("enabled", v.enabled);
      ReadQuad(vo, "view", v.view_x, v.view_y, v.view_w, v.view_h);
      ReadQuad(vo, "port", v.port_x, v.port_y, v.port_w, v.port_h);
      vo.ReadPair("border", v.hborder, v.vborder);
      vo.ReadPair("speed", v.hspeed, v.vspeed);
      vo.Read("follow", v.follow);
      r.views.push_back(std::move(v));
    }
  }
  if (json_object* is = o.Get("instances")) {
    auto items = JsonArray(is, o.Path("instances"));
    for (size_t i = 0; i < items.size(); ++i) {
      JsonObject io(items[i], o.Path("instances") + "[" + std::to_string(i) + "]");
      InstanceDesc in;
      io.Read("object", in.object);
      io.ReadI32("x", in.x);
      io.ReadI32("y", in.y);
      io.ReadInt("id", in.id, 0, UINT32_MAX);
      if (json_object* cc = io.Get("creation_code"); cc != nullptr && json_object_is_type(cc, json_type_int)) {
        in.creation_code = true;
        in.creation_code_number = JsonInt(cc, io.Path("creation_code"), 0, (1 << 22) - 1);
      } else {
        in.creation_code = ReadCodeFlag(io, "creation_code", in.creation_code_name);
      }
      io.Read("pre_create_code", in.pre_create_code_name);
      io.ReadPair("scale", in.scale_x, in.scale_y);
      if (json_object* c = io.Get("colour")) in.colour = ReadBgrColour(c, io.Path("colour"));
      io.Read("angle", in.angle);
      r.instances.push_back(std::move(in));
    }
  }
  if (json_object* ts = o.Get("tiles")) {
    auto items = JsonArray(ts, o.Path("tiles"));
    for (size_t i = 0; i < items.size(); ++i) {
      JsonObject to(items[i], o.Path("tiles") + "[" + std::to_string(i) + "]");
      TileDesc t;
      to.Read("background", t.background);
      to.ReadI32("x", t.x);
      to.ReadI32("y", t.y);
      to.ReadPair("source", t.source_x, t.source_y);
      to.ReadPair("size", t.width, t.height);
      to.ReadI32("depth", t.depth);
      to.ReadInt("id", t.id, 0, UINT32_MAX);
      to.ReadPair("scale", t.scale_x, t.scale_y);
      if (json_object* c = to.Get("colour")) t.colour = ReadBgrColour(c, to.Path("colour"));
      r.tiles.push_back(std::move(t));
    }
  }
  if (json_object* p = o.Get("physics")) {
    JsonObject po(p, o.Path("physics"));
    po.Read("world", r.physics_world);
    po.ReadI32("top", r.physics_top);
    po.ReadI32("left", r.physics_left);
    po.ReadI32("right", r.physics_right);
    po.ReadI32("bottom", r.physics_bottom);
    po.ReadPair("gravity", r.gravity_x, r.gravity_y);
    po.Read("pixels_to_metres", r.pixels_to_metres);
  }
  return r;
}

}  // namespace kv::archive
