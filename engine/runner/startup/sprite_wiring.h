// The runner side of sprites and backgrounds: their built-in families.
#pragma once

namespace kv {

void Runner_InstallSprites();
// The skeleton and vector-shape built-ins; added after every older family
// so that no existing function id moves.
void Runner_InstallSkeletons();

}  // namespace kv
