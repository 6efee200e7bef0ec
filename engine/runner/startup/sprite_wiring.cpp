// The runner side of sprites and backgrounds.
#include "engine/runner/startup/sprite_wiring.h"

#include "engine/resources/skeleton/skeleton_builtins.h"
#include "engine/resources/skeleton/skeleton_services.h"
#include "engine/resources/sprites/sprite_builtins.h"
#include "engine/resources/vector/vector_builtins.h"
#include "engine/resources/sprite_registry.h"
#include "engine/runner/archive/builtin_families.h"
#include "engine/runner/archive/loader_state.h"
#include "engine/world/world_state.h"

namespace kv {
namespace {

// Which forms and which names depend on the archive's general header: its
// tag (GEN8, or the older GEN7 and GENL) and its major version.
void SpriteFamily() { InitSpriteFunctions(Loader().formatGeneration >= 800, Loader_Header().major >= 2); }

// Layer era: the animation speed of the instances showing the sprite.
bool SpritePlaybackSpeed(int sprite, int* speedType, float* speed) {
  const CSprite* s = Sprite_Get(sprite);
  if (s == nullptr) return false;
  *speedType = static_cast<int>(s->playbackSpeedType);
  *speed = s->playbackSpeed;
  return true;
}

}  // namespace

void Runner_InstallSprites() {
  World_InstanceServices().spritePlaybackSpeed = SpritePlaybackSpeed;
  BuiltinFamilies_Add("Sprite", SpriteFamily);
  BuiltinFamilies_Add("Background", InitBackgroundFunctions);
  Skeleton_InstallServices();
}

void Runner_InstallSkeletons() { BuiltinFamilies_Add("Skeleton", InitSkeletonFunctions); }

void Runner_InstallVectorShapes() { BuiltinFamilies_Add("VectorShape", InitVectorShapeFunctions); }

}  // namespace kv
