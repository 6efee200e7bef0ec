// The runner side of sprites and backgrounds.
#include "engine/runner/startup/sprite_wiring.h"

#include "engine/resources/sprites/sprite_builtins.h"
#include "engine/runner/archive/builtin_families.h"

namespace kv {

void Runner_InstallSprites() {
  BuiltinFamilies_Add("Sprite", InitSpriteFunctions);
  BuiltinFamilies_Add("Background", InitBackgroundFunctions);
}

}  // namespace kv
