// The built-in effects: twelve ready-made particle effects drawn by two
// systems of the engine's own (one behind everything, one in front) with a
// fixed set of particle types each effect sets up before it makes its
// particles. Speeds, increments and lives are scaled so an effect lasts as
// long in seconds above 30 steps per second as at 30.
#pragma once
#include <cstdint>

namespace kv {

// The ef_ constants.
enum EffectKind : int {
  kEffectExplosion = 0,
  kEffectRing = 1,
  kEffectEllipse = 2,
  kEffectFirework = 3,
  kEffectSmoke = 4,
  kEffectSmokeUp = 5,
  kEffectStar = 6,
  kEffectSpark = 7,
  kEffectFlare = 8,
  kEffectCloud = 9,
  kEffectRain = 10,
  kEffectSnow = 11,
};

// Size 0 small, 2 large, anything else medium; colour 0xBBGGRR. Rain and
// snow cover the current room and ignore the position. A kind outside
// 0..11 only prepares the systems and types.
void Effect_Create(bool below, int kind, float x, float y, int size, uint32_t colour);
// Makes either effect system that does not exist (again) and the types when
// they are not made (again after every ParticleType_DestroyAll).
void Effect_Prepare();
// Removes every effect particle; the systems stay (also at each room start).
void Effect_Clear();
// Forgets the effect systems and types (engine reset, after the particle
// systems and types are destroyed).
void Effect_ResetState();
// s: 30 / game speed when the game keeps its speed (speed / frames drawn
// below 1.2), 30 / frames drawn when it falls behind, 1 at 30 steps per
// second or less.
float Effect_TimeScale();
// The system index of the below or above system, -1 before first use.
int Effect_System(bool below);

}  // namespace kv
