#include "engine/core/builtin_function.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/args.h"
#include "engine/core/core_reset.h"
#include "engine/core/error.h"
#include "engine/core/function_table.h"

namespace kv {
namespace {

// Name lists standing in for the script and extension registries.
std::vector<std::string> g_scripts;
std::vector<std::string> g_extensions;

int FindScript(const char* name) {
  for (int i = static_cast<int>(g_scripts.size()) - 1; i >= 0; --i) {
    if (g_scripts[i] == name) return i;
  }
  return -1;
}
const char* ScriptName(int i) {
  return i >= 0 && i < static_cast<int>(g_scripts.size()) ? g_scripts[i].c_str() : nullptr;
}
int FindExtension(const char* name) {
  for (int i = 0; i < static_cast<int>(g_extensions.size()); ++i) {
    if (g_extensions[i] == name) return i;
  }
  return -1;
}
const char* ExtensionName(int i) {
  return i >= 0 && i < static_cast<int>(g_extensions.size()) ? g_extensions[i].c_str() : nullptr;
}

class BuiltinTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Core_Reset();
    g_scripts.clear();
    g_extensions.clear();
    Function_SetScriptSource({&FindScript, &ScriptName});
    Function_SetExtensionSource({&FindExtension, &ExtensionName});
    SetFatalErrorHook(&ThrowScriptErrorHook);
  }
  void TearDown() override { Core_Reset(); }
};

void F_nothing(RValue&, CInstance*, CInstance*, int, RValue*) {}
void F_other(RValue& result, CInstance*, CInstance*, int, RValue*) { MakeReal(&result, 7); }

TEST_F(BuiltinTableTest, FunctionFindCoversEveryIdRange) {
  RegisterBuiltin("alpha", F_nothing, 1, 0);           // 0
  RegisterBuiltin("shadowed", F_nothing, 0, 1);        // 1
  RegisterBuiltin("script_execute", F_nothing, -1, 0); // 2
  RegisterBuiltin("alpha", F_other, 2, 0);             // 3, duplicate: never found
  RegisterBuiltin("ext_and_builtin", F_nothing, 0, 0); // 4
  g_scripts = {"scr_first", "shadowed", "scr_twice", "scr_twice", "both"};
  g_extensions = {"ext_a", "ext_and_builtin", "both"};

  struct Case {
    const char* name;
    bool found;
    int id;
  } cases[] = {
      {"alpha", true, 0},
      {"shadowed", true, 100001},           // a script named like a built-in shadows it
      {"scr_first", true, 100000},
      {"scr_twice", true, 100003},          // the registry's own search order decides
      {"both", true, 100004},               // scripts before extensions
      {"ext_a", true, 500000},
      {"ext_and_builtin", true, 500001},    // extensions before built-ins
      {"script_execute", true, 2},          // compiled-code mode: the built-in entry
      {"ALPHA", false, -1},                 // case-sensitive
      {"missing", false, -1},
      {"", false, -1},
      {nullptr, false, -1},
  };
  for (const auto& c : cases) {
    int id = 12345;
    EXPECT_EQ(Function_Find(c.name, &id), c.found) << (c.name ? c.name : "(null)");
    EXPECT_EQ(id, c.id) << (c.name ? c.name : "(null)");
  }

  Function_SetCompiledCodeMode(false);
  int id = 0;
  EXPECT_TRUE(Function_Find("script_execute", &id));
  EXPECT_EQ(id, kScriptExecuteId);

  // Names behind ids.
  EXPECT_STREQ(Function_NameOfId(0), "alpha");
  EXPECT_STREQ(Function_NameOfId(100002), "scr_twice");
  EXPECT_STREQ(Function_NameOfId(kScriptExecuteId), "script_execute");
  EXPECT_STREQ(Function_NameOfId(500002), "both");
  EXPECT_EQ(Function_NameOfId(100099), nullptr);
  EXPECT_EQ(Function_NameOfId(-1), nullptr);
  EXPECT_EQ(Function_NameOfId(5), nullptr);
}

TEST_F(BuiltinTableTest, WithoutSourcesOnlyBuiltinsResolve) {
  Function_SetScriptSource({});
  Function_SetExtensionSource({});
  RegisterBuiltin("alpha", F_nothing, 1, 0);
  int id = -5;
  EXPECT_TRUE(Function_Find("alpha", &id));
  EXPECT_EQ(id, 0);
  EXPECT_FALSE(Function_Find("scr_x", &id));
  EXPECT_EQ(id, -1);
  EXPECT_EQ(Function_NameOfId(100000), nullptr);
}

