// Loading a data archive of about 100 MB (builder-made: 90 MB of embedded
// sound data plus thousands of sprites, objects, rooms with instances and
// tiles, scripts and paths) compared with only reading the same file into
// memory. The goal is a ratio under 1.5.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "engine/core/console.h"
#include "engine/resources/sprite_registry.h"
#include "engine/runner/archive/archive_loader.h"
#include "engine/base/file_io.h"
#include "engine/world/room_record.h"
#include "tools/archive/archive_desc.h"
#include "tools/archive/archive_writer.h"

namespace {

using namespace kv::archive;

ArchiveDesc BigDesc() {
  ArchiveDesc d;
  d.pages.size = 1024;
  d.pages.padding = 0;
  d.options.new_audio = true;
  for (int i = 0; i < 90; ++i) {
    SoundDesc s;
    s.name = "snd" + std::to_string(i);
    s.data.kind = SoundDataDesc::Kind::Bytes;
    s.data.bytes.assign(1 << 20, static_cast<uint8_t>(i));
    d.sounds.push_back(std::move(s));
  }
  for (int i = 0; i < 3000; ++i) {
    SpriteDesc s;
    s.name = "spr" + std::to_string(i);
    s.width = s.height = 16;
    s.precise = true;
    ImageDesc img;
    img.colour = 0xFF000000u | static_cast<uint32_t>(i);
    s.frames = {img, img};
    d.sprites.push_back(std::move(s));
  }
  for (int i = 0; i < 500; ++i) {
    PathDesc p;
    p.name = "pth" + std::to_string(i);
    p.kind = i % 2;
    p.points = {{0, 0, 100}, {10, 0, 100}, {10, 10, 100}, {0, 10, 100}};
    d.paths.push_back(std::move(p));
  }
  for (int i = 0; i < 2000; ++i) d.scripts.push_back({"scr" + std::to_string(i), ""});
  for (int i = 0; i < 1500; ++i) {
    ObjectDesc o;
    o.name = "obj" + std::to_string(i);
    o.sprite = "spr" + std::to_string(i);
    o.events = {{kEvCreate, 0, ""}, {kEvStep, 0, ""}, {kEvDraw, 0, ""}, {kEvAlarm, 0, ""}};
    d.objects.push_back(std::move(o));
  }
  BackgroundDesc bg;
  bg.name = "bg";
  bg.width = bg.height = 64;
  d.backgrounds.push_back(bg);
  for (int r = 0; r < 300; ++r) {
    RoomDesc room;
    room.name = "room" + std::to_string(r);
    for (int i = 0; i < 200; ++i) {
      InstanceDesc in;
      in.object = "obj" + std::to_string((r * 7 + i) % 1500);
      in.x = i * 4;
      room.instances.push_back(in);
    }
    for (int t = 0; t < 100; ++t) {
      TileDesc tile;
      tile.background = "bg";
      tile.x = t * 16;
      room.tiles.push_back(tile);
    }
    d.rooms.push_back(std::move(room));
  }
  return d;
}

const std::string& ArchivePath() {
  static const std::string path = [] {
    const std::string p = "/tmp/kv_archive_load_bench_" + std::to_string(::getpid()) + ".win";
    const std::vector<uint8_t> bytes = WriteArchive(BigDesc());
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                             static_cast<std::streamsize>(bytes.size()));
    std::atexit([] { std::remove(ArchivePath().c_str()); });
    return p;
  }();
  return path;
}

void BM_ReadFileOnly(benchmark::State& state) {
  const std::string& path = ArchivePath();
  size_t size = 0;
  for (auto _ : state) {
    std::optional<kv::FileBytes> bytes = kv::LoadSave_ReadFile(path);
    size = bytes ? bytes->size() : 0;
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["MB"] = static_cast<double>(size) / 1e6;
}
BENCHMARK(BM_ReadFileOnly)->Unit(benchmark::kMillisecond);

void BM_LoadArchive(benchmark::State& state) {
  const std::string& path = ArchivePath();
  kv::GetConsoleSettings().headless = true;
  for (auto _ : state) {
    std::string error;
    const bool ok = kv::RunnerLoadGame(path, &error) && kv::Code_Load() && kv::LoadGameData();
    if (!ok) state.SkipWithError(error.c_str());
    state.PauseTiming();
    state.counters["sprites"] = kv::Sprite_Count();
    state.counters["rooms"] = kv::Room_Count();
    state.counters["instances"] = ok && kv::Room_Count() > 0 ? static_cast<double>(kv::Room_Get(0)->instances.size()) : 0;
    kv::Runner_FreeGameData();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadArchive)->Unit(benchmark::kMillisecond);

}  // namespace
