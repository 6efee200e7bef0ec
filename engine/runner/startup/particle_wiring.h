// The runner side of particles: the built-in family, the per-step update,
// the game, room and shutdown hooks, and the timing the built-in effects
// scale by.
#pragma once

namespace kv {

// Install after the graphics services: the particle shutdown runs before
// theirs.
void Runner_InstallParticles();

}  // namespace kv
