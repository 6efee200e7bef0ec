// The runner side of physics: the assertion reports start with an empty
// context, rooms' worlds count frames with the game speed timer in the
// layer era, physics draws through the graphics, and the physics family is
// entered (after every older family: it came last).
#pragma once

namespace kv {

void Runner_InstallPhysics();

}  // namespace kv
