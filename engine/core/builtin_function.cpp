#include "engine/core/builtin_function.h"

#include <cstring>
#include <vector>

#include "engine/core/error.h"
#include "engine/core/function_table.h"
#include "engine/core/memory.h"

namespace kv {

namespace {

struct BuiltinTable {
  BuiltinFunction* entries = nullptr;
  int count = 0;
  int capacity = 0;
};

BuiltinTable g_table;
BuiltinFunction* g_current = nullptr;

// ArgToString texts waiting for the end of their call scope.
std::vector<char*>& ArgTexts() {
  static std::vector<char*> texts;
  return texts;
}
int g_scopeDepth = 0;

void FreeArgTextsFrom(size_t mark) {
  std::vector<char*>& texts = ArgTexts();
  while (texts.size() > mark) {
    Code_MemFree(texts.back());
    texts.pop_back();
  }
}

// Argument copies live on the machine stack for ordinary calls.
constexpr int kStackArgSlots = 32;

[[gnu::noinline]] void ReportBadId(int id) {
  if (id == kFunctionIdNotFound) {
    const char* names = Function_UnresolvedNames();
    if (names[0] != '\0') {
      RaiseRuntimeError(
          "Unable to call function: its name was not found when the game was bound "
          "(function id -1; unresolved names: %s)",
          names);
    } else {
      RaiseRuntimeError(
          "Unable to call function: its name was not found when the game was bound "
          "(function id -1)");
    }
    return;
  }
  const char* name = Function_NameOfId(id);
  if (name != nullptr) {
    RaiseRuntimeError("Unable to call function %s: function id %d is not a built-in function", name,
                      id);
  } else {
    RaiseRuntimeError("Unable to call function: function id %d is not a built-in function (%d built-ins)",
                      id, g_table.count);
  }
}

}  // namespace

int RegisterBuiltin(const char* name, BuiltinRoutine routine, int argc, uint8_t flag) {
  if (g_table.count >= g_table.capacity) {
    int capacity = g_table.capacity + kBuiltinTableGrowth;
    g_table.entries = static_cast<BuiltinFunction*>(
        KV_REALLOC(g_table.entries, sizeof(BuiltinFunction) * static_cast<size_t>(capacity)));
    g_table.capacity = capacity;
  }
  BuiltinFunction& e = g_table.entries[g_table.count];
  std::memset(e.name, 0, sizeof e.name);
  if (name != nullptr) {
    size_t n = std::strlen(name);
    if (n > static_cast<size_t>(kBuiltinMaxNameLength)) n = kBuiltinMaxNameLength;
    std::memcpy(e.name, name, n);
  }
  e.routine = routine;
  e.argc = argc;
  e.flag = flag;
  e.id = -1;
  return g_table.count++;
}

void RegisterBuiltinRows(std::span<const BuiltinRow> rows) {
  for (const BuiltinRow& row : rows) RegisterBuiltin(row.name, row.routine, row.argc, row.flag);
}

bool Builtin_ReplaceRoutine(const char* name, BuiltinRoutine routine) {
  int index = Builtin_FindIndex(name);
  if (index < 0) return false;
  g_table.entries[index].routine = routine;
  return true;
}

bool Builtin_GetInfo(int id, BuiltinFunction** entry, BuiltinRoutine* routine, int* argc,
                     uint8_t* flag) {
  if (id < 0 || id >= g_table.count) return false;
  BuiltinFunction& e = g_table.entries[id];
  if (entry != nullptr) *entry = &e;
  if (routine != nullptr) *routine = e.routine;
  if (argc != nullptr) *argc = e.argc;
  if (flag != nullptr) *flag = e.flag;
  return true;
}

int Builtin_Count() { return g_table.count; }

BuiltinFunction* Builtin_Entry(int id) {
  if (id < 0 || id >= g_table.count) return nullptr;
  return &g_table.entries[id];
}

int Builtin_FindIndex(const char* name) {
  if (name == nullptr) return -1;
  for (int i = 0; i < g_table.count; ++i) {
    if (std::strcmp(g_table.entries[i].name, name) == 0) return i;
  }
  return -1;
}

void Builtin_FreeTable() {
  if (g_table.entries != nullptr) KV_FREE(g_table.entries);
  g_table.entries = nullptr;
  g_table.count = 0;
  g_table.capacity = 0;
  g_current = nullptr;
  if (g_scopeDepth == 0) FreeArgTextsFrom(0);  // texts kept outside any call scope
}

BuiltinFunction* Builtin_Current() { return g_current; }

const char* Builtin_CurrentName() { return g_current != nullptr ? g_current->name : "<unknown>"; }

BuiltinCallScope::BuiltinCallScope(BuiltinFunction* entry)
    : saved_(g_current), textMark_(g_scopeDepth == 0 ? 0 : ArgTexts().size()) {
  g_current = entry;
  ++g_scopeDepth;
}

BuiltinCallScope::~BuiltinCallScope() {
  --g_scopeDepth;
  g_current = saved_;
  FreeArgTextsFrom(textMark_);
}

const char* Builtin_KeepArgText(char* text) {
  if (text != nullptr) ArgTexts().push_back(text);
  return text;
}

size_t Builtin_PendingArgTexts() { return ArgTexts().size(); }

namespace {
BuiltinCallObserver g_observer = nullptr;
}  // namespace

RValue* CallBuiltinByIndex(CInstance* self, CInstance* other, RValue* result, int argc, int id,
                           RValue** args) {
  // The result is released and left undefined before anything else, so that
  // a failed call answers undefined.
  FreeValue(result);
  MakeUndefined(result);

  if (id < 0 || id >= g_table.count) {
    ReportBadId(id);
    return result;
  }
  BuiltinFunction* entry = &g_table.entries[id];
  if (entry->routine == nullptr) {
    RaiseRuntimeError("Unable to call function %s: it has no implementation", entry->name);
    return result;
  }
  if (argc < 0) argc = 0;

  // Bit copies of the arguments (borrowed: no reference changes), followed by
  // spare undefined slots so that a missing argument reads as undefined.
  const int slots = argc + kBuiltinSpareArgs;
  RValue stackArgs[kStackArgSlots];
  std::vector<RValue> heapArgs;
  RValue* copies = stackArgs;
  if (slots > kStackArgSlots) {
    heapArgs.resize(static_cast<size_t>(slots));
    copies = heapArgs.data();
  }
  for (int i = 0; i < argc; ++i) {
    if (args != nullptr && args[i] != nullptr) {
      std::memcpy(&copies[i], args[i], sizeof(RValue));
    } else {
      MakeUndefined(&copies[i]);
    }
  }
  for (int i = argc; i < slots; ++i) MakeUndefined(&copies[i]);

  BuiltinCallScope scope(entry);
  entry->routine(*result, self, other, argc, copies);
  if (g_observer != nullptr) g_observer(*entry, argc, copies, *result);
  return result;
}

void Builtin_SetCallObserver(BuiltinCallObserver observer) { g_observer = observer; }

}  // namespace kv
