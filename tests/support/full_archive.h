// One archive description that uses every chunk the archive builder writes
// and every kind of resource, shared by the builder's tests and the loader's
// tests, and small readers of written archive bytes.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/archive/archive_desc.h"

namespace kv::test_support {

inline archive::ImageDesc Solid(uint32_t rgba) {
  archive::ImageDesc i;
  i.colour = rgba;
  return i;
}

// The little-endian word at byte `at`.
inline uint32_t ReadU32(const std::vector<uint8_t>& d, size_t at) {
  return uint32_t{d.at(at)} | (uint32_t{d.at(at + 1)} << 8) | (uint32_t{d.at(at + 2)} << 16) |
         (uint32_t{d.at(at + 3)} << 24);
}

inline archive::ArchiveDesc FullDesc() {
  using namespace archive;
  ArchiveDesc d;
  d.header.game_name = "full";
  d.header.display_name = "Full archive";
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
  snd.name = "snd_theme";
  snd.group = "music";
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
  bg.image.colour2 = 0x3040F0FF;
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
  sh.sources[4] = "float4 main() : COLOR { return 1; }";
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
  child.events = {{kEvCreate, 0, ""}, {kEvStep, 1, ""}, {kEvCollision, "obj_parent", ""}, {kEvAlarm, 2, ""},
                  {kEvOther, 20, ""}};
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

}  // namespace kv::test_support
