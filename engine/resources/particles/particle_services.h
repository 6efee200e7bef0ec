// What the particle code needs from subsystems above it: the room layers
// (layer era) and the frame timing the built-in effects scale by. Plain
// function pointers; an unset entry answers "no layer" / the defaults
// noted. The runner and the layer code install them.
#pragma once

namespace kv {

struct ParticleServices {
  // --- layers (layer era) ---------------------------------------------------
  // The layer of that id in the room the layer functions work on: its depth
  // and whether that room is the current room. False when there is none.
  bool (*findLayer)(int layerId, int* depth, bool* inCurrentRoom) = nullptr;
  // The id of the layer of that name (letter case ignored) in the room the
  // layer functions work on; -1 when there is none.
  int (*findLayerByName)(const char* name) = nullptr;
  // Adds a new particle-system element showing `system` to that layer of
  // the current room; the element id, -1 when the layer refuses it.
  int (*addElementToLayer)(int layerId, int system) = nullptr;
  // Adds one at that depth of the current room (making a dynamic layer
  // when none has the depth); the element id, -1 on failure.
  int (*addElementAtDepth)(float depth, int system) = nullptr;
  // Removes an element (a dynamic layer it empties goes too).
  void (*removeElement)(int elementId) = nullptr;

  // --- timing ---------------------------------------------------------------
  // Steps per second the game aims at. Unset: the game timer's rate in the
  // layer era, else the current room's speed (30 without a room).
  int (*gameSpeed)() = nullptr;
  // Frames drawn in the last second. Unset: the game speed.
  int (*framesPerSecond)() = nullptr;
};
ParticleServices& Particle_Services();

// True when the archive is of the layer era (systems live on layers).
bool Particle_LayerEra();

}  // namespace kv