TEST_F(BuiltinTableTest, NamesKeepUpTo63Characters) {
  const std::string name63(63, 'n');
  const std::string name70 = std::string(63, 'm') + "1234567";
  int id63 = RegisterBuiltin(name63.c_str(), F_nothing, 0, 0);
  int id70 = RegisterBuiltin(name70.c_str(), F_nothing, 0, 0);
  int id = -1;
  EXPECT_TRUE(Function_Find(name63.c_str(), &id));
  EXPECT_EQ(id, id63);
  EXPECT_EQ(std::string(Builtin_Entry(id63)->name), name63);
  // A longer name is cut at 63 characters, never written past the entry.
  EXPECT_EQ(std::string(Builtin_Entry(id70)->name), std::string(63, 'm'));
}

TEST_F(BuiltinTableTest, RowsRegisterInOrderEachWithItsOwnCountAndFlag) {
  ASSERT_EQ(RegisterBuiltin("first", F_nothing, 0, 0), 0);
  static constexpr BuiltinRow kRows[] = {
      {"row_a", F_nothing, 2, 1},
      {"row_b", F_other, kBuiltinVariableArgs, 0},
      {"row_c", F_nothing, 0, 1},
  };
  RegisterBuiltinRows(kRows);
  ASSERT_EQ(Builtin_Count(), 4);
  for (int i = 0; i < 3; ++i) {
    const BuiltinFunction* e = Builtin_Entry(i + 1);
    EXPECT_STREQ(e->name, kRows[i].name);
    EXPECT_EQ(e->routine, kRows[i].routine);
    EXPECT_EQ(e->argc, kRows[i].argc);
    EXPECT_EQ(e->flag, kRows[i].flag);
  }
}

TEST_F(BuiltinTableTest, InfoReplaceAndGrowth) {
  for (int i = 0; i < 1234; ++i) {
    std::string name = "fn_" + std::to_string(i);
    ASSERT_EQ(RegisterBuiltin(name.c_str(), F_nothing, i % 4 - 1, static_cast<uint8_t>(i & 1)), i);
  }
  EXPECT_EQ(Builtin_Count(), 1234);
  int id = -1;
  EXPECT_TRUE(Function_Find("fn_1233", &id));
  EXPECT_EQ(id, 1233);

  BuiltinFunction* entry = nullptr;
  BuiltinRoutine routine = nullptr;
  int argc = 99;
  uint8_t flag = 99;
  ASSERT_TRUE(Builtin_GetInfo(1001, &entry, &routine, &argc, &flag));
  EXPECT_STREQ(entry->name, "fn_1001");
  EXPECT_EQ(routine, &F_nothing);
  EXPECT_EQ(argc, 0);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(entry->id, -1);

  for (int bad : {-1, 1234, 100000, 500000}) {
    BuiltinFunction* e = nullptr;
    int a = 42;
    EXPECT_FALSE(Builtin_GetInfo(bad, &e, nullptr, &a, nullptr));
    EXPECT_EQ(e, nullptr);
    EXPECT_EQ(a, 42) << "outputs stay untouched";
  }

  EXPECT_TRUE(Builtin_ReplaceRoutine("fn_7", F_other));
  EXPECT_EQ(Builtin_Entry(7)->routine, &F_other);
  EXPECT_FALSE(Builtin_ReplaceRoutine("FN_7", F_other));
  EXPECT_FALSE(Builtin_ReplaceRoutine("nope", F_other));

  Builtin_FreeTable();
  EXPECT_EQ(Builtin_Count(), 0);
  EXPECT_FALSE(Function_Find("fn_1", &id));
}

// ---------------------------------------------------------------------------
// Dispatch

struct Seen {
  uint32_t resultKind = 0;
  int argc = -1;
  std::vector<uint32_t> kinds;  // argc + 2 slots
  std::vector<double> reals;
  std::string current;
  RefString* str = nullptr;
  int strRefCount = 0;
} g_seen;

