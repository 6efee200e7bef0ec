// The runner side of sprites and backgrounds.
#include "engine/runner/startup/sprite_wiring.h"

#include "engine/resources/skeleton/skeleton_builtins.h"
#include "engine/resources/skeleton/skeleton_services.h"
#include "engine/resources/sprites/sprite_builtins.h"
#include "engine/resources/vector/vector_builtins.h"
#include "engine/runner/archive/builtin_families.h"
#include "engine/runner/archive/loader_state.h"

namespace kv {
namespace {

// Which forms and which names depend on the archive's general header: its
// tag (GEN8, or the older GEN7 and GENL) and its major version.
void SpriteFamily() { InitSpriteFunctions(Loader().formatGeneration >= 800, Loader_Header().major >= 2); }

}  // namespace

void Runner_InstallSprites() {
  BuiltinFamilies_Add("Sprite", SpriteFamily);
  BuiltinFamilies_Add("Background", InitBackgroundFunctions);
  Skeleton_InstallServices();
}

void Runner_InstallSkeletons() { BuiltinFamilies_Add("Skeleton", InitSkeletonFunctions); }

void Runner_InstallVectorShapes() { BuiltinFamilies_Add("VectorShape", InitVectorShapeFunctions); }

}  // namespace kv
