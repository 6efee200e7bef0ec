// Calling a registered built-in by name with number or text arguments.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "engine/core/builtin_function.h"
#include "engine/core/value.h"

namespace kv::testing {

using BuiltinArg = std::variant<double, std::string>;

// The result, owned by the caller.
inline RValue CallBuiltin(const char* name, const std::vector<BuiltinArg>& args = {}) {
  const int id = Builtin_FindIndex(name);
  EXPECT_GE(id, 0) << name;
  std::vector<RValue> values(args.size());
  std::vector<RValue*> pointers;
  for (size_t i = 0; i < args.size(); ++i) {
    if (const double* d = std::get_if<double>(&args[i])) {
      MakeReal(&values[i], *d);
    } else {
      MakeString(&values[i], std::get<std::string>(args[i]).c_str());
    }
    pointers.push_back(&values[i]);
  }
  pointers.push_back(nullptr);
  RValue result;
  MakeUndefined(&result);
  CallBuiltinByIndex(nullptr, nullptr, &result, static_cast<int>(args.size()), id, pointers.data());
  for (RValue& v : values) FreeValue(&v);
  return result;
}

inline double CallReal(const char* name, const std::vector<BuiltinArg>& args = {}) {
  RValue r = CallBuiltin(name, args);
  EXPECT_EQ(KindOf(&r), KIND_NUMBER) << name;
  const double v = r.real;
  FreeValue(&r);
  return v;
}

inline std::string CallText(const char* name, const std::vector<BuiltinArg>& args = {}) {
  RValue r = CallBuiltin(name, args);
  std::string text = KindOf(&r) == KIND_STRING && StringValueText(&r) ? StringValueText(&r) : "<not a string>";
  FreeValue(&r);
  return text;
}

}  // namespace kv::testing
