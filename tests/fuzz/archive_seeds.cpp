// Writes the seed corpus of the loader fuzz target: small archives built
// with the archive builder that use every chunk it writes, in two header
// versions and both audio systems.
#include <cstdio>
#include <fstream>
#include <string>

#include "tools/archive/archive_desc.h"
#include "tools/archive/archive_writer.h"

using namespace kv::archive;

namespace {

ArchiveDesc Seed(uint8_t version, bool newAudio, int rooms) {
  ArchiveDesc d;
  d.header.version = version;
  d.pages.size = 32;
  d.pages.padding = 0;
  d.options.new_audio = newAudio;
  d.options.sleep_margin = 5;
  d.options.constants = {{"LIVES", "3"}};
  d.language.entry_ids = {"a"};
  d.language.languages = {{"English", "GB", {"A"}}};
  ExtensionPackageDesc ext;
  ext.id_name = "x";
  ExtensionFileDesc file;
  file.name = "x.so";
  ExtensionFunctionDesc fn;
  fn.name = "x_call";
  fn.arg_types = {1, 2};
  file.functions.push_back(fn);
  ext.files.push_back(file);
  d.extensions.push_back(ext);
  SoundDesc snd;
  snd.name = "snd";
  snd.data.kind = SoundDataDesc::Kind::Tone;
  snd.data.samples = 16;
  d.sounds.push_back(snd);
  SpriteDesc s;
  s.name = "spr";
  s.width = s.height = 8;
  s.precise = true;
  ImageDesc img;
  s.frames = {img, img};
  d.sprites.push_back(s);
  BackgroundDesc bg;
  bg.name = "bg";
  bg.width = bg.height = 8;
  d.backgrounds.push_back(bg);
  PathDesc p;
  p.name = "pth";
  p.kind = 1;
  p.points = {{0, 0, 100}, {8, 0, 100}, {8, 8, 100}};
  d.paths.push_back(p);
  d.scripts = {{"scr", ""}};
  d.global_init = {"qvs_Global_init"};
  ShaderDesc sh;
  sh.name = "sh";
  sh.sources[0] = "v";
  sh.attributes = {"a"};
  d.shaders.push_back(sh);
  FontDesc f;
  f.name = "fnt";
  f.size = 4;
  f.first = 65;
  f.last = 67;
  d.fonts.push_back(f);
  TimelineDesc tl;
  tl.name = "tl";
  tl.moments = {{1, ""}};
  d.timelines.push_back(tl);
  ObjectDesc o;
  o.name = "obj";
  o.sprite = "spr";
  o.events = {{kEvCreate, 0, ""}, {kEvAlarm, 1, ""}};
  d.objects.push_back(o);
  for (int r = 0; r < rooms; ++r) {
    RoomDesc room;
    room.name = "room" + std::to_string(r);
    room.creation_code = true;
    RoomBackgroundDesc rb;
    rb.background = "bg";
    room.backgrounds.push_back(rb);
    room.views.push_back(RoomViewDesc());
    InstanceDesc in;
    in.object = "obj";
    room.instances.push_back(in);
    TileDesc t;
    t.background = "bg";
    t.width = t.height = 4;
    room.tiles.push_back(t);
    d.rooms.push_back(room);
  }
  return d;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CORPUS_DIR\n", argv[0]);
    return 2;
  }
  int n = 0;
  for (uint8_t version : {uint8_t{16}, uint8_t{9}, uint8_t{5}}) {
    for (bool newAudio : {true, false}) {
      const std::vector<uint8_t> bytes = WriteArchive(Seed(version, newAudio, version == 16 ? 2 : 1));
      const std::string path = std::string(argv[1]) + "/seed" + std::to_string(n++) + ".win";
      std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                  static_cast<std::streamsize>(bytes.size()));
    }
  }
  std::printf("%d seeds written to %s\n", n, argv[1]);
  return 0;
}
