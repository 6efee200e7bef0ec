// Shared set-up of the loader tests: a clean loader and registries, the
// runtime console captured, and a description that uses every chunk the
// archive builder writes.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/code.h"
#include "engine/core/console.h"
#include "engine/core/function_table.h"
#include "engine/runner/archive/archive_loader.h"
#include "engine/runner/archive/builtin_families.h"
#include "engine/runner/archive/loader_state.h"
#include "engine/runner/archive/runner_ini.h"
#include "tools/archive/archive_corrupt.h"
#include "tools/archive/archive_desc.h"
#include "tools/archive/archive_writer.h"

namespace kv::loader_test {

using namespace kv::archive;

inline std::string& Captured() {
  static std::string text;
  return text;
}

class LoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Runner_FreeGameData();
    BuiltinFamilies_Clear();
    RunnerIniState() = RunnerIniSettings();
    Function_SetCompiledCodeMode(true);
    Captured().clear();
    ConsoleSettings& s = GetConsoleSettings();
    savedSettings_ = s;
    s.headless = true;
    s.debuggerSink = [](const char* text) { Captured() += text; };
  }
  void TearDown() override {
    Runner_FreeGameData();
    BuiltinFamilies_Clear();
    GetConsoleSettings() = savedSettings_;
  }

  // Keeps the bytes, runs the pre-pass and the dispatcher.
  bool Load(std::vector<uint8_t> bytes) {
    error_.clear();
    if (!RunnerLoadGameBytes(std::move(bytes), "", &error_)) return false;
    if (!Code_Load()) {
      error_ = Loader().lastError;
      return false;
    }
    if (!LoadGameData()) {
      error_ = Loader().lastError;
      return false;
    }
    return true;
  }
  bool LoadDesc(const ArchiveDesc& d) { return Load(WriteArchive(d)); }

  std::string error_;

 private:
  ConsoleSettings savedSettings_;
};

inline ImageDesc Solid(uint32_t rgba) {
  ImageDesc i;
  i.colour = rgba;
  return i;
}

inline uint32_t ReadU32(const std::vector<uint8_t>& d, size_t at) {
  return uint32_t{d.at(at)} | (uint32_t{d.at(at + 1)} << 8) | (uint32_t{d.at(at + 2)} << 16) |
         (uint32_t{d.at(at + 3)} << 24);
}

inline void WriteU32(std::vector<uint8_t>& d, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) d.at(at + i) = static_cast<uint8_t>(v >> (8 * i));
}

inline const WrittenChunk* FindChunk(const BuiltArchive& b, const std::string& tag) {
  for (const WrittenChunk& c : b.chunks) {
    if (c.tag == tag) return &c;
  }
  return nullptr;
}

// A description with every kind of resource.
inline ArchiveDesc FullDesc() {
  ArchiveDesc d;
  d.header.game_name = "loader";
  d.header.display_name = "Loader test";
  d.pages.size = 64;
  d.pages.padding = 0;
  d.options.sleep_margin = 25;
  d.options.draw_colour = 0xFFFFFFFFu;
  d.options.constants = {{"MAX_LIVES", "3"}, {"VersionMajor", "4"}};
  d.language.entry_ids = {"hello", "bye"};
  d.language.languages = {{"English", "GB", {"Hello", "Bye"}}};

  ExtensionPackageDesc ext;
  ext.id_name = "ext_tools";
  ext.name = "Tools";
  ExtensionFileDesc file;
  file.name = "tools.so";
  file.init_function = "tools_init";
  ExtensionFunctionDesc fn;
  fn.name = "tools_init";
  file.functions.push_back(fn);
  fn.name = "tools_hash";
  fn.return_type = 1;
  fn.arg_types = {1, 2, 1};
  file.functions.push_back(fn);
  ext.files.push_back(file);
  d.extensions.push_back(ext);

  d.audio_groups = {"audiogroup_default", "music"};
  SoundDesc snd;
  snd.name = "snd_jump";
  snd.data.kind = SoundDataDesc::Kind::Tone;
  snd.data.samples = 100;
  d.sounds.push_back(snd);
  SoundDesc stream;
  stream.name = "snd_stream";
  d.sounds.push_back(stream);

  SpriteDesc a;
  a.name = "spr_a";
  a.width = a.height = 16;
  a.origin_x = 8;
  a.origin_y = 4;
  for (uint32_t c : {0xFF0000FFu, 0x00FF00FFu, 0x0000FFFFu, 0xFFFF00FFu}) a.frames.push_back(Solid(c));
  d.sprites.push_back(a);
  SpriteDesc b;
  b.name = "spr_ball";
  b.width = 20;
  b.height = 10;
  b.precise = true;
  ImageDesc circle;
  circle.kind = ImageDesc::Kind::Circle;
  b.frames = {circle, circle};
  d.sprites.push_back(b);

  BackgroundDesc bg;
  bg.name = "bg_sky";
  bg.width = 32;
  bg.height = 16;
  bg.image.kind = ImageDesc::Kind::VGradient;
  d.backgrounds.push_back(bg);

  PathDesc path;
  path.name = "pth_patrol";
  path.points = {{0, 0, 100}, {30, 0, 100}, {30, 40, 50}};
  d.paths.push_back(path);

  d.scripts = {{"scr_init", ""}, {"scr_move", ""}};
  d.global_init = {"qvs_Global_setup"};

  ShaderDesc sh;
  sh.name = "sh_tint";
  sh.sources[0] = "void main() {}";
  sh.sources[1] = "void main() {}";
  sh.attributes = {"in_Position", "in_Colour", "in_TextureCoord"};
  d.shaders.push_back(sh);

  FontDesc font;
  font.name = "fnt_small";
  font.size = 8;
  font.first = 32;
  font.last = 40;
  font.charset = 1;
  d.fonts.push_back(font);

  TimelineDesc tl;
  tl.name = "tl_intro";
  tl.moments = {{0, ""}, {30, ""}};
  d.timelines.push_back(tl);

  ObjectDesc parent;
  parent.name = "obj_parent";
  parent.events = {{kEvCreate, 0, ""}};
  d.objects.push_back(parent);
  ObjectDesc child;
  child.name = "obj_child";
  child.index = 3;  // objects 1 and 2 stay empty
  child.sprite = "spr_a";
  child.parent = "obj_parent";
  child.events = {{kEvCreate, 0, ""}, {kEvStep, 1, ""}, {kEvAlarm, 2, ""}, {kEvOther, 20, ""}};
  d.objects.push_back(child);

  RoomDesc room;
  room.name = "room_a";
  room.width = 320;
  room.height = 160;
  room.creation_code = true;
  room.views_enabled = true;
  RoomBackgroundDesc rb;
  rb.visible = true;
  rb.background = "bg_sky";
  rb.stretch = true;
  room.backgrounds.push_back(rb);
  RoomViewDesc view;
  view.enabled = true;
  view.follow = "obj_child";
  room.views.push_back(view);
  InstanceDesc in;
  in.object = "obj_child";
  in.x = 10;
  room.instances.push_back(in);
  in.x = 40;
  room.instances.push_back(in);
  in.creation_code = true;
  room.instances.push_back(in);
  TileDesc tile;
  tile.background = "bg_sky";
  room.tiles.push_back(tile);
  d.rooms.push_back(room);
  RoomDesc second;
  second.name = "room_b";
  second.keep_display_buffer = true;
  d.rooms.push_back(second);
  d.header.room_order = {"room_b", "room_a"};
  return d;
}

}  // namespace kv::loader_test
