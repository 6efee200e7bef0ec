// The operators of the bytecode: results by operand types, the kind rules
// and the error texts.
#include <cmath>

#include "engine/core/value_compare.h"

#include "engine/world/instance.h"
#include "engine/world/instance_registry.h"
#include "tests/engine/runner/vm/vm_fixture.h"

namespace kv::vm_test {
namespace {

struct OperatorCase {
  const char* what;
  const char* body;       // code "main"; leaves its result on top (ret.v)
  const char* text;       // text form of the result, or null
  uint32_t kind;          // kind of the result (when text is given)
  const char* error;      // the error instead, or null
};

constexpr uint32_t kNum = KIND_NUMBER, kI32 = KIND_INT32, kI64 = KIND_INT64, kStr = KIND_STRING, kBool = KIND_BOOL;

// An array value and an undefined value for the operand-error cases.
constexpr const char* kArray = "pushi.e -1\npushi.e 0\npush.d 1\npop.i.d stack.arr[]\npush.v self.arr\n";
constexpr const char* kUndefined = "call.i test_undefined 0\n";

const OperatorCase kCases[] = {
    // The tables.
    {"rem of doubles truncates both", "push.d 7.9\npush.d 2.9\nrem.d.d\nconv.d.v\nret.v", "3", kNum, nullptr},
    {"rem by a fraction", "push.d 1\npush.d 0.5\nrem.d.d\nconv.d.v\nret.v", nullptr, 0, "DoRem :: Divide by zero"},
    {"mod keeps the left sign", "pushi.e -7\npushi.e 3\nmod.i.i\nret.i", "-1", kI32, nullptr},
    {"mod of doubles", "push.d 5.5\npush.d 2\nmod.d.d\nconv.d.v\nret.v", "1.50", kNum, nullptr},
    {"mod by a tiny double", "push.d 1\npush.d 1e-11\nmod.d.d\nret.v", nullptr, 0, "DoMod :: Divide by zero"},
    {"mod by int zero", "pushi.e 1\npushi.e 0\nmod.i.i\nret.v", nullptr, 0, "DoMod :: Divide by zero"},
    {"epsilon equality", "push.d 0.1\npush.d 0.2\nadd.d.d\npush.d 0.3\nset.d.d eq\nconv.b.v\nret.v", "1", kBool,
     nullptr},
    {"string repeated", "push.d 3\npush.s \"ab\"\nconv.s.v\nmul.v.d\nret.v", "ababab", kStr, nullptr},
    {"string repeated zero times", "push.d 0\npush.s \"ab\"\nconv.s.v\nmul.v.d\nret.v", "", kStr, nullptr},
    {"string repeated negative times", "pushi.e -2\npush.s \"ab\"\nconv.s.v\nmul.v.i\nret.v", "", kStr, nullptr},
    {"int division truncates", "pushi.e 7\npushi.e -2\ndiv.i.i\nret.i", "-3", kI32, nullptr},
    {"double division by zero", "push.d 1\npush.d 0\ndiv.d.d\nconv.d.v\nret.v", "inf", kNum, nullptr},
    {"int division by zero", "pushi.e 1\npushi.e 0\ndiv.i.i\nret.i", nullptr, 0, "DoDiv :: Divide by zero"},
    {"shl masks int32 counts", "pushi.e 1\npushi.e 33\nshl.i.i\nret.i", "2", kI32, nullptr},
    {"shl of int64 by 64", "push.l 1\npushi.e 64\nshl.i.l\nret.l", "0", kI64, nullptr},
    {"shr unsigned form", "pushi.e -8\npushi.e 1\nshr.i.i unsigned\nret.i", "2147483644", kI32, nullptr},
    {"int32 addition wraps", "push.i 2147483647\npushi.e 1\nadd.i.i\nret.i", "-2147483648", kI32, nullptr},
    {"int32 and int64 give int64", "pushi.e 2\npush.l 5\nadd.l.i\nret.l", "7", kI64, nullptr},
    {"half equals true", "push.d 0.5\npush.b true\nset.b.d eq\nconv.b.v\nret.v", "1", kBool, nullptr},
    {"undefined equals undefined", "call.i test_undefined 0\ncall.i test_undefined 0\nset.v.v eq\nconv.b.v\nret.v",
     "1", kBool, nullptr},
    {"text order", "push.s \"abc\"\npush.s \"abd\"\nset.s.s lt\nconv.b.v\nret.v", "1", kBool, nullptr},
    {"string and number are not equal", "push.s \"1\"\npush.d 1\nset.d.s eq\nconv.b.v\nret.v", "0", kBool, nullptr},
    {"string and number differ", "push.s \"1\"\npush.d 1\nset.d.s ne\nconv.b.v\nret.v", "1", kBool, nullptr},
    {"float to double truncates", "push.f 2.75\nconv.f.d\nconv.d.v\nret.v", "2", kNum, nullptr},
    {"float to value is exact", "push.f 2.75\nconv.f.v\nret.v", "2.75", kNum, nullptr},
    {"half to bool", "push.d 0.5\nconv.d.b\nconv.b.v\nret.v", "0", kBool, nullptr},
    {"just over half to bool", "push.d 0.51\nconv.d.b\nconv.b.v\nret.v", "1", kBool, nullptr},
    {"undefined to string", "call.i test_undefined 0\nconv.v.s\nconv.s.v\nret.v", "false", kStr, nullptr},
    {"int to string", "pushi.e -12\nconv.i.s\nconv.s.v\nret.v", "-12", kStr, nullptr},
    {"string to int", "push.s \"42abc\"\nconv.s.i\nret.i", "42", kI32, nullptr},
    {"negated bool stays bool", "push.b true\nconv.b.v\nneg.v\nret.v", "1", kBool, nullptr},
    {"not of int", "pushi.e 5\nnot.i\nret.i", "-6", kI32, nullptr},
    {"logical and of bools", "push.b true\npush.b false\nand.b.b\nconv.b.v\nret.v", "0", kBool, nullptr},
    {"or with a double", "push.d 4\npush.b true\nor.b.d\nret.v", "5", kNum, nullptr},
    {"number plus string", "push.d 1\npush.s \"abc\"\nconv.s.v\nadd.v.d\nret.v", nullptr, 0, "DoAdd :: Execution Error"},
    {"number plus string, object mode", "push.d 1\nconv.d.v\npush.s \"abc\"\nconv.s.v\nadd.v.v mode 1\nret.v",
     "1abc", kStr, nullptr},
    {"object-mode remainder", "push.d -7\npush.d 3\nmod.d.d mode 1\nret.v", "-1", kNum, nullptr},
    {"object-mode shift right", "pushi.e -8\npushi.e 1\nshr.i.i mode 1 unsigned\nret.v", "2147483644", kNum, nullptr},
    {"object-mode strict equality", "push.d 1\npush.s \"1\"\nset.s.d 14\nconv.b.v\nret.v", "0", kBool, nullptr},
    {"object-mode loose equality", "push.d 1\npush.s \"1\"\nset.s.d 12\nconv.b.v\nret.v", "1", kBool, nullptr},
    {"object-mode boolean", "push.s \"\"\nconv.s.b mode 1\nconv.b.v\nret.v", "0", kBool, nullptr},
    // Operand errors.
    {"sub of a string", "push.s \"a\"\nconv.s.v\npush.d 1\nsub.d.v\nret.v", nullptr, 0,
     "DoSub :: Execution Engine - Cannot operate on string type"},
    {"static string in sub", "push.d 1\npush.s \"a\"\nsub.s.d\nret.v", nullptr, 0,
     "DoSub :: Execution Engine - Cannot operate on string type"},
    {"div of a string on the right", "push.d 1\npush.s \"a\"\nconv.s.v\ndiv.v.d\nret.v", nullptr, 0,
     "DoDiv :1: Execution Engine - Cannot operate on string type"},
    {"and of a string on the left", "push.s \"a\"\nconv.s.v\npush.d 1\nand.d.v\nret.v", nullptr, 0,
     "DoAnd :2: Execution Engine - Cannot operate on string type"},
    {"neg of a string", "push.s \"a\"\nconv.s.v\nneg.v\nret.v", nullptr, 0,
     "DoNeg :1: Execution Engine - Cannot operate on string type"},
    {"not of a string", "push.s \"a\"\nconv.s.v\nnot.v\nret.v", nullptr, 0,
     "DoNot :: Execution Engine - Cannot operate on string type"},
};

TEST_F(VMTest, OperatorTables) {
  for (const OperatorCase& c : kCases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Load(std::string(".code main\n") + c.body + "\n");
    MakeObject(0, "obj");
    CInstance* self = Instance_Create(0, 0, 0);
    if (c.error != nullptr) {
      EXPECT_EQ(RunError("main", self), c.error);
      continue;
    }
    RValue r = Run("main", self);
    EXPECT_TRUE(ok_);
    EXPECT_EQ(KindOf(&r), c.kind);
    if (c.kind == KIND_BOOL && std::string(c.what) == "negated bool stays bool") {
      EXPECT_EQ(r.real, -1.0);
      FreeValue(&r);
      continue;
    }
    EXPECT_EQ(Text(r), c.text);
  }
}

TEST_F(VMTest, OperandErrorsNameTheSide) {
  struct Case {
    const char* what;
    std::string body;
    const char* error;
  };
  const Case cases[] = {
      {"array on the right", std::string("push.d 1\n") + kArray + "add.v.d\nret.v", "DoAdd :1: illegal array use"},
      {"array on the left", std::string(kArray) + "push.d 1\nadd.d.v\nret.v", "DoAdd :2: illegal array use"},
      {"undefined on the left", std::string(kUndefined) + "push.d 1\nadd.d.v\nret.v", "DoAdd :2: undefined value"},
      {"undefined on the right of mul", std::string("push.d 1\n") + kUndefined + "mul.v.d\nret.v", "undefined value"},
      {"array in mul on the left", std::string(kArray) + "push.d 1\nmul.d.v\nret.v", "Variable is malformed"},
      {"array in shl", std::string("pushi.e 1\n") + kArray + "shl.v.i\nret.v", "DoShl :: illegal array use"},
      {"array in conv", std::string(kArray) + "conv.v.d\nret.v", "DoConv :1: illegal array use"},
      {"array in neg", std::string(kArray) + "neg.v\nret.v", "DoNeg :1: illegal array use"},
      {"array in not", std::string(kArray) + "not.v\nret.v", "DoNot :: illegal array use"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Load(".code main\n" + c.body + "\n");
    MakeObject(0, "obj");
    CInstance* self = Instance_Create(0, 0, 0);
    EXPECT_EQ(RunError("main", self), c.error);
  }
}

TEST_F(VMTest, TheComparisonEpsilonIsTheSharedOne) {
  Load(".code main\npush.d 1\npush.d 1.001\nset.d.d eq\nconv.b.v\nret.v\n");
  const double saved = MathEpsilon();
  SetMathEpsilon(0.01);
  RValue r = Run("main");
  SetMathEpsilon(saved);
  EXPECT_EQ(r.real, 1.0);
  r = Run("main");
  EXPECT_EQ(r.real, 0.0);
}

}  // namespace
}  // namespace kv::vm_test
