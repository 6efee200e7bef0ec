// Calls a registered built-in by name with numbers for arguments, as
// compiled code would: for the world's built-in tests.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "engine/core/builtin_function.h"
#include "engine/core/value.h"

namespace kv {

class CInstance;

inline RValue CallBuiltinWithNumbers(CInstance* self, CInstance* other, const char* name,
                                     std::initializer_list<double> numbers = {}) {
  const int id = Builtin_FindIndex(name);
  EXPECT_GE(id, 0) << name;
  std::vector<RValue> args(numbers.size());
  std::vector<RValue*> pointers;
  size_t k = 0;
  for (double n : numbers) {
    MakeReal(&args[k], n);
    pointers.push_back(&args[k++]);
  }
  RValue result;
  MakeUndefined(&result);
  CallBuiltinByIndex(self, other, &result, static_cast<int>(args.size()), id, pointers.data());
  return result;
}

}  // namespace kv
