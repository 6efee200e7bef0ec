// libFuzzer target: random debugger request packets through the command
// reader (ProcessDebugPacket) against a loaded bytecode game with an
// instance, data structures and an engine buffer. The first byte picks a
// command (or, with its top bit set, the bytes are the whole packet, header
// included; 0xFF: the bytes are a debug-information file, read as the
// loader reads one and then sent in the structure and debug-information
// packets); the rest are the arguments. Replies are written into a reply
// buffer and not sent. Watches run bytecode under a branch limit; the
// link's state is put back after every input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/builtin_variables.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/function_table.h"
#include "engine/data/buffer/buffer.h"
#include "engine/data/buffer/buffer_table.h"
#include "engine/data/ds/ds_entries.h"
#include "engine/runner/archive/archive_loader.h"
#include "engine/runner/archive/loader_state.h"
#include "engine/runner/debugger/debug_commands.h"
#include "engine/runner/debugger/debug_link.h"
#include "engine/runner/loop/main_loop.h"
#include "engine/runner/startup/vm_wiring.h"
#include "engine/vm/debug_values.h"
#include "engine/vm/vm.h"
#include "engine/vm/vm_breakpoints.h"
#include "engine/vm/vm_debugger.h"
#include "engine/world/instance_builtin_variables.h"
#include "engine/world/instance_registry.h"
#include "engine/world/script_registry.h"
#include "engine/world/world_state.h"
#include "tools/archive/archive_writer.h"
#include "tools/archive/bytecode_asm.h"

namespace {

constexpr const char* kListing = R"(
.code qvs_Object_obj_thing_Create_0
  pushi.e 42
  pop.v.i self.hp
  pushi.e 0
  pop.v.i global.points
  exit.i
.code qvs_RoomCC_room_main_inst
  exit.i
.code qvs_Room_room_main_Create
  exit.i
.code qvs_Script_scr_bump
.script scr_bump
  push.v arg.0
  pushi.e 1
  add.i.v
  ret.v
)";

bool LoadGame() {
  kv::archive::ArchiveDesc d;
  kv::archive::AddProgram(kv::archive::AssembleListing(kListing), &d);
  kv::archive::ObjectDesc thing;
  thing.name = "obj_thing";
  thing.events.push_back({kv::archive::kEvCreate, kv::archive::Ref(0), ""});
  d.objects.push_back(thing);
  kv::archive::RoomDesc room;
  room.name = "room_main";
  room.creation_code = true;
  for (int i = 0; i < 3; ++i) {  // instances whose creation codes the debug information names
    kv::archive::InstanceDesc instance;
    instance.object = kv::archive::Ref("obj_thing");
    instance.creation_code = true;
    instance.creation_code_name = "qvs_RoomCC_room_main_inst";
    room.instances.push_back(instance);
  }
  d.rooms.push_back(room);
  std::string error;
  if (!kv::RunnerLoadGameBytes(kv::archive::WriteArchive(d), "", &error) || !kv::Code_Load() || !kv::LoadGameData())
    return false;
  kv::ScriptPrepareOptions so;
  so.codeCount = static_cast<int>(kv::Loader().codeCount);
  if (!kv::Script_Prepare(so)) return false;
  kv::Instance_Create(10, 20, 0);
  kv::Instance_Create(30, 40, 0);
  kv::DsList_Create();
  kv::DsMap_Create();
  kv::Buffer_Create(3000, kv::BUFFER_GROW, 1);
  return true;
}

// Back to a quiet link after each input.
void ResetLink() {
  kv::Breakpoint_ClearAll();
  kv::VM_StepState() = kv::VMStepState{};
  kv::Loop().debuggerWait = false;
  kv::Loop().waitEnabled = true;
  kv::World_NewRoomCode() = -1;
  kv::DebugOutput_Take();
  kv::DebugError_Take();
  kv::VM_ResetCounters();
  kv::ErrorPendingFlag() = false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static kv::Buffer_Standard* reply = [] {
    kv::GetConsoleSettings().headless = true;
    kv::GetConsoleSettings().debuggerSink = [](const char*) {};
    kv::Function_SetCompiledCodeMode(true);
    kv::BuiltinVariable_Init();
    kv::InstallInstanceVariableAccessors();
    kv::Runner_InstallInterpreter();
    kv::ErrorCatchFlag() = true;
    if (!LoadGame()) __builtin_trap();
    kv::VMEnvironment env = kv::VM_Environment();
    env.branchLimit = 1 << 16;
    kv::VM_SetEnvironment(env);
    // The interpreter's shared string constants live as long as the
    // archive's string table: they go at exit, before the leak check.
    std::atexit([] {
      kv::VMEnvironment none = kv::VM_Environment();
      none.strings = nullptr;
      none.stringCount = 0;
      kv::VM_SetEnvironment(none);
    });
    kv::DebugWriterHooks hooks;
    hooks.globalNameWanted = kv::DebugNames_MarkSent;
    kv::Debug_SetWriterHooks(hooks);
    return new kv::Buffer_Standard(4096, kv::BUFFER_GROW, 1);
  }();
  if (size < 1) return 0;
  if (data[0] == 0xFF) {
    // A debug-information file: the loader's reader, then the two packets
    // that carry it (the structure names instance codes from it).
    kv::LoaderState& l = kv::Loader();
    l.debugBytes.assign(data + 1, data + size);
    kv::ReadDebugInfoFile(l.debugBytes.data(), l.debugBytes.size());
    for (uint32_t command : {2u, 21u}) {
      std::vector<uint8_t> packet;
      for (uint32_t word : {0xbe11c0deu, 44u, 16u, command}) {
        for (int i = 0; i < 4; ++i) packet.push_back(static_cast<uint8_t>(word >> (8 * i)));
      }
      reply->Seek(kv::BUFFER_SEEK_START, 0);
      kv::ProcessDebugPacket(nullptr, reply, packet.data(), static_cast<int>(packet.size()));
    }
    l.debugBytes.clear();
    l.debugDBGI = l.debugSCPT = l.debugINST = nullptr;
    l.debugInstCount = 0;
    ResetLink();
    return 0;
  }
  std::vector<uint8_t> packet;
  if ((data[0] & 0x80) != 0) {
    packet.assign(data + 1, data + size);
  } else {
    static const uint32_t kCommands[] = {1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 5, 0};
    const uint32_t command = kCommands[data[0] % (sizeof kCommands / sizeof kCommands[0])];
    const uint32_t total = static_cast<uint32_t>(16 + size - 1);
    for (uint32_t word : {0xbe11c0deu, 44u, total, command}) {
      for (int i = 0; i < 4; ++i) packet.push_back(static_cast<uint8_t>(word >> (8 * i)));
    }
    packet.insert(packet.end(), data + 1, data + size);
  }
  reply->Seek(kv::BUFFER_SEEK_START, 0);
  kv::ProcessDebugPacket(nullptr, reply, packet.data(), static_cast<int>(packet.size()));
  ResetLink();
  return 0;
}
