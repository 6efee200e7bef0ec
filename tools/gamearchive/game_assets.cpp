#include "tools/gamearchive/game_assets.h"

#include <json-c/json.h>

#include <algorithm>
#include <memory>

#include "engine/runner/startup/compiled_game.h"
#include "game/core/api/object_definitions.h"
#include "tools/archive/archive_error.h"
#include "tools/archive/archive_json.h"
#include "tools/archive/code_names.h"

namespace kv::gamearchive {
namespace {

using archive::ArchiveBuildError;

struct JsonFree {
  void operator()(json_object* j) const { json_object_put(j); }
};
using Json = std::unique_ptr<json_object, JsonFree>;

Json ParseJson(const char* text, const std::string& where) {
  json_tokener* tok = json_tokener_new();
  json_object* j = json_tokener_parse_ex(tok, text, -1);
  const json_tokener_error err = json_tokener_get_error(tok);
  json_tokener_free(tok);
  if (j == nullptr || err != json_tokener_success) {
    if (j != nullptr) json_object_put(j);
    throw ArchiveBuildError(where + ": not valid JSON");
  }
  return Json(j);
}

// An integer pair [a, b] of a sprite entry.
void ReadPair(json_object* entry, const char* key, const std::string& where, int* a, int* b) {
  json_object* v = nullptr;
  if (!json_object_object_get_ex(entry, key, &v)) return;
  if (!json_object_is_type(v, json_type_array) || json_object_array_length(v) != 2) {
    throw ArchiveBuildError(where + ": \"" + key + "\" is a pair of numbers");
  }
  *a = json_object_get_int(json_object_array_get_idx(v, 0));
  *b = json_object_get_int(json_object_array_get_idx(v, 1));
}

SpriteEntry ReadSpriteEntry(json_object* entry, const std::string& where) {
  SpriteEntry s;
  json_object* v = nullptr;
  json_object_object_foreach(entry, key, value) {
    (void)value;
    const std::string k = key;
    if (k != "name" && k != "frames" && k != "size" && k != "origin" && k != "bbox" && k != "precise") {
      throw ArchiveBuildError(where + ": unknown sprite property \"" + k + "\"");
    }
  }
  s.placeholder = false;
  if (json_object_object_get_ex(entry, "frames", &v)) s.frames = json_object_get_int(v);
  ReadPair(entry, "size", where, &s.width, &s.height);
  ReadPair(entry, "origin", where, &s.origin_x, &s.origin_y);
  if (json_object_object_get_ex(entry, "bbox", &v)) {
    if (!json_object_is_type(v, json_type_array) || json_object_array_length(v) != 4) {
      throw ArchiveBuildError(where + ": \"bbox\" is [left, top, right, bottom]");
    }
    s.has_bbox = true;
    s.bbox_left = json_object_get_int(json_object_array_get_idx(v, 0));
    s.bbox_top = json_object_get_int(json_object_array_get_idx(v, 1));
    s.bbox_right = json_object_get_int(json_object_array_get_idx(v, 2));
    s.bbox_bottom = json_object_get_int(json_object_array_get_idx(v, 3));
  }
  if (json_object_object_get_ex(entry, "precise", &v)) s.precise = json_object_get_boolean(v);
  if (s.frames < 1 || s.frames > 1024 || s.width < 1 || s.height < 1 || s.width > 4096 || s.height > 4096) {
    throw ArchiveBuildError(where + ": frames 1..1024 and sizes 1..4096");
  }
  return s;
}

void AddUnique(std::vector<std::string>& list, const std::string& name) {
  if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
}

}  // namespace

const GameAssets& GameAssets::Get() {
  static const GameAssets assets;
  return assets;
}

GameAssets::GameAssets() {
  int count = 0;
  const game::DefinitionText* objects = game::ObjectDefinitions(&count);
  for (int i = 0; i < count; ++i) {
    objectJson_[objects[i].name] = objects[i].json;
    AddUnique(objects_, objects[i].name);
  }
  const game::DefinitionText* rooms = game::RoomDefinitions(&count);
  for (int i = 0; i < count; ++i) roomJson_[rooms[i].name] = rooms[i].json;

  const game::DefinitionText* lists = game::ResourceLists(&count);
  std::vector<std::string> roomOrder;
  for (int i = 0; i < count; ++i) {
    Json doc = ParseJson(lists[i].json, lists[i].path);
    json_object_object_foreach(doc.get(), key, items) {
      const std::string list = key;
      const size_t n = json_object_array_length(items);
      for (size_t k = 0; k < n; ++k) {
        json_object* entry = json_object_array_get_idx(items, k);
        const std::string where = std::string(lists[i].path) + ": " + list + "[" + std::to_string(k) + "]";
        std::string name;
        json_object* nameValue = nullptr;
        if (json_object_is_type(entry, json_type_string)) {
          name = json_object_get_string(entry);
        } else if (json_object_object_get_ex(entry, "name", &nameValue)) {
          name = json_object_get_string(nameValue);
        }
        if (list == "objects") {
          declaredObjects_.insert(name);
          AddUnique(objects_, name);
        } else if (list == "rooms") {
          declaredRooms_.insert(name);
          AddUnique(roomOrder, name);
        } else if (list == "sprites") {
          AddUnique(sprites_, name);
          if (!json_object_is_type(entry, json_type_string)) spriteInfo_[name] = ReadSpriteEntry(entry, where);
          else if (!spriteInfo_.count(name)) spriteInfo_[name] = SpriteEntry{};
        } else if (list == "sounds") {
          AddUnique(sounds_, name);
        } else if (list == "fonts") {
          AddUnique(fonts_, name);
        } else if (list == "backgrounds") {
          AddUnique(backgrounds_, name);
        } else if (list == "scripts") {
          AddUnique(scripts_, name);
        } else if (list == "shaders") {
          AddUnique(shaders_, name);
        } else if (list == "extension_functions") {
          AddUnique(extensionFunctions_, name);
        }
      }
    }
  }
  // The room order: room_init first, then the resource lists' order, then
  // rooms that only have a definition.
  for (const auto& [name, json] : roomJson_) AddUnique(roomOrder, name);
  auto init = std::find(roomOrder.begin(), roomOrder.end(), "room_init");
  if (init != roomOrder.end()) std::rotate(roomOrder.begin(), init, init + 1);
  rooms_ = roomOrder;
  std::sort(objects_.begin(), objects_.end());
}

bool GameAssets::HasObject(const std::string& name) const {
  return objectJson_.count(name) != 0 || declaredObjects_.count(name) != 0;
}

archive::ObjectDesc GameAssets::Object(const std::string& name) const {
  auto it = objectJson_.find(name);
  if (it == objectJson_.end()) {
    if (declaredObjects_.count(name) == 0) throw ArchiveBuildError("the game has no object " + name);
    archive::ObjectDesc bare;
    bare.name = name;
    return bare;
  }
  archive::ArchiveDesc d = archive::ParseArchiveJson("{\"objects\": [" + it->second + "]}", ".");
  return d.objects.at(0);
}

bool GameAssets::HasRoom(const std::string& name) const {
  return roomJson_.count(name) != 0 || declaredRooms_.count(name) != 0;
}

archive::RoomDesc GameAssets::Room(const std::string& name) const {
  auto it = roomJson_.find(name);
  if (it == roomJson_.end()) {
    if (declaredRooms_.count(name) == 0) throw ArchiveBuildError("the game has no room " + name);
    archive::RoomDesc bare;
    bare.name = name;
    bare.width = 640;
    bare.height = 480;
    bare.speed = 60;
    return bare;
  }
  archive::ArchiveDesc d = archive::ParseArchiveJson("{\"rooms\": [" + it->second + "]}", ".");
  return d.rooms.at(0);
}

const SpriteEntry* GameAssets::SpriteInfo(const std::string& name) const {
  auto it = spriteInfo_.find(name);
  return it != spriteInfo_.end() ? &it->second : nullptr;
}

archive::SpriteDesc GameAssets::Sprite(const std::string& name) const {
  const SpriteEntry* info = SpriteInfo(name);
  const SpriteEntry e = info != nullptr ? *info : SpriteEntry{};
  archive::SpriteDesc s;
  s.name = name;
  s.width = static_cast<uint32_t>(e.width);
  s.height = static_cast<uint32_t>(e.height);
  s.origin_x = e.origin_x;
  s.origin_y = e.origin_y;
  s.has_bbox = e.has_bbox;
  s.bbox_left = e.bbox_left;
  s.bbox_top = e.bbox_top;
  s.bbox_right = e.bbox_right;
  s.bbox_bottom = e.bbox_bottom;
  s.precise = e.precise;
  for (int f = 0; f < e.frames; ++f) {
    archive::ImageDesc image;
    if (e.placeholder) {
      image.kind = archive::ImageDesc::Kind::Checker;  // the marked default: magenta and black
      image.colour = 0xFF00FFFF;
      image.colour2 = 0x000000FF;
      image.cell = 4;
    } else {
      const uint32_t shade = 0x60 + static_cast<uint32_t>((f * 0x20) % 0x90);
      image.colour = (shade << 24) | (shade << 16) | (shade << 8) | 0xFF;
    }
    s.frames.push_back(image);
  }
  return s;
}

archive::SoundDesc GameAssets::Sound(const std::string& name) const {
  archive::SoundDesc s;
  s.name = name;
  s.data.kind = archive::SoundDataDesc::Kind::Tone;
  s.data.frequency = 0;  // silence
  s.data.samples = 441;
  return s;
}

archive::FontDesc GameAssets::Font(const std::string& name) const {
  archive::FontDesc f;
  f.name = name;
  f.size = 12;
  return f;
}

archive::BackgroundDesc GameAssets::Background(const std::string& name) const {
  archive::BackgroundDesc b;
  b.name = name;
  b.width = 64;
  b.height = 64;
  b.image.kind = archive::ImageDesc::Kind::Checker;
  b.image.colour = 0xFF00FFFF;
  b.image.colour2 = 0x000000FF;
  b.image.cell = 8;
  return b;
}

// The placeholder program of every game shader: the engine's vertex layout,
// vertex colour times the base texture.
archive::ShaderDesc GameAssets::Shader(const std::string& name) const {
  static const char kVertex[] =
      "#define MATRIX_WORLD_VIEW_PROJECTION 4\n#define MATRICES_MAX 5\n"
      "attribute vec3 in_Position;\nattribute vec4 in_Colour;\nattribute vec2 in_TextureCoord;\n"
      "varying vec2 v_vTexcoord;\nvarying vec4 v_vColour;\nuniform mat4 kv_Matrices[MATRICES_MAX];\n"
      "void main() {\n  gl_Position = kv_Matrices[MATRIX_WORLD_VIEW_PROJECTION] * vec4(in_Position, 1.0);\n"
      "  v_vColour = in_Colour;\n  v_vTexcoord = in_TextureCoord;\n}\n";
  static const char kFragment[] =
      "precision mediump float;\nvarying vec2 v_vTexcoord;\nvarying vec4 v_vColour;\n"
      "uniform sampler2D kv_BaseTexture;\n"
      "void main() { gl_FragColor = v_vColour * texture2D(kv_BaseTexture, v_vTexcoord); }\n";
  archive::ShaderDesc s;
  s.name = name;
  for (size_t i = 0; i < 4; i += 2) {  // the two GLSL languages; no HLSL texts
    s.sources[i] = kVertex;
    s.sources[i + 1] = kFragment;
  }
  s.attributes = {"in_Position", "in_Colour", "in_TextureCoord"};
  return s;
}

void AddRegisteredEvents(archive::ObjectDesc& object, const archive::ArchiveDesc& archive) {
  const std::string prefix = "qvs_Object_" + object.name + "_";
  for (const std::string& fn : CompiledGame_Names()) {
    if (fn.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string rest = fn.substr(prefix.size());
    const size_t cut = rest.find('_');
    if (cut == std::string::npos) continue;
    const int kind = archive::EventTypeFromName(rest.substr(0, cut));
    const std::string sub = rest.substr(cut + 1);
    if (kind < 0 || sub.empty()) continue;
    archive::EventDesc e;
    e.type = static_cast<uint32_t>(kind);
    if (kind == archive::kEvCollision) {
      const bool there = std::any_of(archive.objects.begin(), archive.objects.end(),
                                     [&](const archive::ObjectDesc& o) { return o.name == sub; });
      if (!there) continue;  // the other object is not in this archive
      e.sub = archive::Ref(sub);
    } else {
      if (sub.find_first_not_of("0123456789") != std::string::npos) continue;
      e.sub = archive::Ref(std::stoll(sub));
    }
    const bool present = std::any_of(object.events.begin(), object.events.end(), [&](const archive::EventDesc& x) {
      return x.type == e.type && x.sub.name == e.sub.name && x.sub.value == e.sub.value;
    });
    if (!present) object.events.push_back(e);
  }
  std::sort(object.events.begin(), object.events.end(), [](const archive::EventDesc& a, const archive::EventDesc& b) {
    return a.type != b.type ? a.type < b.type
                            : (a.sub.value != b.sub.value ? a.sub.value < b.sub.value : a.sub.name < b.sub.name);
  });
}

archive::ArchiveDesc GameArchiveDesc() {
  const GameAssets& a = GameAssets::Get();
  archive::ArchiveDesc d;
  d.header.game_name = "Korvane";
  d.header.display_name = "Korvane";
  d.header.file_name = "game";
  d.header.window_width = 1280;
  d.header.window_height = 720;
  d.code_chunk = false;  // every code links by its derived name
  d.pages.size = 2048;
  for (const std::string& n : a.SpriteNames()) d.sprites.push_back(a.Sprite(n));
  for (const std::string& n : a.SoundNames()) d.sounds.push_back(a.Sound(n));
  for (const std::string& n : a.FontNames()) d.fonts.push_back(a.Font(n));
  for (const std::string& n : a.BackgroundNames()) d.backgrounds.push_back(a.Background(n));
  for (const std::string& n : a.ShaderNames()) d.shaders.push_back(a.Shader(n));
  if (!a.ExtensionFunctionNames().empty()) {
    archive::ExtensionFileDesc file;
    file.name = "GOG.qvs.dll";
    for (const std::string& n : a.ExtensionFunctionNames()) {
      archive::ExtensionFunctionDesc fn;
      fn.name = n;
      file.functions.push_back(fn);
    }
    d.extensions.push_back({"GOG", "GOG.qvs", "", {file}});
  }
  // Scripts: the declared ones and every one the game writes.
  std::vector<std::string> scripts = a.ScriptNames();
  for (const std::string& fn : CompiledGame_Names()) {
    if (fn.rfind("qvs_Script_", 0) == 0) AddUnique(scripts, fn.substr(11));
  }
  for (const std::string& n : scripts) d.scripts.push_back({n, ""});
  for (const std::string& n : a.ObjectNames()) d.objects.push_back(a.Object(n));
  for (archive::ObjectDesc& o : d.objects) AddRegisteredEvents(o, d);
  // Sprites that definitions name but no resource list has become marked defaults.
  for (const archive::ObjectDesc& o : d.objects) {
    for (const archive::Ref* r : {&o.sprite, &o.mask}) {
      if (!r->byName()) continue;
      const bool there = std::any_of(d.sprites.begin(), d.sprites.end(),
                                     [&](const archive::SpriteDesc& s) { return s.name == r->name; });
      if (!there) d.sprites.push_back(a.Sprite(r->name));
    }
  }
  for (const std::string& n : a.RoomNames()) {
    archive::RoomDesc r = a.Room(n);
    // A room's creation code runs when the game writes one.
    if (!r.creation_code && CompiledGame_Find(archive::RoomCodeName(n).c_str()) != nullptr) r.creation_code = true;
    d.rooms.push_back(std::move(r));
  }
  for (const std::string& n : a.RoomNames()) d.header.room_order.push_back(archive::Ref(n));
  return d;
}

}  // namespace kv::gamearchive
