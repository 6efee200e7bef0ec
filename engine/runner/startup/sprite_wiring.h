// The runner side of sprites and backgrounds: their built-in families.
#pragma once

namespace kv {

void Runner_InstallSprites();
// The skeleton and the vector-shape built-ins; each added after every older
// family so that no existing function id moves.
void Runner_InstallSkeletons();
void Runner_InstallVectorShapes();

}  // namespace kv
