// The built-in function table: every engine family registers its script
// functions by name at start-up; an entry's index in registration order is
// its function id. Compiled code calls built-ins by id through
// CallBuiltinByIndex. Main thread only.
//
// A family defines its routines with KV_BUILTIN, sets results with the
// helpers of builtin_result.h, and registers one row table, in its own
// folder:
//
//   KV_BUILTIN(F_my_func) { Result_Real(result, ArgToReal(args, 0) * 2); }
//
//   constexpr BuiltinRow kMyFunctions[] = {
//       {"my_func", F_my_func, 1, 0},   // name, routine, argument count, flag
//   };
//   void InitMyFunctions() { RegisterBuiltinRows(kMyFunctions); }
//
// A routine receives borrowed arguments (it must not release them) and a
// result the dispatcher has already set to undefined. Indexes from argc up to
// argc + kBuiltinSpareArgs - 1 read as undefined.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/core/builtin_result.h"
#include "engine/core/value.h"

namespace kv {

class CInstance;  // an instance of the world model (engine/world)

using BuiltinRoutine = void (*)(RValue& result, CInstance* self, CInstance* other, int argc,
                                RValue* args);

// Defines a routine (or, followed by `;`, declares one) with the parameters
// every routine has: `result`, `self`, `other`, `argc`, `args`.
#define KV_BUILTIN(name)                                                                        \
  void name([[maybe_unused]] ::kv::RValue& result, [[maybe_unused]] ::kv::CInstance* self,      \
            [[maybe_unused]] ::kv::CInstance* other, [[maybe_unused]] int argc,                 \
            [[maybe_unused]] ::kv::RValue* args)

constexpr int kBuiltinNameCapacity = 64;  // inline name bytes, NUL included
constexpr int kBuiltinMaxNameLength = kBuiltinNameCapacity - 1;
constexpr int kBuiltinVariableArgs = -1;  // declared count of a variadic built-in
constexpr int kBuiltinTableGrowth = 500;  // entries added whenever the table is full
constexpr int kBuiltinSpareArgs = 8;      // undefined slots after the last argument

// One table entry. `name` comes first so that a pointer to the entry reads as
// its name.
struct BuiltinFunction {
  char name[kBuiltinNameCapacity];
  BuiltinRoutine routine;
  int argc;      // declared count; kBuiltinVariableArgs for any number
  uint8_t flag;  // stored and handed out; not interpreted here
  int id;        // -1 at registration
};

// Appends an entry. The name is copied (a name longer than 63 characters is
// cut to 63). No duplicate check: lookups find the first entry of a name.
// Returns the new entry's function id. Families register through
// RegisterBuiltinRows; this is its one append.
int RegisterBuiltin(const char* name, BuiltinRoutine routine, int argc, uint8_t flag);

// One row of a family's registration table.
struct BuiltinRow {
  const char* name;
  BuiltinRoutine routine;
  int argc;      // declared count; kBuiltinVariableArgs for any number
  uint8_t flag;  // stored with the entry
};
// Registers the rows in order (ids follow the order of the rows).
void RegisterBuiltinRows(std::span<const BuiltinRow> rows);

// Replaces the routine of the first entry whose name equals `name` exactly.
// Returns false (and changes nothing) when no entry has the name.
bool Builtin_ReplaceRoutine(const char* name, BuiltinRoutine routine);

// For a built-in id (0 to count-1) stores the entry, routine, declared count
// and flag (any output may be null) and returns true; for any other id leaves
// the outputs untouched and returns false.
bool Builtin_GetInfo(int id, BuiltinFunction** entry, BuiltinRoutine* routine, int* argc,
                     uint8_t* flag);

int Builtin_Count();
// The entry of a built-in id, or null for any other id.
BuiltinFunction* Builtin_Entry(int id);
// The id of the first entry named exactly `name`, or -1.
int Builtin_FindIndex(const char* name);

// Frees the table; count and capacity become 0 (shutdown, and tests).
void Builtin_FreeTable();

// The entry being called (its name appears in argument errors), or null.
BuiltinFunction* Builtin_Current();
const char* Builtin_CurrentName();  // "<unknown>" outside a built-in

// Makes `entry` the current built-in for the scope's lifetime and restores
// the previous one on exit (also when an error unwinds the call). Texts that
// ArgToString makes during the scope are freed when it ends. Every caller of
// a routine (the dispatcher, the interpreter) runs the routine inside one.
class BuiltinCallScope {
 public:
  explicit BuiltinCallScope(BuiltinFunction* entry);
  ~BuiltinCallScope();
  BuiltinCallScope(const BuiltinCallScope&) = delete;
  BuiltinCallScope& operator=(const BuiltinCallScope&) = delete;

 private:
  BuiltinFunction* saved_;
  size_t textMark_;
};

// Keeps a Code_MemAlloc text until the innermost BuiltinCallScope ends (or,
// outside any scope, until the next outermost scope ends). Returns `text`.
const char* Builtin_KeepArgText(char* text);
size_t Builtin_PendingArgTexts();  // texts waiting to be freed (tests)

// The call of compiled code: runs built-in `id` with copies of the argc
// values args[0..argc) (bit copies, no reference change), after releasing
// `result` and setting it to undefined. Returns `result`.
// An id that is not a built-in (-1 for a name that did not resolve, a script
// or extension id, anything out of range) raises a run-time error that names
// the function when it can be named; the result then stays undefined.
RValue* CallBuiltinByIndex(CInstance* self, CInstance* other, RValue* result, int argc, int id,
                           RValue** args);

// Sees every call the dispatcher makes, after the routine ran (tests: spies
// and the draw-call log of the game harness). Null (the default) for none.
using BuiltinCallObserver = void (*)(const BuiltinFunction& entry, int argc, const RValue* args,
                                     const RValue& result);
void Builtin_SetCallObserver(BuiltinCallObserver observer);

}  // namespace kv
