// The runner side of particles.
#include "engine/runner/startup/particle_wiring.h"

#include "engine/resources/particles/particle_builtins.h"
#include "engine/resources/particles/particle_draw.h"
#include "engine/resources/particles/particle_effects.h"
#include "engine/resources/particles/particle_services.h"
#include "engine/resources/particles/particle_system.h"
#include "engine/resources/particles/particle_update.h"
#include "engine/runner/archive/builtin_families.h"
#include "engine/runner/loop/loop_services.h"
#include "engine/runner/loop/main_loop.h"
#include "engine/runner/startup/startup_services.h"

namespace kv {
namespace {

// Each game start: no types or systems are left from the previous game;
// the shape textures are made when they are missing.
void GameStart() {
  Particle_ResetAll();
  if (Particle_ShapeTexture(0) == nullptr) Particle_CreateShapeTextures();
}

// Effects never outlive their room.
void RoomEffectsReset() { Effect_Clear(); }

// The end of the run frees particles and shape textures before the
// graphics device goes.
void (*g_freeGraphics)() = nullptr;
void FreeGraphics() {
  Particle_Shutdown();
  if (g_freeGraphics != nullptr) g_freeGraphics();
}

int GameSpeed() { return Loop_GameSpeed(); }
int FramesDrawn() { return Loop().shownFps; }

}  // namespace

void Runner_InstallParticles() {
  BuiltinFamilies_Add("Particle", InitParticleFunctions);
  LoopServices& l = Loop_Services();
  l.particlesUpdate = ParticleSystem_UpdateAll;
  l.particleEffectsReset = RoomEffectsReset;
  l.particlesGameStart = GameStart;
  l.particlesRoomStart = ParticleSystem_RoomStart;
  l.particlesRoomEnd = ParticleSystem_RoomEnd;
  StartupServices& s = Startup_Services();
  s.particleTextures = Particle_CreateShapeTextures;
  if (s.freeGraphics != FreeGraphics) {
    g_freeGraphics = s.freeGraphics;
    s.freeGraphics = FreeGraphics;
  }
  ParticleServices& p = Particle_Services();
  p.gameSpeed = GameSpeed;
  p.framesPerSecond = FramesDrawn;
}

}  // namespace kv
