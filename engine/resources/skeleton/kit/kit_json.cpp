// Skeleton JSON: "bones" (name, parent, length, x, y, rotation, scaleX,
// scaleY), "slots" (name, bone, color "rrggbbaa", attachment), "skins" (an
// object of skins, or an array of {name, attachments}; per slot, per
// attachment key: type region / mesh / weightedmesh / skinnedmesh /
// boundingbox with its fields), "events" (name -> int, float, string) and
// "animations" (name -> bones: rotate / translate / scale, slots:
// attachment / color, events, drawOrder). Every field is checked; anything
// malformed ends the read with a message naming it.
#include <json-c/json.h>

#include <cmath>
#include <memory>

#include "engine/resources/skeleton/kit/kit_types.h"

namespace kv::skelkit {
namespace {

constexpr size_t kMaxMeshVertices = 65536;

struct JsonDeleter {
  void operator()(json_object* o) const { json_object_put(o); }
};

class Reader {
 public:
  Reader(const Atlas* atlas, SkeletonData* data) : atlas_(atlas), d_(data) {}
  bool Fail(const std::string& m) {
    if (error.empty()) error = m;
    return false;
  }
  bool Read(json_object* root);
  std::string error;

 private:
  static json_object* Get(json_object* o, const char* key) {
    json_object* v = nullptr;
    if (o == nullptr || !json_object_is_type(o, json_type_object)) return nullptr;
    return json_object_object_get_ex(o, key, &v) ? v : nullptr;
  }
  static bool IsNumber(json_object* v) {
    return json_object_is_type(v, json_type_double) || json_object_is_type(v, json_type_int);
  }
  bool Number(json_object* o, const char* key, float def, float* out) {
    json_object* v = Get(o, key);
    if (v == nullptr || json_object_is_type(v, json_type_null)) {
      *out = def;
      return true;
    }
    if (!IsNumber(v)) return Fail(std::string("\"") + key + "\" is not a number");
    const double x = json_object_get_double(v);
    if (!std::isfinite(x) || std::fabs(x) > 1e30) return Fail(std::string("\"") + key + "\" is out of range");
    *out = static_cast<float>(x);
    return true;
  }
  bool Int(json_object* o, const char* key, int def, int* out) {
    float f;
    if (!Number(o, key, static_cast<float>(def), &f)) return false;
    if (std::fabs(f) > 2e9f) return Fail(std::string("\"") + key + "\" is out of range");
    *out = static_cast<int>(f);
    return true;
  }
  // A string field: false (with the error set) when present but not a string.
  bool String(json_object* o, const char* key, const char** out) {
    json_object* v = Get(o, key);
    *out = nullptr;
    if (v == nullptr || json_object_is_type(v, json_type_null)) return true;
    if (!json_object_is_type(v, json_type_string)) return Fail(std::string("\"") + key + "\" is not a string");
    *out = json_object_get_string(v);
    return true;
  }
  bool Array(json_object* o, const char* key, json_object** out) {
    json_object* v = Get(o, key);
    *out = nullptr;
    if (v == nullptr) return true;
    if (!json_object_is_type(v, json_type_array)) return Fail(std::string("\"") + key + "\" is not an array");
    *out = v;
    return true;
  }
  bool Object(json_object* o, const char* key, json_object** out) {
    json_object* v = Get(o, key);
    *out = nullptr;
    if (v == nullptr) return true;
    if (!json_object_is_type(v, json_type_object)) return Fail(std::string("\"") + key + "\" is not an object");
    *out = v;
    return true;
  }
  bool Floats(json_object* array, const char* what, std::vector<float>* out) {
    const size_t n = json_object_array_length(array);
    out->resize(n);
    for (size_t i = 0; i < n; ++i) {
      json_object* v = json_object_array_get_idx(array, i);
      if (!IsNumber(v)) return Fail(std::string(what) + " holds a value that is not a number");
      const double x = json_object_get_double(v);
      if (!std::isfinite(x) || std::fabs(x) > 1e30) return Fail(std::string(what) + " holds a value out of range");
      (*out)[i] = static_cast<float>(x);
    }
    return true;
  }
  bool Colour(json_object* o, const char* key, float rgba[4]);
  bool Curve(json_object* key, skelkit::Curve* out);

