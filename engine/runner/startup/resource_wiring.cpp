#include "engine/runner/startup/resource_wiring.h"

#include "engine/core/constants.h"
#include "engine/runner/archive/builtin_families.h"
#include "engine/runner/resources/resource_builtins.h"

namespace kv {

void Runner_InstallResources() {
  Constant_SetResourceResolver(Resource_FindIndex);
  BuiltinFamilies_Add("Resources", InitResourceFunctions);
}

}  // namespace kv
