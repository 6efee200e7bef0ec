// The runner side of physics: the assertion reports start with an empty
// context and rooms' worlds count frames with the game speed timer in the
// layer era.
#pragma once

namespace kv {

void Runner_InstallPhysics();

}  // namespace kv