  bool Bones(json_object* root);
  bool Slots(json_object* root);
  bool Skins(json_object* root);
  bool Skin(const char* name, json_object* slots);
  bool AttachmentOf(int slot, const char* key, json_object* map, std::unique_ptr<Attachment>* out);
  bool Vertices(json_object* map, int vertexCount, Attachment* a);
  bool Events(json_object* root);
  bool Animations(json_object* root);
  bool AnimationOf(const char* name, json_object* map);
  bool Frames(json_object* frames, Timeline* tl, size_t stride, const char* what, float* duration);
  bool DrawOrder(json_object* frames, Timeline* tl, float* duration);
  bool EventKeys(json_object* frames, Timeline* tl, float* duration);

  const Atlas* atlas_;
  SkeletonData* d_;
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool Reader::Colour(json_object* o, const char* key, float rgba[4]) {
  const char* s = nullptr;
  if (!String(o, key, &s)) return false;
  if (s == nullptr) return true;
  const std::string text(s);
  if (text.size() != 8 && text.size() != 6) return Fail("colour \"" + text + "\" is not rrggbbaa");
  for (size_t i = 0; i < 4; ++i) {
    if (i * 2 >= text.size()) {
      rgba[i] = 1;
      break;
    }
    const int hi = HexDigit(text[i * 2]), lo = HexDigit(text[i * 2 + 1]);
    if (hi < 0 || lo < 0) return Fail("colour \"" + text + "\" is not rrggbbaa");
    rgba[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return true;
}

bool Reader::Curve(json_object* key, skelkit::Curve* out) {
  json_object* c = Get(key, "curve");
  *out = skelkit::Curve{};
  if (c == nullptr) return true;
  if (json_object_is_type(c, json_type_string)) {
    const std::string s = json_object_get_string(c);
    if (s == "stepped") out->kind = Curve::kStepped;
    else if (s != "linear") return Fail("unknown curve \"" + s + "\"");
    return true;
  }
  float v[4];
  if (json_object_is_type(c, json_type_array)) {
    std::vector<float> f;
    if (!Floats(c, "curve", &f)) return false;
    if (f.size() != 4) return Fail("a curve needs four numbers");
    for (int i = 0; i < 4; ++i) v[i] = f[static_cast<size_t>(i)];
  } else if (IsNumber(c)) {
    if (!Number(key, "curve", 0, &v[0]) || !Number(key, "c2", 0, &v[1]) || !Number(key, "c3", 1, &v[2]) ||
        !Number(key, "c4", 1, &v[3]))
      return false;
  } else {
    return Fail("\"curve\" is neither a name nor numbers");
  }
  out->kind = Curve::kBezier;
  out->cx1 = v[0];
  out->cy1 = v[1];
  out->cx2 = v[2];
  out->cy2 = v[3];
  return true;
}

bool Reader::Bones(json_object* root) {
  json_object* bones;
  if (!Array(root, "bones", &bones)) return false;
  if (bones == nullptr) return Fail("no \"bones\"");
  for (size_t i = 0; i < json_object_array_length(bones); ++i) {
    json_object* b = json_object_array_get_idx(bones, i);
    const char *name, *parent;
    if (!String(b, "name", &name) || !String(b, "parent", &parent)) return false;
    if (name == nullptr) return Fail("a bone has no name");
    BoneData bone;
    bone.name = name;
    if (parent != nullptr) {
      bone.parent = SkeletonData_FindBone(d_, parent);
      if (bone.parent < 0) return Fail(std::string("parent bone not found: ") + parent);
    } else if (!d_->bones.empty()) {
      return Fail(std::string("bone ") + name + " has no parent; only the first bone may be the root");
    }
    if (!Number(b, "length", 0, &bone.length) || !Number(b, "x", 0, &bone.x) || !Number(b, "y", 0, &bone.y) ||
        !Number(b, "rotation", 0, &bone.rotation) || !Number(b, "scaleX", 1, &bone.scaleX) ||
        !Number(b, "scaleY", 1, &bone.scaleY))
      return false;
    d_->bones.push_back(std::move(bone));
  }
  if (d_->bones.empty()) return Fail("a skeleton needs a bone");
  return true;
}

bool Reader::Slots(json_object* root) {
  json_object* slots;
  if (!Array(root, "slots", &slots)) return false;
  if (slots == nullptr) return true;
  for (size_t i = 0; i < json_object_array_length(slots); ++i) {
    json_object* s = json_object_array_get_idx(slots, i);
    const char *name, *bone, *attachment;
    if (!String(s, "name", &name) || !String(s, "bone", &bone) || !String(s, "attachment", &attachment)) return false;
    if (name == nullptr) return Fail("a slot has no name");
    SlotData slot;
    slot.name = name;
    slot.bone = SkeletonData_FindBone(d_, bone);
    if (slot.bone < 0) return Fail("slot " + slot.name + ": bone not found");
    if (!Colour(s, "color", slot.colour)) return false;
    slot.hasAttachment = attachment != nullptr;
    if (attachment != nullptr) slot.attachment = attachment;
    d_->slots.push_back(std::move(slot));
  }
  return true;
}

bool Reader::Vertices(json_object* map, int vertexCount, Attachment* a) {
  json_object* verts;
  if (!Array(map, "vertices", &verts)) return false;
  if (verts == nullptr) return Fail("attachment " + a->name + " has no vertices");
  std::vector<float> v;
  if (!Floats(verts, "vertices", &v)) return false;
  if (vertexCount < 0) vertexCount = static_cast<int>(v.size() / 2);  // unweighted by default
  if (static_cast<size_t>(vertexCount) > kMaxMeshVertices) return Fail("attachment " + a->name + " has too many vertices");
  a->vertexCount = vertexCount;
  if (v.size() == static_cast<size_t>(vertexCount) * 2) {
    a->vertices = std::move(v);
    return true;
  }
  // Weighted: per vertex a bone count, then bone index, x, y, weight per bone.
  size_t i = 0;
  const int boneCount = static_cast<int>(d_->bones.size());
  for (int k = 0; k < vertexCount; ++k) {
    if (i >= v.size()) return Fail("attachment " + a->name + ": weighted vertices end early");
    const float nf = v[i++];
    if (nf < 0 || nf > static_cast<float>(boneCount) || nf != std::floor(nf))
      return Fail("attachment " + a->name + ": bad bone count in weighted vertices");
    const int n = static_cast<int>(nf);
    if (v.size() - i < static_cast<size_t>(n) * 4) return Fail("attachment " + a->name + ": weighted vertices end early");
    a->bones.push_back(n);
    for (int b = 0; b < n; ++b) {
      const float bf = v[i];
      if (bf < 0 || bf >= static_cast<float>(boneCount) || bf != std::floor(bf))
        return Fail("attachment " + a->name + ": bad bone index in weighted vertices");
      a->bones.push_back(static_cast<int>(bf));
      a->vertices.insert(a->vertices.end(), {v[i + 1], v[i + 2], v[i + 3]});
      i += 4;
    }
  }
  if (i != v.size()) return Fail("attachment " + a->name + ": weighted vertices do not match the vertex count");
  return true;
}

bool Reader::AttachmentOf(int slot, const char* key, json_object* map, std::unique_ptr<Attachment>* out) {
  (void)slot;
  if (!json_object_is_type(map, json_type_object)) return Fail(std::string("attachment ") + key + " is not an object");
  const char *name, *type, *path;
  if (!String(map, "name", &name) || !String(map, "type", &type) || !String(map, "path", &path)) return false;
  auto a = std::make_unique<Attachment>();
  a->name = name != nullptr ? name : key;
  const std::string kind = type != nullptr ? type : "region";
  const std::string image = path != nullptr ? path : a->name;
  if (kind == "region") {
    a->kind = AttachmentKind::kRegion;
    if (!Number(map, "x", 0, &a->x) || !Number(map, "y", 0, &a->y) || !Number(map, "scaleX", 1, &a->scaleX) ||
        !Number(map, "scaleY", 1, &a->scaleY) || !Number(map, "rotation", 0, &a->rotation) ||
        !Number(map, "width", 32, &a->width) || !Number(map, "height", 32, &a->height))
      return false;
    const AtlasRegion* r = atlas_ != nullptr ? atlas_->Find(image) : nullptr;
    if (r == nullptr) return Fail("region not found in atlas: " + image + " (region attachment: " + a->name + ")");
    Region_SetImage(a.get(), *r, atlas_->pages[static_cast<size_t>(r->page)]);
    Region_UpdateOffset(a.get());
  } else if (kind == "mesh" || kind == "skinnedmesh" || kind == "weightedmesh") {
    a->kind = AttachmentKind::kMesh;
    json_object *uvsJson, *trisJson;
    if (!Array(map, "uvs", &uvsJson) || !Array(map, "triangles", &trisJson)) return false;
    if (uvsJson == nullptr || trisJson == nullptr) return Fail("mesh " + a->name + " lacks uvs or triangles");
    std::vector<float> uvs, tris;
    if (!Floats(uvsJson, "uvs", &uvs) || !Floats(trisJson, "triangles", &tris)) return false;
    if (uvs.size() % 2 != 0) return Fail("mesh " + a->name + ": odd number of uvs");
    if (!Vertices(map, static_cast<int>(uvs.size() / 2), a.get())) return false;
    if (tris.size() % 3 != 0) return Fail("mesh " + a->name + ": triangles are not index triples");
    for (float t : tris) {
      if (t < 0 || t >= static_cast<float>(a->vertexCount) || t != std::floor(t))
        return Fail("mesh " + a->name + ": triangle index out of range");
      a->triangles.push_back(static_cast<uint16_t>(t));
    }
    const AtlasRegion* r = atlas_ != nullptr ? atlas_->Find(image) : nullptr;
    if (r == nullptr) return Fail("region not found in atlas: " + image + " (mesh attachment: " + a->name + ")");
    a->texture = atlas_->pages[static_cast<size_t>(r->page)].texture;
    const float w = r->u2 - r->u, h = r->v2 - r->v;
    a->meshUVs.resize(uvs.size());
    for (size_t i = 0; i < uvs.size(); i += 2) {
      if (r->rotate) {
        a->meshUVs[i] = r->u + uvs[i + 1] * w;
        a->meshUVs[i + 1] = r->v + h - uvs[i] * h;
      } else {
        a->meshUVs[i] = r->u + uvs[i] * w;
        a->meshUVs[i + 1] = r->v + uvs[i + 1] * h;
      }
    }
  } else if (kind == "boundingbox") {
    a->kind = AttachmentKind::kBoundingBox;
    int count = -1;
    if (!Int(map, "vertexCount", -1, &count)) return false;
    if (!Vertices(map, count, a.get())) return false;
    if (a->vertexCount < 3) return Fail("bounding box " + a->name + " needs three points");
  } else {
    a->kind = AttachmentKind::kOther;  // paths, points, clipping and linked meshes are not drawn
  }
  *out = std::move(a);
  return true;
}

bool Reader::Skin(const char* name, json_object* slots) {
  if (!json_object_is_type(slots, json_type_object)) return Fail(std::string("skin ") + name + " is not an object");
  auto skin = std::make_unique<skelkit::Skin>();
  skin->name = name;
  json_object_object_foreach(slots, slotName, attachments) {
    const int slot = SkeletonData_FindSlot(d_, slotName);
    if (slot < 0) return Fail(std::string("skin ") + name + ": slot not found: " + slotName);
    if (!json_object_is_type(attachments, json_type_object)) return Fail(std::string("skin ") + name + ": slot " + slotName + " is not an object");
    json_object_object_foreach(attachments, key, map) {
      std::unique_ptr<Attachment> a;
      if (!AttachmentOf(slot, key, map, &a)) return false;
      skin->attachments[{slot, key}] = std::move(a);
    }
  }
  if (skin->name == "default" && d_->defaultSkin < 0) d_->defaultSkin = static_cast<int>(d_->skins.size());
  d_->skins.push_back(std::move(skin));
  return true;
}

bool Reader::Skins(json_object* root) {
  json_object* skins = Get(root, "skins");
  if (skins == nullptr) return true;
  if (json_object_is_type(skins, json_type_object)) {
    json_object_object_foreach(skins, name, slots) {
      if (!Skin(name, slots)) return false;
    }
    return true;
  }
  if (!json_object_is_type(skins, json_type_array)) return Fail("\"skins\" is neither an object nor an array");
  for (size_t i = 0; i < json_object_array_length(skins); ++i) {
    json_object* s = json_object_array_get_idx(skins, i);
    const char* name;
    if (!String(s, "name", &name)) return false;
    if (name == nullptr) return Fail("a skin has no name");
    json_object* attachments;
    if (!Object(s, "attachments", &attachments)) return false;
    json_object* empty = nullptr;
    std::unique_ptr<json_object, JsonDeleter> holder;
    if (attachments == nullptr) {
      empty = json_object_new_object();
      holder.reset(empty);
    }
    if (!Skin(name, attachments != nullptr ? attachments : empty)) return false;
  }
  return true;
}

bool Reader::Events(json_object* root) {
  json_object* events;
  if (!Object(root, "events", &events)) return false;
  if (events == nullptr) return true;
  json_object_object_foreach(events, name, map) {
    EventData e;
    e.name = name;
    const char* s;
    if (!Int(map, "int", 0, &e.intValue) || !Number(map, "float", 0, &e.floatValue) || !String(map, "string", &s))
      return false;
    e.hasString = s != nullptr;
    if (s != nullptr) e.stringValue = s;
    d_->events.push_back(std::move(e));
  }
  return true;
}

// Keyed frames of `stride` values (rotate: angle; translate / scale: x, y;
// colour: r, g, b, a; attachment: a name).
bool Reader::Frames(json_object* frames, Timeline* tl, size_t stride, const char* what, float* duration) {
  if (!json_object_is_type(frames, json_type_array)) return Fail(std::string(what) + " frames are not an array");
  const size_t n = json_object_array_length(frames);
  for (size_t i = 0; i < n; ++i) {
    json_object* key = json_object_array_get_idx(frames, i);
    if (!json_object_is_type(key, json_type_object)) return Fail(std::string(what) + " frame is not an object");
    float time;
    if (!Number(key, "time", 0, &time)) return false;
    if (time < 0 || (!tl->times.empty() && time < tl->times.back()))
      return Fail(std::string(what) + " frames are out of order");
    tl->times.push_back(time);
    *duration = std::max(*duration, time);
    skelkit::Curve curve;
    if (!Curve(key, &curve)) return false;
    tl->curves.push_back(curve);
    float v[4] = {0, 0, 0, 0};
    switch (tl->kind) {
      case Timeline::kRotate:
        if (!Number(key, "angle", 0, &v[0])) return false;
        break;
      case Timeline::kTranslate:
        if (!Number(key, "x", 0, &v[0]) || !Number(key, "y", 0, &v[1])) return false;
        break;
      case Timeline::kScale:
        if (!Number(key, "x", 1, &v[0]) || !Number(key, "y", 1, &v[1])) return false;
        break;
      case Timeline::kColour:
        v[0] = v[1] = v[2] = v[3] = 1;
        if (!Colour(key, "color", v)) return false;
        break;
      case Timeline::kAttachment: {
        const char* name;
        if (!String(key, "name", &name)) return false;
        tl->hasName.push_back(name != nullptr);
        tl->names.emplace_back(name != nullptr ? name : "");
        break;
      }
      default:
        break;
    }
    tl->values.insert(tl->values.end(), v, v + stride);
  }
  return true;
}

bool Reader::DrawOrder(json_object* frames, Timeline* tl, float* duration) {
  if (!json_object_is_type(frames, json_type_array)) return Fail("draw order frames are not an array");
  const int slotCount = static_cast<int>(d_->slots.size());
  for (size_t i = 0; i < json_object_array_length(frames); ++i) {
    json_object* key = json_object_array_get_idx(frames, i);
    float time;
    if (!Number(key, "time", 0, &time)) return false;
    if (time < 0 || (!tl->times.empty() && time < tl->times.back())) return Fail("draw order frames are out of order");
    json_object* offsets;
    if (!Array(key, "offsets", &offsets)) return false;
    std::vector<int> order;
    if (offsets != nullptr) {
      order.assign(static_cast<size_t>(slotCount), -1);
      std::vector<int> unchanged;
      int original = 0;
      for (size_t k = 0; k < json_object_array_length(offsets); ++k) {
        json_object* o = json_object_array_get_idx(offsets, k);
        const char* slotName;
        int offset;
        if (!String(o, "slot", &slotName) || !Int(o, "offset", 0, &offset)) return false;
        const int slot = SkeletonData_FindSlot(d_, slotName);
        if (slot < original) return Fail("draw order offsets name an unknown slot or are out of order");
        while (original != slot) unchanged.push_back(original++);
        const int64_t target = static_cast<int64_t>(original) + offset;
        if (target < 0 || target >= slotCount || order[static_cast<size_t>(target)] != -1)
          return Fail("draw order offset out of range");
        order[static_cast<size_t>(target)] = original++;
      }
      while (original < slotCount) unchanged.push_back(original++);
      for (int k = slotCount - 1; k >= 0; --k) {
        if (order[static_cast<size_t>(k)] != -1) continue;
        if (unchanged.empty()) return Fail("draw order offsets do not fit the slots");
        order[static_cast<size_t>(k)] = unchanged.back();
        unchanged.pop_back();
      }
    }
    tl->times.push_back(time);
    tl->curves.emplace_back();
    tl->drawOrders.push_back(std::move(order));
    *duration = std::max(*duration, time);
  }
  return true;
}

bool Reader::EventKeys(json_object* frames, Timeline* tl, float* duration) {
  if (!json_object_is_type(frames, json_type_array)) return Fail("event frames are not an array");
  for (size_t i = 0; i < json_object_array_length(frames); ++i) {
    json_object* key = json_object_array_get_idx(frames, i);
    const char *name, *s;
    EventKey e;
    if (!Number(key, "time", 0, &e.time) || !String(key, "name", &name) || !String(key, "string", &s)) return false;
    if (e.time < 0 || (!tl->times.empty() && e.time < tl->times.back())) return Fail("event frames are out of order");
    e.event = -1;
    for (size_t k = 0; name != nullptr && k < d_->events.size(); ++k)
      if (d_->events[k].name == name) e.event = static_cast<int>(k);
    if (e.event < 0) return Fail(std::string("event not found: ") + (name != nullptr ? name : "(none)"));
    const EventData& data = d_->events[static_cast<size_t>(e.event)];
    if (!Int(key, "int", data.intValue, &e.intValue) || !Number(key, "float", data.floatValue, &e.floatValue))
      return false;
    e.hasString = s != nullptr;
    if (s != nullptr) e.stringValue = s;
    tl->times.push_back(e.time);
    tl->curves.emplace_back();
    *duration = std::max(*duration, e.time);
    tl->events.push_back(std::move(e));
  }
  return true;
}

bool Reader::AnimationOf(const char* name, json_object* map) {
  if (!json_object_is_type(map, json_type_object)) return Fail(std::string("animation ") + name + " is not an object");
  Animation anim;
  anim.name = name;
  json_object *bones, *slots;
  if (!Object(map, "bones", &bones) || !Object(map, "slots", &slots)) return false;
  if (bones != nullptr) {
    json_object_object_foreach(bones, boneName, timelines) {
      const int bone = SkeletonData_FindBone(d_, boneName);
      if (bone < 0) return Fail(std::string("animation ") + name + ": bone not found: " + boneName);
      if (!json_object_is_type(timelines, json_type_object)) return Fail(std::string("animation ") + name + ": bad bone timelines");
      json_object_object_foreach(timelines, kind, frames) {
        Timeline tl;
        tl.target = bone;
        size_t stride = 2;
        if (std::string(kind) == "rotate") {
          tl.kind = Timeline::kRotate;
          stride = 1;
        } else if (std::string(kind) == "translate") {
          tl.kind = Timeline::kTranslate;
        } else if (std::string(kind) == "scale") {
          tl.kind = Timeline::kScale;
        } else {
          continue;  // shear and other bone timelines are not played
        }
        if (!Frames(frames, &tl, stride, kind, &anim.duration)) return false;
        anim.timelines.push_back(std::move(tl));
      }
    }
  }
  if (slots != nullptr) {
    json_object_object_foreach(slots, slotName, timelines) {
      const int slot = SkeletonData_FindSlot(d_, slotName);
      if (slot < 0) return Fail(std::string("animation ") + name + ": slot not found: " + slotName);
      if (!json_object_is_type(timelines, json_type_object)) return Fail(std::string("animation ") + name + ": bad slot timelines");
      json_object_object_foreach(timelines, kind, frames) {
        Timeline tl;
        tl.target = slot;
        size_t stride;
        if (std::string(kind) == "attachment") {
          tl.kind = Timeline::kAttachment;
          stride = 0;
        } else if (std::string(kind) == "color") {
          tl.kind = Timeline::kColour;
          stride = 4;
        } else {
          continue;
        }
        if (!Frames(frames, &tl, stride, kind, &anim.duration)) return false;
        anim.timelines.push_back(std::move(tl));
      }
    }
  }
  json_object* events = Get(map, "events");
  if (events != nullptr) {
    Timeline tl;
    tl.kind = Timeline::kEvent;
    if (!EventKeys(events, &tl, &anim.duration)) return false;
    anim.timelines.push_back(std::move(tl));
  }
  json_object* order = Get(map, "drawOrder");
  if (order == nullptr) order = Get(map, "draworder");
  if (order != nullptr) {
    Timeline tl;
    tl.kind = Timeline::kDrawOrder;
    if (!DrawOrder(order, &tl, &anim.duration)) return false;
    anim.timelines.push_back(std::move(tl));
  }
  d_->animations.push_back(std::move(anim));
  return true;
}

bool Reader::Animations(json_object* root) {
  json_object* animations;
  if (!Object(root, "animations", &animations)) return false;
  if (animations == nullptr) return true;
  json_object_object_foreach(animations, name, map) {
    if (!AnimationOf(name, map)) return false;
  }
  return true;
}

bool Reader::Read(json_object* root) {
  if (!json_object_is_type(root, json_type_object)) return Fail("the skeleton is not a JSON object");
  return Bones(root) && Slots(root) && Events(root) && Skins(root) && Animations(root);
}

}  // namespace

SkeletonData* SkeletonData_Read(const char* json, size_t length, const Atlas* atlas, std::string* error) {
  std::string ignored;
  if (error == nullptr) error = &ignored;
  if (json == nullptr || length == 0 || length > 0x7FFFFFFF) {
    *error = "no skeleton JSON";
    Kit_Report(*error);
    return nullptr;
  }
  json_tokener* tok = json_tokener_new();
  std::unique_ptr<json_object, JsonDeleter> root(json_tokener_parse_ex(tok, json, static_cast<int>(length)));
  const json_tokener_error jerr = json_tokener_get_error(tok);
  size_t end = json_tokener_get_parse_end(tok);
  json_tokener_free(tok);
  while (end < length && (json[end] == ' ' || json[end] == '\n' || json[end] == '\r' || json[end] == '\t' || json[end] == '\0'))
    ++end;
  if (root == nullptr || jerr != json_tokener_success || end != length) {
    *error = std::string("skeleton JSON does not parse: ") +
             (jerr != json_tokener_success ? json_tokener_error_desc(jerr) : "text after the end");
    Kit_Report(*error);
    return nullptr;
  }
  auto data = std::make_unique<SkeletonData>();
  Reader reader(atlas, data.get());
  if (!reader.Read(root.get())) {
    *error = reader.error;
    Kit_Report(*error);
    return nullptr;
  }
  return data.release();
}

}  // namespace kv::skelkit
