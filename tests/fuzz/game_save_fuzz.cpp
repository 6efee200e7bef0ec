// libFuzzer target: any bytes as a saved game (game_load, game_load_buffer)
// applied to a running world: a builder-made game of two objects and two
// rooms, loaded by the real loader and started in its first room. The image
// holds the game values, the globals, the virtual buttons and every live
// room with its instances, layers and views (the room saves).
// Besides the sanitizers' checks it holds that the world still has a current
// room after every image, accepted or refused.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/input/virtual_buttons.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/data/buffer/buffer.h"
#include "engine/data/buffer/buffer_table.h"
#include "engine/runner/archive/archive_loader.h"
#include "engine/runner/archive/loader_state.h"
#include "engine/runner/commands/game_save.h"
#include "engine/runner/startup/engine_reset.h"
#include "engine/world/object_lists.h"
#include "engine/world/room_live.h"
#include "engine/world/room_record.h"
#include "engine/world/world_state.h"
#include "tests/fuzz/fuzz_seeds.h"
#include "tools/archive/archive_desc.h"
#include "tools/archive/archive_writer.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

// obj_player and obj_wall; room_a holds one of each, room_b (persistent)
// one wall.
kv::archive::ArchiveDesc SavedGame() {
  using namespace kv::archive;
  ArchiveDesc d;
  d.header.game_name = "fuzz_game_save";
  for (const char* name : {"obj_player", "obj_wall"}) {
    ObjectDesc o;
    o.name = name;
    d.objects.push_back(o);
  }
  RoomDesc a;
  a.name = "room_a";
  a.views_enabled = true;
  RoomViewDesc view;
  view.enabled = true;
  a.views.push_back(view);
  InstanceDesc in;
  in.object = "obj_player";
  in.x = 10;
  a.instances.push_back(in);
  in.object = "obj_wall";
  in.x = 64;
  a.instances.push_back(in);
  d.rooms.push_back(a);
  RoomDesc b;
  b.name = "room_b";
  b.persistent = true;
  in.object = "obj_wall";
  b.instances.push_back(in);
  d.rooms.push_back(b);
  return d;
}

void StartGame() {
  kv::SetFatalErrorHook(kv::ThrowScriptErrorHook);
  kv::IO_AllocVirtualButtonTable();
  std::string error;
  if (!kv::RunnerLoadGameBytes(kv::archive::WriteArchive(SavedGame()), "", &error) || !kv::Code_Load() ||
      !kv::Runner_PrepareGameData()) {
    std::abort();
  }
  kv::ObjectLists_Rebuild();
  kv::Room_Start(kv::Room_First(), true);
  // The world goes before the statics that hold it (live rooms point into
  // the object table), as the runner's shutdown does.
  std::atexit([] { kv::Engine_Reset(); });
}

// A saved image of the running game, taken in each room.
void WriteSeeds(const char* folder) {
  StartGame();
  for (const char* name : {"room_a", "room_b"}) {
    if (kv::Room_Find(name) != kv::World_CurrentRoomIndex()) {
      kv::Room_Start(kv::Room_Find(name), false);
    }
    const int32_t index = kv::Buffer_Create(64, kv::BUFFER_GROW, 1);
    kv::GameSave_Write(kv::Buffer_Get(index));
    const kv::Buffer* b = kv::Buffer_Get(index);
    kv::fuzz::WriteSeed(folder, std::string("saved_in_") + name,
                        std::vector<uint8_t>(b->Data(), b->Data() + b->UsedSize()));
    kv::Buffer_Delete(index);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kv::GetConsoleSettings().headless = true;
  kv::GetConsoleSettings().debuggerSink = [](const char*) {};
  if (const char* folder = kv::fuzz::SeedFolder()) {
    WriteSeeds(folder);
    std::exit(0);
  }
  StartGame();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > (1u << 20)) return 0;
  const int32_t index = kv::Buffer_Create(static_cast<int32_t>(size), kv::BUFFER_FIXED, 1);
  kv::Buffer* b = kv::Buffer_Get(index);
  b->WriteBlock(data, 1, static_cast<int64_t>(size));
  b->Seek(kv::BUFFER_SEEK_START, 0);
  try {
    kv::GameSave_Apply(b);
  } catch (const std::exception&) {
    // a script error raised while applying: the image is refused
  }
  kv::Buffer_Delete(index);
  Check(kv::World_CurrentRoom() != nullptr);
  return 0;
}
