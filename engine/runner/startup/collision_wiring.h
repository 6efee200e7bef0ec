// The runner side of collisions: the collision services, the sprites'
// collision geometry and the instance built-in family.
#pragma once

namespace kv {

void Runner_InstallCollision();

}  // namespace kv
