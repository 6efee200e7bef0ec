// Top level of the JSON description: header, options, language, texture
// pages, extensions, audio groups and sounds; the resource lists are read by
// archive_json_graphics.cpp and archive_json_world.cpp.
#include "tools/archive/archive_json.h"

#include <fstream>
#include <sstream>

#include "tools/archive/archive_error.h"
#include "tools/archive/archive_json_parts.h"

namespace kv::archive {
namespace {

HeaderDesc ReadHeader(json_object* j, const std::string& path) {
  HeaderDesc h;
  JsonObject o(j, path);
  o.ReadInt("version", h.version, 1, 255);
  bool debug = !h.debug_disabled;
  o.Read("debug", debug);
  h.debug_disabled = !debug;
  o.Read("file_name", h.file_name);
  o.Read("config", h.config);
  o.ReadInt("last_instance_id", h.last_instance_id, 0, UINT32_MAX);
  o.ReadInt("last_tile_id", h.last_tile_id, 0, UINT32_MAX);
  o.ReadU32("game_id", h.game_id);
  if (json_object* g = o.Get("guid")) {
    std::string s = JsonString(g, o.Path("guid"));
    if (s.size() != 32) JsonFail(o.Path("guid"), "expected 32 hex digits");
    for (size_t i = 0; i < 16; ++i) {
      const std::string byte = s.substr(2 * i, 2);
      if (!std::isxdigit(static_cast<unsigned char>(byte[0])) || !std::isxdigit(static_cast<unsigned char>(byte[1]))) {
        JsonFail(o.Path("guid"), "expected 32 hex digits");
      }
      h.guid[i] = static_cast<uint8_t>(std::stoul(byte, nullptr, 16));
    }
  }
  o.Read("game_name", h.game_name);
  o.Read("display_name", h.display_name);
  o.ReadU32("major", h.major);
  o.ReadU32("minor", h.minor);
  o.ReadU32("release", h.release);
  o.ReadU32("build", h.build);
  o.ReadPair("window", h.window_width, h.window_height);
  o.ReadU32("flags", h.flags);
  o.ReadU32("build_time", h.build_time);
  o.ReadInt("feature_flags", h.feature_flags, INT64_MIN, INT64_MAX);
  o.ReadI32("store_app_id", h.store_app_id);
  o.Read("game_speed", h.game_speed);
  if (json_object* r = o.Get("room_order")) {
    auto items = JsonArray(r, o.Path("room_order"));
    for (size_t i = 0; i < items.size(); ++i) h.room_order.push_back(JsonRef(items[i], o.Path("room_order")));
  }
  return h;
}

OptionsDesc ReadOptions(json_object* j, const std::string& path) {
  OptionsDesc d;
  JsonObject o(j, path);
  o.Read("fullscreen", d.fullscreen);
  o.Read("new_audio", d.new_audio);
  o.Read("show_cursor", d.show_cursor);
  o.Read("change_display_mode", d.change_display_mode);
  o.Read("alt_enter_fullscreen", d.alt_enter_fullscreen);
  o.Read("freeze_when_inactive", d.freeze_when_inactive);
  o.Read("every_error_aborts", d.every_error_aborts);
  o.Read("collision_tree", d.collision_tree);
  o.Read("round_bboxes", d.round_bboxes);
  o.ReadInt("extra_flags", d.extra_flags, 0, INT64_MAX);
  o.ReadI32("scale", d.scale);
  o.ReadU32("window_colour", d.window_colour);
  o.ReadU32("colour_depth", d.colour_depth);
  o.ReadU32("resolution", d.resolution);
  o.ReadU32("frequency", d.frequency);
  if (json_object* v = o.Get("sleep_margin")) d.sleep_margin = static_cast<int32_t>(JsonInt(v, o.Path("sleep_margin"), INT32_MIN, INT32_MAX));
  if (json_object* v = o.Get("draw_colour")) d.draw_colour = static_cast<uint32_t>(JsonInt(v, o.Path("draw_colour"), 0, UINT32_MAX));
  if (json_object* v = o.Get("constants")) {
    JsonObject consts(v, o.Path("constants"));
    json_object_object_foreach(v, key, val) {
      d.constants.emplace_back(key, JsonString(consts.Get(key), consts.Path(key)));
      (void)val;
    }
  }
  return d;
}

LanguageDesc ReadLanguage(json_object* j, const std::string& path) {
  LanguageDesc d;
  JsonObject o(j, path);
  if (json_object* e = o.Get("entries")) {
    for (json_object* s : JsonArray(e, o.Path("entries"))) d.entry_ids.push_back(JsonString(s, o.Path("entries")));
  }
  if (json_object* ls = o.Get("languages")) {
    auto items = JsonArray(ls, o.Path("languages"));
    for (size_t i = 0; i < items.size(); ++i) {
      JsonObject lo(items[i], o.Path("languages") + "[" + std::to_string(i) + "]");
      LanguageEntryDesc l;
      lo.Read("name", l.name);
      lo.Read("region", l.region);
      if (json_object* t = lo.Get("texts")) {
        for (json_object* s : JsonArray(t, lo.Path("texts"))) l.texts.push_back(JsonString(s, lo.Path("texts")));
      }
      d.languages.push_back(std::move(l));
    }
  }
  return d;
}

uint32_t ReadArgType(json_object* j, const std::string& path) {
  if (json_object_is_type(j, json_type_string)) {
    std::string s = JsonString(j, path);
    if (s == "string") return 1;
    if (s == "real") return 2;
    JsonFail(path, "type \"" + s + "\" is not \"string\" or \"real\"");
  }
  return static_cast<uint32_t>(JsonInt(j, path, 0, UINT32_MAX));
}

ExtensionPackageDesc ReadExtension(json_object* j, const std::string& path) {
  ExtensionPackageDesc p;
  JsonObject o(j, path);
  o.Read("id_name", p.id_name);
  o.Read("name", p.name);
  o.Read("extra_name", p.extra_name);
  if (json_object* fs = o.Get("files")) {
    auto files = JsonArray(fs, o.Path("files"));
    for (size_t i = 0; i < files.size(); ++i) {
      JsonObject fo(files[i], o.Path("files") + "[" + std::to_string(i) + "]");
      ExtensionFileDesc f;
      fo.Read("name", f.name);
      fo.Read("init", f.init_function);
      fo.Read("final", f.final_function);
      fo.ReadU32("kind", f.kind);
      if (json_object* fns = fo.Get("functions")) {
        auto list = JsonArray(fns, fo.Path("functions"));
        for (size_t k = 0; k < list.size(); ++k) {
          JsonObject no(list[k], fo.Path("functions") + "[" + std::to_string(k) + "]");
          ExtensionFunctionDesc fn;
          no.Read("name", fn.name);
          no.Read("external", fn.external_name);
          no.ReadInt("id", fn.id, 0, UINT32_MAX);
          no.ReadU32("kind", fn.kind);
          if (json_object* r = no.Get("return")) fn.return_type = ReadArgType(r, no.Path("return"));
          if (json_object* a = no.Get("args")) {
            for (json_object* t : JsonArray(a, no.Path("args"))) fn.arg_types.push_back(ReadArgType(t, no.Path("args")));
          }
          if (fn.name.empty()) JsonFail(no.PathOf(), "a function needs a name");
          f.functions.push_back(std::move(fn));
        }
      }
      p.files.push_back(std::move(f));
    }
  }
  return p;
}

SoundDesc ReadSound(const JsonContext& c, json_object* j, const std::string& path) {
  SoundDesc s;
  JsonObject o(j, path);
  o.Read("name", s.name);
  o.ReadInt("kind", s.kind, 0, UINT32_MAX);
  o.Read("type", s.type);
  o.Read("file", s.file);
  o.ReadU32("effects", s.effects);
  o.Read("volume", s.volume);
  o.Read("pitch", s.pitch);
  o.Read("group", s.group);
  if (json_object* d = o.Get("data")) {
    JsonObject dobj(d, o.Path("data"));
    if (json_object* f = dobj.Get("file")) {
      s.data.kind = SoundDataDesc::Kind::File;
      s.data.path = c.File(JsonString(f, dobj.Path("file")));
    } else {
      s.data.kind = SoundDataDesc::Kind::Tone;
      dobj.Read("tone", s.data.frequency);
      dobj.ReadU32("samples", s.data.samples);
      dobj.ReadU32("rate", s.data.sample_rate);
    }
  }
  return s;
}

template <class T, class F>
void ReadList(JsonObject& o, const char* key, std::vector<T>& out, F read) {
  if (json_object* v = o.Get(key)) {
    auto items = JsonArray(v, o.Path(key));
    for (size_t i = 0; i < items.size(); ++i) out.push_back(read(items[i], o.Path(key) + "[" + std::to_string(i) + "]"));
  }
}

}  // namespace

std::string JsonContext::File(const std::string& path) const {
  if (path.empty() || path[0] == '/' || base_dir.empty()) return path;
  return base_dir + "/" + path;
}

ArchiveDesc ParseArchiveJson(const std::string& text, const std::string& base_dir) {
  json_tokener* tok = json_tokener_new();
  json_object* root = json_tokener_parse_ex(tok, text.c_str(), static_cast<int>(text.size()));
  const json_tokener_error err = json_tokener_get_error(tok);
  const size_t where = json_tokener_get_parse_end(tok);
  json_tokener_free(tok);
  if (!root || err != json_tokener_success) {
    if (root) json_object_put(root);
    std::string msg = err == json_tokener_continue ? "unexpected end of input" : json_tokener_error_desc(err);
    throw ArchiveBuildError("JSON error at byte " + std::to_string(where) + ": " + msg);
  }
  struct Holder {
    json_object* j;
    ~Holder() { json_object_put(j); }
  } holder{root};
  const JsonContext c{base_dir};
  ArchiveDesc d;
  JsonObject o(root, "$");
  if (json_object* v = o.Get("header")) d.header = ReadHeader(v, o.Path("header"));
  if (json_object* v = o.Get("options")) d.options = ReadOptions(v, o.Path("options"));
  if (json_object* v = o.Get("language")) d.language = ReadLanguage(v, o.Path("language"));
  if (json_object* v = o.Get("texture_pages")) {
    JsonObject p(v, o.Path("texture_pages"));
    p.ReadU32("size", d.pages.size);
    p.ReadU32("padding", d.pages.padding);
  }
  o.Read("code_chunk", d.code_chunk);
  ReadList(o, "extensions", d.extensions, ReadExtension);
  if (json_object* v = o.Get("audio_groups")) {
    for (json_object* g : JsonArray(v, o.Path("audio_groups"))) d.audio_groups.push_back(JsonString(g, o.Path("audio_groups")));
  }
  auto with_ctx = [&c](auto fn) { return [&c, fn](json_object* j, const std::string& p) { return fn(c, j, p); }; };
  ReadList(o, "sounds", d.sounds, with_ctx(ReadSound));
  ReadList(o, "sprites", d.sprites, with_ctx(ReadSprite));
  ReadList(o, "backgrounds", d.backgrounds, with_ctx(ReadBackground));
  ReadList(o, "paths", d.paths, ReadPath);
  ReadList(o, "scripts", d.scripts, ReadScript);
  if (json_object* v = o.Get("global_init")) {
    for (json_object* g : JsonArray(v, o.Path("global_init"))) d.global_init.push_back(JsonString(g, o.Path("global_init")));
  }
  ReadList(o, "shaders", d.shaders, ReadShader);
  ReadList(o, "fonts", d.fonts, with_ctx(ReadFont));
  ReadList(o, "timelines", d.timelines, ReadTimeline);
  ReadList(o, "objects", d.objects, ReadObject);
  ReadList(o, "rooms", d.rooms, ReadRoom);
  o.CheckKeys();
  return d;
}

ArchiveDesc LoadArchiveJson(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) throw ArchiveBuildError("cannot open " + path);
  std::stringstream ss;
  ss << f.rdbuf();
  const size_t slash = path.find_last_of('/');
  return ParseArchiveJson(ss.str(), slash == std::string::npos ? "." : path.substr(0, slash));
}

}  // namespace kv::archive
