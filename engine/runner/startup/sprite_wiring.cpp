// The runner side of sprites and backgrounds.
#include "engine/runner/startup/sprite_wiring.h"

#include "engine/resources/skeleton/skeleton_builtins.h"
#include "engine/resources/skeleton/skeleton_services.h"
#include "engine/resources/sprites/sprite_builtins.h"
#include "engine/resources/vector/vector_builtins.h"
#include "engine/runner/archive/builtin_families.h"

namespace kv {

void Runner_InstallSprites() {
  BuiltinFamilies_Add("Sprite", InitSpriteFunctions);
  BuiltinFamilies_Add("Background", InitBackgroundFunctions);
  Skeleton_InstallServices();
}

void Runner_InstallSkeletons() { BuiltinFamilies_Add("Skeleton", InitSkeletonFunctions); }

void Runner_InstallVectorShapes() { BuiltinFamilies_Add("VectorShape", InitVectorShapeFunctions); }

}  // namespace kv
