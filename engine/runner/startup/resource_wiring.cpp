#include "engine/runner/startup/resource_wiring.h"

#include "engine/core/constants.h"
#include "engine/resources/background_registry.h"
#include "engine/runner/archive/builtin_families.h"
#include "engine/runner/resources/resource_builtins.h"
#include "engine/world/world_state.h"

namespace kv {

void Runner_InstallResources() {
  Constant_SetResourceResolver(Resource_FindIndex);
  World_RoomServices().backgroundExists = Background_Exists;
  BuiltinFamilies_Add("Resources", InitResourceFunctions);
}

}  // namespace kv