void F_probe(RValue& result, CInstance*, CInstance*, int argc, RValue* args) {
  g_seen.resultKind = KindOf(&result);
  g_seen.argc = argc;
  g_seen.kinds.clear();
  g_seen.reals.clear();
  for (int i = 0; i < argc + 2; ++i) {
    g_seen.kinds.push_back(KindOf(&args[i]));
    g_seen.reals.push_back(KindOf(&args[i]) == KIND_NUMBER ? args[i].real : 0);
    if (KindOf(&args[i]) == KIND_STRING) {
      g_seen.str = args[i].str;
      g_seen.strRefCount = args[i].str->refCount;
    }
  }
  g_seen.current = Builtin_CurrentName();
  MakeReal(&result, 99);
}

int g_innerId = -1;
std::string g_afterInner;

void F_outer(RValue& result, CInstance* self, CInstance* other, int, RValue*) {
  RValue inner;
  MakeUndefined(&inner);
  CallBuiltinByIndex(self, other, &inner, 0, g_innerId, nullptr);
  g_afterInner = Builtin_CurrentName();
  result = inner;
}

void F_throws(RValue&, CInstance*, CInstance*, int, RValue* args) {
  ArgToFloat(args, 0);  // a string: fatal
}

TEST_F(BuiltinTableTest, DispatchResetsResultCopiesArgumentsAndPadsWithUndefined) {
  int id = RegisterBuiltin("probe", F_probe, -1, 0);

  RValue a0, a1, a2;
  MakeReal(&a0, 1.5);
  MakeString(&a1, "text");
  MakeInt32(&a2, 3);
  RValue* args[] = {&a0, &a1, &a2};

  RValue result;
  MakeString(&result, "old result");
  RValue keep;
  CopyValue(&keep, &result);  // a second reference to the old result
  ASSERT_EQ(result.str->refCount, 2);

  EXPECT_EQ(CallBuiltinByIndex(nullptr, nullptr, &result, 3, id, args), &result);
  EXPECT_EQ(g_seen.resultKind, KIND_UNDEFINED) << "the result is undefined when the routine starts";
  EXPECT_EQ(keep.str->refCount, 1) << "the old result was released";
  EXPECT_EQ(g_seen.argc, 3);
  EXPECT_EQ(g_seen.kinds, (std::vector<uint32_t>{KIND_NUMBER, KIND_STRING, KIND_INT32, KIND_UNDEFINED,
                                                 KIND_UNDEFINED}));
  EXPECT_EQ(g_seen.reals[0], 1.5);
  EXPECT_EQ(g_seen.str, a1.str) << "bit copy: the same record";
  EXPECT_EQ(g_seen.strRefCount, 1) << "no reference taken for the copy";
  EXPECT_EQ(a1.str->refCount, 1);
  EXPECT_EQ(g_seen.current, "probe");
  EXPECT_EQ(Builtin_Current(), nullptr);
  EXPECT_EQ(KindOf(&result), KIND_NUMBER);
  EXPECT_EQ(result.real, 99);

  // Null argument pointers and many arguments (beyond the stack copies).
  std::vector<RValue> many(40);
  std::vector<RValue*> ptrs(40);
  for (int i = 0; i < 40; ++i) {
    MakeReal(&many[i], i);
    ptrs[i] = &many[i];
  }
  ptrs[5] = nullptr;
  CallBuiltinByIndex(nullptr, nullptr, &result, 40, id, ptrs.data());
  ASSERT_EQ(g_seen.kinds.size(), 42u);
  EXPECT_EQ(g_seen.reals[39], 39);
  EXPECT_EQ(g_seen.kinds[5], KIND_UNDEFINED);
  EXPECT_EQ(g_seen.kinds[40], KIND_UNDEFINED);
  EXPECT_EQ(g_seen.kinds[41], KIND_UNDEFINED);

  ClearValue(&a1);
  ClearValue(&keep);
}

