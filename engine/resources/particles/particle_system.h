// Particle systems: containers of live particles and emitters, drawn as one
// element (on a room layer in the layer era, else interleaved by depth with
// the instances). Systems live in one table of slots with the same slot
// rule as types. Every operation ignores a number outside the table or an
// empty slot (queries answer false, 0 or -1). Main thread only.
#pragma once
#include <cstdint>
#include <vector>

namespace kv {

// One live particle. Positions are relative to the system's position;
// angles in degrees; colour 0xBBGGRR.
struct CParticle {
  bool alive = false;
  int32_t type = 0;
  int32_t age = 0;
  int32_t lifetime = 0;
  float x = 0, y = 0;
  float xPrevious = 0, yPrevious = 0;
  float speed = 0, direction = 0, angle = 0;
  uint32_t colour = 0;
  float alpha = 0;
  float size = 0;
  int32_t imageOffset = 0;  // added to the sprite image index
  int32_t wiggleSeed = 0;   // 0..99999, shifts the wiggle phases
};

// An emitter: a region over which particles are burst or streamed.
struct CParticleEmitter {
  bool exists = false;
  int32_t streamNumber = 0;  // per step; 0 none; -n one with chance 1 in n
  float xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  int32_t distribution = 0;  // ps_distr_: 0 linear, 1 gaussian, 2 inverse gaussian
  int32_t shape = 0;         // ps_shape_: 0 rectangle, 1 ellipse, 2 diamond, 3 line
  int32_t streamType = 0;
};

struct CParticleSystem {
  // Slots 0..count-1 hold the live particles, oldest first; the vector's
  // size is the capacity (spare records past the count are reused).
  std::vector<CParticle> particles;
  int32_t count = 0;
  std::vector<CParticleEmitter> emitters;  // size: emitter slots and count
  bool oldToNew = true;                    // draw order: oldest first
  float depth = 0;
  float x = 0, y = 0;                      // added to every particle when drawn
  bool autoUpdate = true, autoDraw = true;
  int32_t elementId = -1;                  // layer era: its element on a room layer
  int32_t layerId = -1;                    // layer era: the layer it was put on
  bool endsWithRoom = false;
  uint64_t serial = 0;                     // unique per record ever made
  int32_t EmitterCount() const { return static_cast<int32_t>(emitters.size()); }
};

// Particles one system may hold; creations past it are dropped, which also
// bounds types that spawn each other without end.
constexpr int32_t kMaxParticlesPerSystem = 1 << 20;

// Layer era: -1 puts the system at depth 0 of the current room, a layer id
// on that layer (-1 when the layer is missing or refuses it). A system made
// with persistent false is destroyed when the room ends.
int ParticleSystem_Create(int layerId, bool persistent);
void ParticleSystem_Destroy(int system);
void ParticleSystem_DestroyAll();
bool ParticleSystem_Exists(int system);
CParticleSystem* ParticleSystem_Get(int system);
int ParticleSystem_TableSize();
// Frees particles and emitters and restores the settings; in the layer era
// takes the system off its layer.
void ParticleSystem_Clear(int system);
void ParticleSystem_ClearParticles(int system);
int ParticleSystem_Count(int system);  // live particles, 0 for a missing system

void ParticleSystem_DrawOrder(int system, bool oldToNew);
void ParticleSystem_Depth(int system, float depth);
void ParticleSystem_Position(int system, float x, float y);
void ParticleSystem_AutoUpdate(int system, bool on);
void ParticleSystem_AutoDraw(int system, bool on);
int ParticleSystem_GetLayer(int system);
void ParticleSystem_SetLayer(int system, int layerId);

// Appends `number` particles of a type at (x, y) (messages on the debug
// console for a missing system or type). The colour form then gives each
// new particle the colour with red and blue exchanged.
void ParticleSystem_CreateParticles(int system, float x, float y, int type, int number);
void ParticleSystem_CreateParticlesColour(int system, float x, float y, int type, uint32_t colour, int number);
// The colour of a particle: the first colour at creation (or with a lifetime
// of 0 or less), the blend over the life afterwards.
void Particle_UpdateColour(CParticle* particle);

// Lifecycle (the runner): game start, room start and end (layer era), end
// of the run.
void Particle_ResetAll();
void ParticleSystem_RoomStart();
void ParticleSystem_RoomEnd();
void Particle_Shutdown();

}  // namespace kv
