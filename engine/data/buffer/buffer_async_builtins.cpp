// The asynchronous save and load built-ins and the group options.
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "engine/core/builtin_result.h"
#include "engine/core/console.h"
#include "engine/data/buffer/buffer_async.h"
#include "engine/data/buffer/buffer_async_state.h"
#include "engine/data/buffer/buffer_builtin_util.h"
#include "engine/data/buffer/buffer_builtins.h"
#include "engine/base/save_area.h"

namespace kv::buffer_builtins {

namespace {

using buffer_async::ModuleState;
using buffer_async::State;

constexpr const char* kMixingText = "mixing async save and loads in the same group";
constexpr const char* kDefaultGroup = "default";

std::string NameArg(RValue* args, int index) {
  const char* name = ArgToString(args, index);
  return name != nullptr ? name : "";
}

// Starts the pending entries of one kind when no group is open.
void StartUngrouped(RValue& result, bool isSave) {
  ModuleState& s = State();
  if (s.groupOpen) return;
  std::vector<BufferAsyncEntry> entries;
  entries.swap(isSave ? s.pendingSaves : s.pendingLoads);
  s.pendingSaves.clear();
  s.pendingLoads.clear();
  Result_Real(result, AsyncSaveLoad_Start(isSave, std::move(entries), kDefaultGroup, false));
}

KV_BUILTIN(F_BUFFER_SaveAsync) {
  Result_Real(result, -1);
  if (!State().pendingLoads.empty()) {
    RaiseRuntimeError("%s", kMixingText);
    return;
  }
  Buffer* b = ArgBuffer(args, 0);
  if (b == nullptr) return;
  BufferAsyncEntry e;
  e.name = NameArg(args, 1);
  e.offset = ArgToInt32(args, 2);
  const int32_t size = ArgToInt32(args, 3);
  // The bytes are taken now, and only from inside the buffer.
  const int64_t from = std::clamp<int64_t>(e.offset, 0, b->GetSize());
  const int64_t left = b->GetSize() - from;
  const int64_t n = size < 0 ? left : std::min<int64_t>(size, left);
  if (n > 0) e.data.assign(b->Data() + from, b->Data() + from + n);
  e.size = static_cast<int32_t>(n);
  State().pendingSaves.push_back(std::move(e));
  StartUngrouped(result, true);
}

KV_BUILTIN(F_BUFFER_LoadAsync) {
  Result_Real(result, -1);
  if (!State().pendingSaves.empty()) {
    RaiseRuntimeError("%s", kMixingText);
    return;
  }
  const int32_t index = ArgToInt32(args, 0);
  Buffer* b = ArgBuffer(args, 0);
  if (b == nullptr) return;
  BufferAsyncEntry e;
  e.name = NameArg(args, 1);
  e.bufferIndex = index;
  e.bufferSerial = b->Serial();
  e.offset = ArgToInt32(args, 2);
  e.size = ArgToInt32(args, 3);
  State().pendingLoads.push_back(std::move(e));
  StartUngrouped(result, false);
}

KV_BUILTIN(F_BUFFER_AsyncGroupBegin) {
  ModuleState& s = State();
  if (s.groupOpen) {
    RaiseRuntimeError("only one buffer group at a time");
    return;
  }
  const std::string name = NameArg(args, 0);
  if (name.find_first_of(" \t\r\n\\/") != std::string::npos) {
    RaiseRuntimeError("Group name should not contain whitespace or slash characters.");
    return;
  }
  s.groupOpen = true;
  s.groupName = name;
}

KV_BUILTIN(F_BUFFER_AsyncGroupEnd) {
  Result_Real(result, -1);
  ModuleState& s = State();
  if (!s.groupOpen) {
    RaiseRuntimeError("no matching buffer_group_begin");
    return;
  }
  const bool isSave = s.pendingLoads.empty();
  std::vector<BufferAsyncEntry> entries;
  entries.swap(isSave ? s.pendingSaves : s.pendingLoads);
  s.pendingSaves.clear();
  s.pendingLoads.clear();
  const std::string group = s.groupName;
  // The group closes whatever follows.
  s.options.accountIndex = -1;
  s.groupOpen = false;
  s.groupName.clear();
  if (entries.empty()) {
    RaiseRuntimeError("no content in group to save");
    return;
  }
  Result_Real(result, AsyncSaveLoad_Start(isSave, std::move(entries), group, true));
}

// "temprloc" may only name folders inside the save area: it can never widen
// where the game writes.
void AddTemporaryFolder(const char* folder) {
  const std::string mapped = LoadSave_MapSavePath(folder);
  const std::string full = mapped + "/";
  const std::string& save = GetSavePrePend();
  const std::string& parent = SaveArea_ParentSaveFolder();
  const bool inside = !mapped.empty() && ((!save.empty() && full.compare(0, save.size(), save) == 0) ||
                                          (!parent.empty() && full.compare(0, parent.size(), parent) == 0));
  if (!inside) {
    DebugConsole().Output("buffer_async_group_option: temprloc folder %s is outside the save area\n",
                          folder != nullptr ? folder : "");
    return;
  }
  SaveArea_SaveList().Add(mapped, true);
}

KV_BUILTIN(F_BUFFER_AsyncGroupOption) {
  Result_Real(result, 0);
  const std::string option = NameArg(args, 0);
  BufferAsyncOptions& o = State().options;
  if (option == "subtitle") {
    o.subtitle = NameArg(args, 1);
    Result_Real(result, 1);
  } else if (option == "slottitle") {
    o.slotTitle = NameArg(args, 1);
    Result_Real(result, 1);
  } else if (option == "showdialog") {
    o.showDialog = ArgToBool(args, 1);
    Result_Real(result, 1);
  } else if (option == "savepadindex") {
    o.savePadIndex = ArgToInt64(args, 1);
  } else if (option == "saveslotsize") {
    o.saveSlotSize = ArgToInt64(args, 1);
  } else if (option == "vita_outofspace_msg") {
    o.outOfSpaceMessage = ArgToInt64(args, 1);
  } else if (option == "accountindex") {
    o.accountIndex = ArgToInt64(args, 1);
  } else if (option == "temprloc") {
    AddTemporaryFolder(ArgToString(args, 1));
  } else {
    DebugConsole().Output("unknown option %s passed to F_BUFFER_Async_Group_Option\n", option.c_str());
  }
}

}  // namespace

void RegisterAsyncBuiltins() {
  static constexpr BuiltinRow kBufferAsyncBuiltins[] = {
      {"buffer_save_async", F_BUFFER_SaveAsync, 4, 0},
      {"buffer_load_async", F_BUFFER_LoadAsync, 4, 0},
      {"buffer_async_group_begin", F_BUFFER_AsyncGroupBegin, 1, 0},
      {"buffer_async_group_end", F_BUFFER_AsyncGroupEnd, 0, 0},
      {"buffer_async_group_option", F_BUFFER_AsyncGroupOption, 2, 0},
  };
  RegisterBuiltinRows(kBufferAsyncBuiltins);
}

}  // namespace kv::buffer_builtins
