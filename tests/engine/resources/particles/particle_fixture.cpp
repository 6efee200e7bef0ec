#include "tests/engine/resources/particles/particle_fixture.h"

#include <cmath>

namespace kv::test {

double CallBuiltin(const char* name, std::initializer_list<Arg> args) {
  std::vector<RValue> values(args.size() + 1);
  std::vector<RValue*> pointers;
  size_t i = 0;
  for (const Arg& a : args) {
    if (a.isText) MakeString(&values[i], a.text);
    else MakeReal(&values[i], a.real);
    pointers.push_back(&values[i++]);
  }
  pointers.push_back(&values[i]);
  const int id = Builtin_FindIndex(name);
  EXPECT_GE(id, 0) << name;
  RValue result{};
  CallBuiltinByIndex(nullptr, nullptr, &result, static_cast<int>(args.size()), id, pointers.data());
  for (RValue& v : values) FreeValue(&v);
  return KindOf(&result) == KIND_NUMBER ? result.real : std::nan("");
}

}  // namespace kv::test
