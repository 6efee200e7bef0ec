// The list of built-in function families and their one-time registration.
#include "engine/runner/archive/builtin_families.h"

#include <string>
#include <vector>

#include "engine/core/console.h"

namespace kv {

namespace {
struct Family {
  std::string name;
  BuiltinFamilyInit init;
};
struct FamilyState {
  std::vector<Family> families;
  bool ran = false;
};
FamilyState& S() {
  static FamilyState state;
  return state;
}
}  // namespace

void BuiltinFamilies_Add(const char* name, BuiltinFamilyInit init) {
  if (init == nullptr) return;
  for (const Family& f : S().families) {
    if (f.init == init) return;
  }
  S().families.push_back({name != nullptr ? name : "", init});
}

int BuiltinFamilies_Count() { return static_cast<int>(S().families.size()); }

void BuiltinFamilies_Clear() {
  S().families.clear();
  S().ran = false;
}

void InitFunctionFamilies() {
  FamilyState& s = S();
  if (s.ran) return;
  s.ran = true;
  for (const Family& f : s.families) {
    StartupConsole().Output("%s..", f.name.c_str());
    f.init();
  }
  StartupConsole().Output("Fini\n");
}

bool BuiltinFamilies_Ran() { return S().ran; }
void BuiltinFamilies_ResetRan() { S().ran = false; }

}  // namespace kv
