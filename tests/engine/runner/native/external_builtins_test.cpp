// The external-library built-ins over a fake library whose exports are
// functions of this test: registration, the definition checks and their
// messages, every fixed-count form, strings both ways, ids that do not
// call, and freeing.
#include "engine/runner/native/external_builtins.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "engine/runner/native/native_library.h"
#include "tests/engine/runner/builtins/runner_builtins_fixture.h"

namespace kv::test {
namespace {

// --- the fake library ------------------------------------------------------------

int g_calls = 0;
int g_opens = 0;
int g_closes = 0;

// Argument i weighs 10^i, so a sum shows both the values and their order.
double W0() { return ++g_calls, 0.0; }
double W1(double a) { return ++g_calls, a; }
double W2(double a, double b) { return ++g_calls, a + 10 * b; }
double W3(double a, double b, double c) { return W2(a, b) + 100 * c; }
double W4(double a, double b, double c, double d) { return W3(a, b, c) + 1e3 * d; }
double W5(double a, double b, double c, double d, double e) { return W4(a, b, c, d) + 1e4 * e; }
double W6(double a, double b, double c, double d, double e, double f) { return W5(a, b, c, d, e) + 1e5 * f; }
double W7(double a, double b, double c, double d, double e, double f, double g) {
  return W6(a, b, c, d, e, f) + 1e6 * g;
}
double W8(double a, double b, double c, double d, double e, double f, double g, double h) {
  return W7(a, b, c, d, e, f, g) + 1e7 * h;
}
// The caller copies the text before the next call.
const char* Repeat(const char* s, double n) {
  static char buffer[64];
  buffer[0] = '\0';
  for (int i = 0; i < static_cast<int>(n); ++i) std::strncat(buffer, s, sizeof buffer - std::strlen(buffer) - 1);
  return buffer;
}
double Length(double a, const char* s) { return a + static_cast<double>(std::strlen(s)); }

const std::map<std::string, void*>& Exports() {
  static const std::map<std::string, void*> exports = {
      {"W0", reinterpret_cast<void*>(&W0)}, {"W1", reinterpret_cast<void*>(&W1)},
      {"W2", reinterpret_cast<void*>(&W2)}, {"W3", reinterpret_cast<void*>(&W3)},
      {"W4", reinterpret_cast<void*>(&W4)}, {"W5", reinterpret_cast<void*>(&W5)},
      {"W6", reinterpret_cast<void*>(&W6)}, {"W7", reinterpret_cast<void*>(&W7)},
      {"W8", reinterpret_cast<void*>(&W8)}, {"Repeat", reinterpret_cast<void*>(&Repeat)},
      {"Length", reinterpret_cast<void*>(&Length)},
  };
  return exports;
}
int g_module = 0;
void* FakeOpen(const char* path, int* code, std::string*) {
  if (std::strcmp(path, "fake.so") != 0) {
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

const char* const kFixedNames[9][2] = {
    {"external_define0", "external_call0"}, {"external_define1", "external_call1"},
    {"external_define2", "external_call2"}, {"external_define3", "external_call3"},
    {"external_define4", "external_call4"}, {"external_define5", "external_call5"},
    {"external_define6", "external_call6"}, {"external_define7", "external_call7"},
    {"external_define8", "external_call8"},
};

class ExternalBuiltinsTest : public RunnerBuiltinsTest {
 protected:
  void SetUp() override {
    RunnerBuiltinsTest::SetUp();
    ExternalBuiltins_Register(false);
    NativeLibrary_SetLoader(&kFakeLoader);
    NativeLibrary_Settings().allowLoading = true;
    g_calls = g_opens = g_closes = 0;
  }
  // external_define("fake.so", name, dll_cdecl, result type, count, types...).
  static CallResult DefineAny(const char* name, int resultType, std::vector<int> types) {
    std::vector<RValue> args = {Str("fake.so"), Str(name), Num(0), Num(resultType),
                                Num(static_cast<double>(types.size()))};
    for (int t : types) args.push_back(Num(t));
    return CallBuiltin("external_define", std::move(args));
  }
};

TEST_F(ExternalBuiltinsTest, RegistersTheGroupInOrderWithItsCountsUnlessRestricted) {
  struct Entry {
    const char* name;
    int argc;
  };
  const Entry expected[] = {
      {"external_define", -1}, {"external_call", -1}, {"external_free", 1},  {"external_define0", 3},
      {"external_call0", 1},   {"external_define1", 4}, {"external_call1", 2}, {"external_define2", 5},
      {"external_call2", 3},   {"external_define3", 6}, {"external_call3", 4}, {"external_define4", 7},
      {"external_call4", 5},   {"external_define5", 3}, {"external_call5", 6}, {"external_define6", 3},
      {"external_call6", 7},   {"external_define7", 3}, {"external_call7", 8}, {"external_define8", 3},
      {"external_call8", 9},
  };
  const int first = Builtin_FindIndex("external_define");
  ASSERT_GE(first, 0);
  for (int i = 0; i < 21; ++i) {
    BuiltinFunction* entry = nullptr;
    int argc = 0;
    uint8_t flag = 0;
    ASSERT_TRUE(Builtin_GetInfo(first + i, &entry, nullptr, &argc, &flag));
    EXPECT_STREQ(entry->name, expected[i].name);
    EXPECT_EQ(argc, expected[i].argc) << expected[i].name;
    EXPECT_EQ(flag, 1) << expected[i].name;
  }

  const int before = Builtin_Count();
  ExternalBuiltins_Register(true);
  EXPECT_EQ(Builtin_Count(), before);
}

TEST_F(ExternalBuiltinsTest, DefinitionChecksRefuseBeforeAnyLoad) {
  struct Case {
    const char* what;
    std::vector<RValue> args;
    const char* message;
  };
  std::vector<RValue> seventeen = {Str("fake.so"), Str("W1"), Num(0), Num(0), Num(17)};
  for (int i = 0; i < 17; ++i) seventeen.push_back(Num(0));
  std::vector<Case> cases;
  cases.push_back({"four arguments", {Str("fake.so"), Str("W0"), Num(0), Num(0)},
                   "Wrong number of arguments to external_define()"});
  cases.push_back({"count disagrees", {Str("fake.so"), Str("W1"), Num(0), Num(0), Num(1)},
                   "Wrong number of arguments to external_define()"});
  cases.push_back({"extra type", {Str("fake.so"), Str("W1"), Num(0), Num(0), Num(1), Num(0), Num(0)},
                   "Wrong number of arguments to external_define()"});
  cases.push_back({"seventeen", std::move(seventeen), "DLL functions can have at most 16 arguments"});
  cases.push_back({"five with a 2",
                   {Str("fake.so"), Str("W5"), Num(0), Num(0), Num(5), Num(0), Num(0), Num(2), Num(0), Num(0)},
                   "DLL functions with more than 4 arguments cannot have string arguments"});
  cases.push_back({"five with a string",
                   {Str("fake.so"), Str("W5"), Num(0), Num(0), Num(5), Num(0), Num(0), Num(0), Num(0), Num(1)},
                   "DLL functions with more than 4 arguments cannot have string arguments"});
  for (Case& c : cases) {
    ResetErrorState();
    const CallResult r = CallBuiltin("external_define", std::move(c.args));
    EXPECT_EQ(r.kind, KIND_NUMBER) << c.what;
    EXPECT_EQ(r.real, -1.0) << c.what;
    EXPECT_TRUE(ErrorSays(c.message)) << c.what << ": " << LastErrorText();
  }
  EXPECT_EQ(g_opens, 0);
  EXPECT_EQ(DLL_DefinedCount(), 0);
}

TEST_F(ExternalBuiltinsTest, FailedDefinitionsReportAndGiveMinusOne) {
  struct Case {
    const char* what;
    bool loading;
    const char* library;
    const char* name;
  };
  const Case cases[] = {
      {"loading switched off", false, "fake.so", "W0"},
      {"library missing", true, "missing.so", "W0"},
      {"export missing", true, "fake.so", "Nothing"},
  };
  for (const Case& c : cases) {
    NativeLibrary_Settings().allowLoading = c.loading;
    ResetErrorState();
    EXPECT_EQ(CallReal("external_define0", {Str(c.library), Str(c.name), Num(0)}), -1.0) << c.what;
    EXPECT_TRUE(ErrorSays("Error defining an external function.")) << c.what;
    ResetErrorState();
    EXPECT_EQ(CallReal("external_define", {Str(c.library), Str(c.name), Num(0), Num(0), Num(0)}), -1.0) << c.what;
    EXPECT_TRUE(ErrorSays("Error defining an external function.")) << c.what;
  }
  EXPECT_EQ(g_calls, 0);
}

TEST_F(ExternalBuiltinsTest, EveryFixedCountFormDefinesAndCallsInArgumentOrder) {
  for (int n = 0; n <= 8; ++n) {
    const std::string name = "W" + std::to_string(n);
    std::vector<RValue> define = {Str("fake.so"), Str(name.c_str())};
    if (n <= 4) {
      for (int i = 0; i < n; ++i) define.push_back(Num(0));
    }
    define.push_back(Num(0));
    const double id = CallReal(kFixedNames[n][0], std::move(define));
    ASSERT_GE(id, 0) << name << " " << TakeRuntime();
    const double anyId = DefineAny(name.c_str(), 0, std::vector<int>(static_cast<size_t>(n), 0)).real;
    ASSERT_GE(anyId, 0) << name;

    std::vector<RValue> fixedArgs = {Num(id)};
    std::vector<RValue> anyArgs = {Num(anyId)};
    double expected = 0;
    for (int i = 0; i < n; ++i) {
      fixedArgs.push_back(Num(i + 1));
      anyArgs.push_back(Num(i + 1));
      double weight = 1;
      for (int k = 0; k < i; ++k) weight *= 10;
      expected += (i + 1) * weight;
    }
    EXPECT_EQ(CallReal(kFixedNames[n][1], std::move(fixedArgs)), expected) << name;
    EXPECT_EQ(CallReal("external_call", std::move(anyArgs)), expected) << name;
  }
  EXPECT_EQ(g_calls, 18);
  EXPECT_EQ(g_opens, 1);  // one load, shared by every definition
}

TEST_F(ExternalBuiltinsTest, StringArgumentsAndResultsOnlyForTypeCodeOne) {
  const double repeat = CallReal("external_define2", {Str("fake.so"), Str("Repeat"), Num(1), Num(0), Num(1)});
  ASSERT_GE(repeat, 0);
  EXPECT_EQ(CallText("external_call2", {Num(repeat), Str("ab"), Num(3)}), "ababab");
  EXPECT_EQ(CallText("external_call", {Num(repeat), Str("xy"), Num(2)}), "xyxy");

  // Call type 1 is accepted and changes nothing; code 2 counts as real.
  const CallResult length = CallBuiltin(
      "external_define", {Str("fake.so"), Str("Length"), Num(1), Num(2), Num(2), Num(2), Num(1)});
  ASSERT_EQ(length.kind, KIND_NUMBER);
  ASSERT_GE(length.real, 0);
  const CallResult r = CallBuiltin("external_call2", {Num(length.real), Num(10), Str("four")});
  EXPECT_EQ(r.kind, KIND_NUMBER);
  EXPECT_EQ(r.real, 14.0);
}

TEST_F(ExternalBuiltinsTest, CallsThatDoNotReachTheLibrary) {
  const double w2 = CallReal("external_define2", {Str("fake.so"), Str("W2"), Num(0), Num(0), Num(0)});
  ASSERT_GE(w2, 0);
  struct Case {
    const char* what;
    const char* builtin;
    std::vector<RValue> args;
    double result;
  };
  std::vector<RValue> tooMany = {Num(w2)};
  for (int i = 0; i < 17; ++i) tooMany.push_back(Num(i));
  std::vector<Case> cases;
  cases.push_back({"id -1", "external_call", {Num(-1), Num(1), Num(2)}, -1.0});
  cases.push_back({"id -1, fixed count", "external_call2", {Num(-1), Num(1), Num(2)}, 0.0});
  cases.push_back({"never defined", "external_call", {Num(7), Num(1), Num(2)}, 0.0});
  cases.push_back({"never defined, fixed count", "external_call2", {Num(7), Num(1), Num(2)}, 0.0});
  cases.push_back({"three for two", "external_call3", {Num(w2), Num(1), Num(2), Num(3)}, 0.0});
  cases.push_back({"one for two", "external_call", {Num(w2), Num(1)}, 0.0});
  cases.push_back({"seventeen", "external_call", std::move(tooMany), 0.0});
  for (Case& c : cases) {
    const CallResult r = CallBuiltin(c.builtin, std::move(c.args));
    EXPECT_EQ(r.kind, KIND_NUMBER) << c.what;
    EXPECT_EQ(r.real, c.result) << c.what;
  }
  EXPECT_EQ(g_calls, 0);

  // A fixed-count call given fewer values passes undefined ones as 0.
  EXPECT_EQ(CallReal("external_call2", {Num(w2), Num(5)}), 5.0);
  EXPECT_EQ(g_calls, 1);
}

TEST_F(ExternalBuiltinsTest, FreeingALibrarySilencesEveryIdDefinedFromIt) {
  const double w1 = CallReal("external_define1", {Str("fake.so"), Str("W1"), Num(0), Num(0)});
  const double w0 = CallReal("external_define0", {Str("fake.so"), Str("W0"), Num(0)});
  ASSERT_GE(w1, 0);
  ASSERT_GE(w0, 0);
  EXPECT_EQ(CallReal("external_call1", {Num(w1), Num(9)}), 9.0);

  CallBuiltin("external_free", {Str("other.so")});
  EXPECT_EQ(g_closes, 0);
  const CallResult freed = CallBuiltin("external_free", {Str("fake.so")});
  EXPECT_EQ(freed.kind, KIND_UNDEFINED);
  EXPECT_EQ(g_closes, 1);  // once for the library, not once per id
  CallBuiltin("external_free", {Str("fake.so")});
  EXPECT_EQ(g_closes, 1);

  const int callsBefore = g_calls;
  EXPECT_EQ(CallReal("external_call1", {Num(w1), Num(9)}), 0.0);
  EXPECT_EQ(CallReal("external_call0", {Num(w0)}), 0.0);
  EXPECT_EQ(g_calls, callsBefore);
}

}  // namespace
}  // namespace kv::test
