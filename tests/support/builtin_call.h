// Calling a registered built-in by name from a test, the one way the tests
// share. The arguments may be RValues or owning wrappers that keep their
// value in a member `v`; they are borrowed (the callee must not release
// them), except by CallBuiltinTaking.
//
//   RValue r = test_support::CallBuiltinNamed("ds_list_size", std::vector<RValue>{...});
//   double n = test_support::RealResult(test_support::CallBuiltinNamed("ds_list_size", args), "ds_list_size");
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "engine/core/builtin_function.h"
#include "engine/core/real_array.h"
#include "engine/core/value.h"

namespace kv::test_support {

// The value an argument stands for.
inline RValue* ArgumentValue(const RValue& value) { return const_cast<RValue*>(&value); }
inline RValue* ArgumentValue(const RValue* value) { return const_cast<RValue*>(value); }
template <class Owner>
RValue* ArgumentValue(const Owner& owner) {
  return const_cast<RValue*>(&owner.v);
}

template <class Args>
std::vector<RValue*> ArgumentPointers(const Args& args) {
  std::vector<RValue*> pointers;
  for (const auto& a : args) pointers.push_back(ArgumentValue(a));
  pointers.push_back(nullptr);  // never read: the dispatcher pads with undefined
  return pointers;
}

// The function id of `name`; a name missing from the table fails the test
// and gives -1.
inline int BuiltinIdOf(const char* name) {
  const int id = Builtin_FindIndex(name);
  EXPECT_GE(id, 0) << name << " is not a registered built-in";
  return id;
}

// Calls built-in `id` as compiled code does, through the id it bound
// (CallBuiltinByIndex: the result is released and reset first, the call runs
// in its call scope; an id that is no built-in raises a run-time error).
// `result` must hold a valid value.
template <class Args>
void CallBuiltinIdInto(RValue* result, int id, const Args& args, CInstance* self = nullptr,
                       CInstance* other = nullptr) {
  std::vector<RValue*> pointers = ArgumentPointers(args);
  CallBuiltinByIndex(self, other, result, static_cast<int>(pointers.size()) - 1, id, pointers.data());
}

// The same by name. A missing name leaves the result undefined.
template <class Args>
void CallBuiltinInto(RValue* result, const char* name, const Args& args, CInstance* self = nullptr,
                     CInstance* other = nullptr) {
  const int id = BuiltinIdOf(name);
  if (id < 0) {
    FreeValue(result);
    MakeUndefined(result);
    return;
  }
  CallBuiltinIdInto(result, id, args, self, other);
}

// The same, giving the result (owned by the caller).
template <class Args>
RValue CallBuiltinNamed(const char* name, const Args& args, CInstance* self = nullptr, CInstance* other = nullptr) {
  RValue result;
  MakeUndefined(&result);
  CallBuiltinInto(&result, name, args, self, other);
  return result;
}
inline RValue CallBuiltinNamed(const char* name, CInstance* self = nullptr, CInstance* other = nullptr) {
  return CallBuiltinNamed(name, std::span<RValue>(), self, other);
}

// The same with arguments the call takes over: they are released after it.
inline RValue CallBuiltinTaking(const char* name, std::vector<RValue> args, CInstance* self = nullptr,
                                CInstance* other = nullptr) {
  RValue result = CallBuiltinNamed(name, args, self, other);
  for (RValue& a : args) FreeValue(&a);
  return result;
}

// Calls the routine of `name` directly, without the dispatcher: `result`
// is left as the caller prepared it, so a test sees what the routine does
// not set. The arguments (borrowed) are followed by the undefined slots a
// routine may read past them.
inline void CallRoutineNamed(RValue& result, const char* name, std::vector<RValue> args, CInstance* self = nullptr,
                             CInstance* other = nullptr) {
  BuiltinFunction* entry = Builtin_Entry(BuiltinIdOf(name));
  ASSERT_NE(entry, nullptr) << name;
  ASSERT_NE(entry->routine, nullptr) << name;
  const int argc = static_cast<int>(args.size());
  args.resize(args.size() + kBuiltinSpareArgs);
  for (size_t i = static_cast<size_t>(argc); i < args.size(); ++i) MakeUndefined(&args[i]);
  BuiltinCallScope scope(entry);
  entry->routine(result, self, other, argc, args.data());
}

// One argument written in a test: a number, a text, an array of numbers, or
// a value it takes over. It releases its value when it goes.
struct Arg {
  RValue v;
  Arg(double d) { MakeReal(&v, d); }         // NOLINT: plain values read naturally in calls
  Arg(int i) { MakeReal(&v, i); }            // NOLINT
  Arg(const char* text) { MakeString(&v, text); }  // NOLINT
  Arg(const std::string& text) { MakeString(&v, text.c_str()); }  // NOLINT
  Arg(const std::vector<double>& reals) {  // NOLINT
    MakeUndefined(&v);
    Array_MakeFromReals(v, reals.data(), static_cast<int>(reals.size()));
  }
  Arg(RValue taken) : v(taken) {}  // NOLINT
  Arg(const Arg& o) { CopyValue(&v, &o.v); }
  Arg& operator=(const Arg& o) {
    AssignValue(&v, &o.v);
    return *this;
  }
  ~Arg() { FreeValue(&v); }
};

// Calls built-in `name` with arguments written in place:
//   CallBuiltin("ds_list_add", {list, 3, "text"})
inline RValue CallBuiltin(const char* name, std::initializer_list<Arg> args = {}, CInstance* self = nullptr,
                          CInstance* other = nullptr) {
  return CallBuiltinNamed(name, args, self, other);
}
// The number a call gives; another kind fails the test and gives NaN.
inline double CallReal(const char* name, std::initializer_list<Arg> args = {}, CInstance* self = nullptr,
                       CInstance* other = nullptr);
// The text a call gives; another kind fails the test and gives "<not a string>".
inline std::string CallText(const char* name, std::initializer_list<Arg> args = {}, CInstance* self = nullptr,
                            CInstance* other = nullptr);

// Number arguments.
inline std::vector<RValue> NumberArgs(const std::vector<double>& numbers) {
  std::vector<RValue> values(numbers.size());
  for (size_t i = 0; i < numbers.size(); ++i) MakeReal(&values[i], numbers[i]);
  return values;
}
inline std::vector<RValue> NumberArgs(std::initializer_list<double> numbers) {
  return NumberArgs(std::vector<double>(numbers));
}

// A result's number, released; NaN for any other kind (a routine that set
// no result).
inline double NumberOrNaN(RValue result) {
  const double real = KindOf(&result) == KIND_NUMBER ? result.real : std::nan("");
  FreeValue(&result);
  return real;
}

// A result's number, released; another kind fails the test and gives NaN.
inline double RealResult(RValue result, const char* name) {
  EXPECT_EQ(KindOf(&result), static_cast<uint32_t>(KIND_NUMBER)) << name;
  const double real = KindOf(&result) == KIND_NUMBER ? result.real : std::nan("");
  FreeValue(&result);
  return real;
}

// A result's text, released ("" for a string without text); another kind
// gives "<not a string>".
inline std::string TextResult(RValue result) {
  std::string out = "<not a string>";
  if (KindOf(&result) == KIND_STRING) {
    const char* text = StringValueText(&result);
    out = text != nullptr ? text : "";
  }
  FreeValue(&result);
  return out;
}

inline double CallReal(const char* name, std::initializer_list<Arg> args, CInstance* self, CInstance* other) {
  return RealResult(CallBuiltin(name, args, self, other), name);
}
inline std::string CallText(const char* name, std::initializer_list<Arg> args, CInstance* self, CInstance* other) {
  RValue result = CallBuiltin(name, args, self, other);
  EXPECT_EQ(KindOf(&result), static_cast<uint32_t>(KIND_STRING)) << name;
  return TextResult(result);
}

}  // namespace kv::test_support