TEST_F(BuiltinTableTest, NestedCallsRestoreTheCurrentBuiltinEvenWhenUnwinding) {
  g_innerId = RegisterBuiltin("inner", F_other, 0, 0);
  int outer = RegisterBuiltin("outer", F_outer, 0, 0);
  int thrower = RegisterBuiltin("thrower", F_throws, 1, 0);

  RValue result;
  MakeUndefined(&result);
  CallBuiltinByIndex(nullptr, nullptr, &result, 0, outer, nullptr);
  EXPECT_EQ(g_afterInner, "outer");
  EXPECT_EQ(result.real, 7);
  EXPECT_EQ(Builtin_Current(), nullptr);

  RValue s;
  MakeString(&s, "x");
  RValue* args[] = {&s};
  try {
    CallBuiltinByIndex(nullptr, nullptr, &result, 1, thrower, args);
    FAIL() << "expected a fatal error";
  } catch (const ScriptError& e) {
    EXPECT_EQ(e.message(), "thrower argument 1 incorrect type (string) expecting a Number (TWGF)");
  }
  EXPECT_EQ(Builtin_Current(), nullptr);
  EXPECT_EQ(KindOf(&result), KIND_UNDEFINED);
  ClearValue(&s);
}

TEST_F(BuiltinTableTest, BadIdsGiveAClearFatalErrorNotACrash) {
  RegisterBuiltin("alpha", F_nothing, 0, 0);
  g_scripts = {"scr_a", "scr_b"};
  g_extensions = {"ext_a"};

  struct Case {
    int id;
    const char* message;
  } cases[] = {
      {-1, "Unable to call function: its name was not found when the game was bound (function id -1)"},
      {1, "Unable to call function: function id 1 is not a built-in function (1 built-ins)"},
      {-7, "Unable to call function: function id -7 is not a built-in function (1 built-ins)"},
      {100001, "Unable to call function scr_b: function id 100001 is not a built-in function"},
      {500000, "Unable to call function ext_a: function id 500000 is not a built-in function"},
      {kScriptExecuteId, "Unable to call function script_execute: function id 499999 is not a built-in function"},
  };
  for (const auto& c : cases) {
    RValue result;
    MakeReal(&result, 5);
    try {
      CallBuiltinByIndex(nullptr, nullptr, &result, 0, c.id, nullptr);
      ADD_FAILURE() << "no error for id " << c.id;
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.message(), c.message);
    }
    EXPECT_EQ(KindOf(&result), KIND_UNDEFINED);
  }

  // The binder's notes name what did not resolve.
  Function_NoteUnresolved("missing_fn");
  Function_NoteUnresolved("other_fn");
  RValue result;
  MakeUndefined(&result);
  try {
    CallBuiltinByIndex(nullptr, nullptr, &result, 0, -1, nullptr);
    ADD_FAILURE();
  } catch (const ScriptError& e) {
    EXPECT_NE(e.message().find("unresolved names: missing_fn, other_fn"), std::string::npos) << e.message();
  }

  // While errors are caught the call returns with the result undefined.
  ErrorCatchFlag() = true;
  MakeReal(&result, 5);
  EXPECT_EQ(CallBuiltinByIndex(nullptr, nullptr, &result, 0, 77, nullptr), &result);
  EXPECT_EQ(KindOf(&result), KIND_UNDEFINED);
}

TEST_F(BuiltinTableTest, AnEntryWithoutRoutineIsAnErrorNotACall) {
  int id = RegisterBuiltin("hollow", nullptr, 0, 0);
  RValue result;
  MakeUndefined(&result);
  try {
    CallBuiltinByIndex(nullptr, nullptr, &result, 0, id, nullptr);
    ADD_FAILURE();
  } catch (const ScriptError& e) {
    EXPECT_EQ(e.message(), "Unable to call function hollow: it has no implementation");
  }
}

std::string g_text;
size_t g_pendingInside = 0;
void F_textual(RValue& result, CInstance*, CInstance*, int, RValue* args) {
  const char* t = ArgToString(args, 0);
  g_text = t ? t : "(null)";
  g_pendingInside = Builtin_PendingArgTexts();
  AssignString(&result, t);
}

TEST_F(BuiltinTableTest, ArgumentTextsLiveUntilTheCallReturns) {
  int id = RegisterBuiltin("textual", F_textual, 1, 0);
  RValue n;
  MakeReal(&n, 2.5);
  RValue* args[] = {&n};
  RValue result;
  MakeUndefined(&result);
  CallBuiltinByIndex(nullptr, nullptr, &result, 1, id, args);
  EXPECT_EQ(g_text, "2.50");
  EXPECT_EQ(g_pendingInside, 1u);
  EXPECT_EQ(Builtin_PendingArgTexts(), 0u);
  EXPECT_STREQ(StringValueText(&result), "2.50");
  ClearValue(&result);
}

}  // namespace
}  // namespace kv
