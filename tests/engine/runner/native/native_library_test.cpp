// Native library calls: the loading switch, real system libraries, a fake
// loader whose exports are functions of this test (so every call goes
// through the real call sites), limits, freeing, "-ext", the engine
// callbacks, and extension functions whose library does not load.
#include "engine/runner/native/native_library.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "engine/core/code.h"
#include "engine/data/ds/ds_entries.h"
#include "engine/data/ds/ds_map.h"
#include "engine/runner/archive/extension_packages.h"
#include "engine/runner/native/native_call.h"
#include "tests/engine/runner/builtins/runner_builtins_fixture.h"

namespace kv::test {
namespace {

// --- the fake library's exports -------------------------------------------------------

double Hyp(double a, double b) { return a * a + b * b; }
double Mix(double a, const char* s, double b, const char* t) {
  return a + 10.0 * static_cast<double>(std::strlen(s)) + 100.0 * b + 1000.0 * static_cast<double>(std::strlen(t));
}
double Sum16(double a0, double a1, double a2, double a3, double a4, double a5, double a6, double a7, double a8,
             double a9, double a10, double a11, double a12, double a13, double a14, double a15) {
  const double a[16] = {a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15};
  double sum = 0;
  for (int i = 0; i < 16; ++i) sum += (i + 1) * a[i];
  return sum;
}
// Reuses one buffer: the caller must copy.
const char* Shout(const char* s) {
  static char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%s!", s);
  return buffer;
}
const char* Label(double d) { return d > 0 ? "positive" : "not positive"; }
int g_calls = 0;
double Counted() { return ++g_calls; }

using CreateFromPairs = int (*)(int, ...);
using AddReal = void (*)(int, const char*, double);
using AddString = void (*)(int, const char*, const char*);
int g_callbackMap = -1;
void Game_RegisterCallbacks(void*, void* create, void* addReal, void* addString) {
  g_callbackMap = reinterpret_cast<CreateFromPairs>(create)(2, "a", 1.5, static_cast<const char*>(nullptr), "b", 0.0,
                                                             "text");
  reinterpret_cast<AddReal>(addReal)(g_callbackMap, "c", 3.0);
  reinterpret_cast<AddString>(addString)(g_callbackMap, "d", "more");
}

int g_opens = 0;
int g_closes = 0;
const std::map<std::string, void*>& Exports() {
  static const std::map<std::string, void*> exports = {
      {"Hyp", reinterpret_cast<void*>(&Hyp)},
      {"Mix", reinterpret_cast<void*>(&Mix)},
      {"Sum16", reinterpret_cast<void*>(&Sum16)},
      {"Shout", reinterpret_cast<void*>(&Shout)},
      {"Label", reinterpret_cast<void*>(&Label)},
      {"Counted", reinterpret_cast<void*>(&Counted)},
      {"_Std@16", reinterpret_cast<void*>(&Hyp)},  // only under its decorated name
      {"Game_RegisterCallbacks", reinterpret_cast<void*>(&Game_RegisterCallbacks)},
  };
  return exports;
}
int g_module = 0;
void* FakeOpen(const char* path, int* code, std::string*) {
  if (std::strcmp(path, "fake.dll") != 0) {
    *code = 2;
    return nullptr;
  }
  ++g_opens;
  return &g_module;
}
void* FakeSymbol(void*, const char* name) {
  auto it = Exports().find(name);
  return it == Exports().end() ? nullptr : it->second;
}
void FakeClose(void*) { ++g_closes; }
const NativeLoader kFakeLoader{FakeOpen, FakeSymbol, FakeClose};

class NativeLibraryTest : public RunnerBuiltinsTest {
 protected:
  void SetUp() override {
    RunnerBuiltinsTest::SetUp();
    g_opens = g_closes = g_calls = 0;
  }
  void UseFakeLibrary() {
    NativeLibrary_SetLoader(&kFakeLoader);
    NativeLibrary_Settings().allowLoading = true;
  }
  static int Define(const char* library, const char* name, std::initializer_list<int> kinds, bool text = false) {
    int k[17] = {};
    int i = 0;
    for (int kind : kinds) k[i++] = kind;
    return DLL_Define(library, name, 0, static_cast<int>(kinds.size()), k, text);
  }
  // Calls with the given values (released after); the result as a CallResult.
  static CallResult Call(int number, std::vector<RValue> args) {
    RValue result;
    MakeUndefined(&result);
    DLL_Call(number, static_cast<int>(args.size()), args.data(), &result);
    CallResult out;
    out.kind = KindOf(&result);
    if (out.kind == KIND_NUMBER) out.real = result.real;
    if (out.kind == KIND_STRING && StringValueText(&result) != nullptr) out.text = StringValueText(&result);
    FreeValue(&result);
    for (RValue& v : args) FreeValue(&v);
    return out;
  }
};

TEST_F(NativeLibraryTest, NothingLoadsUnlessLoadingIsAllowed) {
  NativeLibrary_SetLoader(&kFakeLoader);
  EXPECT_EQ(Define("fake.dll", "Hyp", {0, 0}), -1);
  EXPECT_EQ(g_opens, 0);
  const std::string log = TakeRuntime();
  EXPECT_NE(log.find("LoadLibraryA failed with error code"), std::string::npos) << log;
  EXPECT_NE(log.find("switched off"), std::string::npos) << log;
  EXPECT_EQ(Call(-1, {}).real, 0.0);
}

TEST_F(NativeLibraryTest, SystemLibrariesAreLoadedAndCalled) {
  NativeLibrary_Settings().allowLoading = true;
  const int hypot = Define("libm.so.6", "hypot", {0, 0});
  ASSERT_GE(hypot, 0) << TakeRuntime();
  EXPECT_EQ(Call(hypot, {Num(3), Num(4)}).real, 5.0);
  const int atof = Define("libc.so.6", "atof", {1});
  ASSERT_GE(atof, 0);
  EXPECT_EQ(Call(atof, {Str("2.5e1")}).real, 25.0);
  ::setenv("KV_NATIVE_TEST", "from the environment", 1);
  const int getenv = Define("libc.so.6", "getenv", {1}, true);
  ASSERT_GE(getenv, 0);
  const CallResult r = Call(getenv, {Str("KV_NATIVE_TEST")});
  EXPECT_EQ(r.kind, KIND_STRING);
  EXPECT_EQ(r.text, "from the environment");
  ::unsetenv("KV_NATIVE_TEST");

  EXPECT_EQ(Define("no-such-library.so", "f", {}), -1);
  EXPECT_NE(TakeRuntime().find("LoadLibraryA failed with error code"), std::string::npos);
  EXPECT_EQ(Define("libm.so.6", "no_such_function_here", {0}), -1);
}

TEST_F(NativeLibraryTest, EveryArgumentFormReachesTheFunction) {
  UseFakeLibrary();
  const int mix = Define("fake.dll", "Mix", {0, 1, 0, 1});
  ASSERT_GE(mix, 0);
  EXPECT_EQ(Call(mix, {Num(1), Str("ab"), Num(2), Str("xyz")}).real, 1 + 20 + 200 + 3000);
  // A text given for a real argument arrives as its number.
  const int label = Define("fake.dll", "Label", {0}, true);
  EXPECT_EQ(Call(label, {Str("3")}).text, "positive");
  EXPECT_EQ(Call(label, {Num(-1)}).text, "not positive");

  int kinds16[17] = {};
  const int sum = DLL_Define("fake.dll", "Sum16", 0, 16, kinds16, false);
  ASSERT_GE(sum, 0);
  std::vector<RValue> args;
  double want = 0;
  for (int i = 0; i < 16; ++i) {
    args.push_back(Num(i * 0.5));
    want += (i + 1) * (i * 0.5);
  }
  EXPECT_EQ(Call(sum, std::move(args)).real, want);
  EXPECT_EQ(g_opens, 1) << "one library, loaded once";
}

TEST_F(NativeLibraryTest, CallSitesPassEachArgumentInItsOwnForm) {
  // Arguments 1 and 3 as texts, 0 and 2 as doubles; a text result.
  const double reals[4] = {1, 0, 2, 0};
  const char* texts[4] = {nullptr, "ab", nullptr, "xyz"};
  NativeCallResult out;
  ASSERT_TRUE(NativeCall_Invoke(reinterpret_cast<void*>(&Mix), 4, 0b1010, reals, texts, false, &out));
  EXPECT_EQ(out.real, 3221.0);
  ASSERT_TRUE(NativeCall_Invoke(reinterpret_cast<void*>(&Shout), 1, 0b1, reals, texts + 1, true, &out));
  EXPECT_STREQ(out.text, "ab!");
  EXPECT_FALSE(NativeCall_Invoke(reinterpret_cast<void*>(&Hyp), 5, 0b1, reals, texts, false, &out));
  EXPECT_FALSE(NativeCall_Invoke(reinterpret_cast<void*>(&Hyp), 17, 0, reals, texts, false, &out));
}

TEST_F(NativeLibraryTest, DecoratedExportsAreFoundSecond) {
  UseFakeLibrary();
  const int n = Define("fake.dll", "Std", {0, 0});
  ASSERT_GE(n, 0);
  EXPECT_TRUE(DLL_Function(n)->decorated);
  EXPECT_EQ(Call(n, {Num(1), Num(2)}).real, 5.0);
  EXPECT_FALSE(DLL_Function(Define("fake.dll", "Hyp", {0, 0}))->decorated);
}

TEST_F(NativeLibraryTest, DefinitionLimits) {
  UseFakeLibrary();
  int kinds[17] = {};
  EXPECT_EQ(DLL_Define("fake.dll", "Sum16", 0, 17, kinds, false), -1);
  EXPECT_EQ(TakeRuntime(), "ERROR :: DLL_Define :: function Sum16 has too many parameters (limit 16) - has 17\n");
  kinds[3] = 1;
  EXPECT_EQ(DLL_Define("fake.dll", "Sum16", 0, 5, kinds, false), -1);
  EXPECT_EQ(TakeRuntime(),
            "ERROR :: DLL_Define :: function Sum16 has more than 4 parameters and they are not all numbers\n");
  EXPECT_EQ(g_opens, 0);
  EXPECT_EQ(DLL_DefinedCount(), 0);
}

TEST_F(NativeLibraryTest, CallsThatCannotBeMadeGiveRealZeroWithoutCalling) {
  UseFakeLibrary();
  const int counted = Define("fake.dll", "Counted", {});
  const int shout = Define("fake.dll", "Shout", {1}, true);
  ASSERT_EQ(Call(counted, {}).real, 1.0);

  EXPECT_EQ(Call(counted, {Num(1)}).real, 0.0) << "wrong count";
  EXPECT_EQ(Call(99, {}).real, 0.0) << "never defined";
  NativeLibrary_Settings().callsDisabled = true;  // "-ext"
  const CallResult disabled = Call(shout, {Str("x")});
  EXPECT_EQ(disabled.kind, KIND_NUMBER) << "a text function gives real 0 too";
  EXPECT_EQ(Call(counted, {}).real, 0.0);
  NativeLibrary_Settings().callsDisabled = false;
  EXPECT_EQ(g_calls, 1);

  DLL_Free("other.dll");
  EXPECT_EQ(g_closes, 0);
  DLL_Free("fake.dll");
  EXPECT_EQ(g_closes, 1) << "freed once for all its functions";
  EXPECT_EQ(Call(counted, {}).real, 0.0);
  EXPECT_EQ(Call(shout, {Str("x")}).kind, KIND_NUMBER);
  EXPECT_EQ(g_calls, 1);
}

TEST_F(NativeLibraryTest, TextResultsAreCopied) {
  UseFakeLibrary();
  const int shout = Define("fake.dll", "Shout", {1}, true);
  RValue first;
  MakeUndefined(&first);
  RValue arg = Str("one");
  DLL_Call(shout, 1, &arg, &first);
  FreeValue(&arg);
  EXPECT_EQ(Call(shout, {Str("two")}).text, "two!");
  EXPECT_STREQ(StringValueText(&first), "one!") << "the library's buffer was reused";
  FreeValue(&first);
}

TEST_F(NativeLibraryTest, RegisterCallbacksIsCalledAtDefinitionWithTheEngineEntries) {
  UseFakeLibrary();
  g_callbackMap = -1;
  ASSERT_GE(Define("fake.dll", "Game_RegisterCallbacks", {0, 0, 0, 0}), 0);
  CDS_Map* map = DsMap_Find(g_callbackMap);
  ASSERT_NE(map, nullptr);
  auto value = [map](const char* key) {
    RValue k = Str(key);
    const MapEntry* e = map->Find(&k);
    FreeValue(&k);
    return e;
  };
  ASSERT_NE(value("a"), nullptr);
  EXPECT_EQ(value("a")->value.real, 1.5);
  EXPECT_STREQ(StringValueText(&value("b")->value), "text");
  EXPECT_EQ(value("c")->value.real, 3.0);
  EXPECT_STREQ(StringValueText(&value("d")->value), "more");
  DsMap_Destroy(g_callbackMap);
}

TEST_F(NativeLibraryTest, ExtensionFunctionsWhoseLibraryDoesNotLoadAnswerRealZero) {
  auto package = std::make_unique<CExtensionPackage>();
  package->idName = "Store";
  auto file = std::make_unique<CExtensionFile>();
  file->fileName = "store.dll";
  for (int id = 1; id <= 2; ++id) {
    auto fn = std::make_unique<CExtensionFunction>();
    fn->name = id == 1 ? "store_name" : "store_count";
    fn->externalName = fn->name;
    fn->id = id;
    fn->argCount = 1;
    fn->argTypes[0] = 1;
    fn->returnType = id == 1 ? 1 : 2;  // text, real
    file->functions.push_back(std::move(fn));
  }
  package->files.push_back(std::move(file));
  ExtensionPackages().push_back(std::move(package));
  NativeLibrary_InstallExtensionHooks();
  ASSERT_TRUE(Extension_Prepare(P("game") + "/"));
  EXPECT_EQ(Extension_LibraryCall(1), -1);

  for (int id : {500001, 500002}) {
    RValue arg = Str("x");
    RValue* argp = &arg;
    RValue result;
    MakeUndefined(&result);
    CallExtensionById(nullptr, nullptr, &result, 1, id, &argp);
    EXPECT_EQ(KindOf(&result), KIND_NUMBER) << id;
    EXPECT_EQ(result.real, 0.0) << id;
    FreeValue(&result);
    FreeValue(&arg);
  }
  Extension_FreeAll();
  Extension_SetLibraryHooks({});
  Code_SetExtensionCallHooks({});
}

}  // namespace
}  // namespace kv::test
