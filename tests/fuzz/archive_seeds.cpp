// Writes the seed corpus of the loader fuzz target: small archives built
// with the archive builder that use every chunk it writes, in two header
// versions and both audio systems, and layer-era archives whose rooms keep
// every kind of layer (and a tile set on a background).
#include <cstdio>
#include <fstream>
#include <string>

#include "tools/archive/archive_desc.h"
#include "tools/archive/archive_writer.h"

using namespace kv::archive;

namespace {

// One layer of each kind, the instance layer holding the room's instance.
std::vector<LayerDesc> SeedLayers() {
  LayerDesc back;
  back.name = "Background";
  back.depth = 200;
  back.hspeed = 1;
  back.background.sprite = "spr";
  back.background.htiled = true;
  back.background.colour = 0x80FF0000u;
  LayerDesc instances;
  instances.name = "Instances";
  instances.kind = LayerDesc::kInstances;
  instances.instances = {0};
  LayerDesc assets;
  assets.name = "Assets";
  assets.kind = LayerDesc::kAssets;
  assets.depth = -100;
  LayerTileDesc tile;
  tile.sprite = "spr";
  tile.width = tile.height = 4;
  assets.tiles.push_back(tile);
  LayerSpriteDesc sprite;
  sprite.name = "decor";
  sprite.sprite = "spr";
  assets.sprites.push_back(sprite);
  LayerDesc map;
  map.name = "Tiles";
  map.kind = LayerDesc::kTilemap;
  map.depth = 100;
  map.tile_set = "bg";
  map.map_width = 3;
  map.map_height = 2;
  map.cells = {0, 1, 0x10000001u, 0x20000001u, 0x40000001u, 0};
  LayerDesc unknown;
  unknown.kind = 9;
  return {back, instances, assets, map, unknown};
}

ArchiveDesc Seed(uint8_t version, bool newAudio, int rooms, bool layers = false) {
  ArchiveDesc d;
  d.header.version = version;
  if (layers) d.header.major = 2;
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
  if (layers) {
    TileSetDesc ts;
    ts.tile_width = ts.tile_height = 4;
    ts.columns = 2;
    ts.tile_count = 2;
    ts.frames_per_tile = 2;
    ts.frames = {0, 0, 1, 0};
    bg.tile_set = ts;
  }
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
    if (layers) room.layers = SeedLayers();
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
  for (uint8_t version : {uint8_t{16}, uint8_t{9}}) {
    const std::vector<uint8_t> bytes = WriteArchive(Seed(version, true, 2, true));
    const std::string path = std::string(argv[1]) + "/seed" + std::to_string(n++) + ".win";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
  }
  std::printf("%d seeds written to %s\n", n, argv[1]);
  return 0;
}
