#include "engine/resources/particles/particle_effects.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/resources/particles/particle_services.h"
#include "engine/resources/particles/particle_system.h"
#include "engine/resources/particles/particle_types.h"
#include "engine/world/room_record.h"
#include "engine/world/world_state.h"

namespace kv {
namespace {

struct EffectSystem {
  int index = -1;
  uint64_t serial = 0;  // the record it was made as: a slot reused by a script system is not ours
};

struct EffectTypes {
  int explosion[6] = {};  // first and second type per size
  int ring[3] = {}, ellipse[3] = {}, firework[3] = {}, smoke[3] = {}, smokeUp[3] = {};
  int star[3] = {}, spark[3] = {}, flare[3] = {}, cloud[3] = {};
  int rain = 0, snow = 0;
};

struct EffectState {
  EffectSystem below, above;
  bool typesMade = false;
  uint64_t typesGeneration = 0;
  EffectTypes types;
};
EffectState& State() {
  static EffectState state;
  return state;
}

bool Alive(const EffectSystem& e) {
  const CParticleSystem* s = ParticleSystem_Get(e.index);
  return s != nullptr && s->serial == e.serial;
}

void MakeSystem(EffectSystem* e, float depth) {
  e->index = ParticleSystem_Create(-1, true);
  const CParticleSystem* s = ParticleSystem_Get(e->index);
  e->serial = s != nullptr ? s->serial : 0;
  ParticleSystem_Depth(e->index, depth);
}

void CreateTypes() {
  EffectTypes& t = State().types;
  for (int& i : t.explosion) i = ParticleType_Create();
  for (int* group : {t.ring, t.ellipse, t.firework, t.smoke, t.smokeUp, t.star, t.spark, t.flare, t.cloud})
    for (int k = 0; k < 3; ++k) group[k] = ParticleType_Create();
  t.rain = ParticleType_Create();
  t.snow = ParticleType_Create();
  State().typesMade = true;
  State().typesGeneration = ParticleType_Generation();
}

int DefaultGameSpeed() {
  if (Particle_LayerEra() && World_InstanceServices().framesPerSecond != nullptr)
    return static_cast<int>(World_InstanceServices().framesPerSecond());
  const CRoom* room = World_CurrentRoom();
  return room != nullptr ? static_cast<int>(room->speed) : 30;
}

// Everything one builder needs.
struct Effect {
  int system;
  float x, y;
  int size;  // 0 small, 1 medium, 2 large
  uint32_t colour;
  float s;   // time scale
  // A life of n steps at 30 steps per second, in steps now (ties to even).
  int L(double n) const { return static_cast<int>(std::nearbyint(n / s)); }
  void Emit(int type, int number) const { ParticleSystem_CreateParticlesColour(system, x, y, type, colour, number); }
};

void Explosion(const Effect& e) {
  struct Row {
    float size, sizeIncrement, speed, speedIncrement;
    int lifeMin, lifeMax;
    float size2, sizeIncrement2;
    int life2;
  };
  static const Row kRows[3] = {{0.1f, 0.05f, 2, -0.1f, 10, 15, 0.1f, 0.1f, 15},
                               {0.3f, 0.1f, 4, -0.18f, 12, 17, 0.3f, 0.2f, 17},
                               {0.4f, 0.2f, 7, -0.2f, 15, 20, 0.4f, 0.4f, 20}};
  const Row& r = kRows[e.size];
  const int first = State().types.explosion[2 * e.size], second = State().types.explosion[2 * e.size + 1];
  ParticleType_Shape(first, kShapeExplosion);
  ParticleType_Size(first, r.size, r.size, r.sizeIncrement * e.s, 0);
  ParticleType_Speed(first, r.speed * e.s, r.speed * e.s, r.speedIncrement * e.s, 0);
  ParticleType_Direction(first, 0, 360, 0, 0);
  ParticleType_Orientation(first, 0, 360, 0, 0, false);
  ParticleType_Alpha2(first, 0.6f, 0);
  ParticleType_Life(first, e.L(r.lifeMin), e.L(r.lifeMax));
  e.Emit(first, 20);
  ParticleType_Shape(second, kShapeExplosion);
  ParticleType_Size(second, r.size2, r.size2, r.sizeIncrement2 * e.s, 0);
  ParticleType_Orientation(second, 0, 360, 0, 0, false);
  ParticleType_Alpha2(second, 0.8f, 0);
  ParticleType_Life(second, e.L(r.life2), e.L(r.life2));
  ParticleSystem_CreateParticlesColour(e.system, e.x, e.y, second, 0, 1);
}

void RingOrEllipse(const Effect& e, bool ellipse) {
  static const float kRingIncrement[3] = {0.15f, 0.25f, 0.4f}, kEllipseIncrement[3] = {0.2f, 0.35f, 0.6f};
  static const int kLife[3][2] = {{10, 12}, {13, 15}, {18, 20}};
  const int type = ellipse ? State().types.ellipse[e.size] : State().types.ring[e.size];
  ParticleType_Shape(type, kShapeRing);
  ParticleType_Size(type, 0, 0, (ellipse ? kEllipseIncrement : kRingIncrement)[e.size] * e.s, 0);
  if (ellipse) ParticleType_Scale(type, 1, 0.5f);
  ParticleType_Alpha2(type, 1, 0);
  ParticleType_Life(type, e.L(kLife[e.size][0]), e.L(kLife[e.size][1]));
  e.Emit(type, 1);
}

void Firework(const Effect& e) {
  static const float kSpeedMax[3] = {3, 6, 8}, kGravity[3] = {0.1f, 0.15f, 0.17f};
  static const int kLife[3][2] = {{15, 25}, {20, 30}, {30, 40}}, kNumber[3] = {75, 150, 250};
  const int type = State().types.firework[1];
  ParticleType_Shape(type, kShapeFlare);
  ParticleType_Size(type, 0.1f, 0.2f, 0, 0);
  ParticleType_Speed(type, 0.5f * e.s, kSpeedMax[e.size] * e.s, 0, 0);
  ParticleType_Direction(type, 0, 360, 0, 0);
  ParticleType_Alpha2(type, 1, 0.4f);
  ParticleType_Life(type, e.L(kLife[e.size][0]), e.L(kLife[e.size][1]));
  ParticleType_Gravity(type, kGravity[e.size] * e.s, 270);
  e.Emit(type, kNumber[e.size]);
}

void Smoke(const Effect& e, bool up) {
  static const float kSize[3][2] = {{0.2f, 0.4f}, {0.4f, 0.7f}, {0.4f, 1}}, kSpeed[3][2] = {{3, 4}, {5, 6}, {6, 7}};
  static const int kLife[3] = {25, 30, 50}, kNumber[3] = {6, 11, 16}, kSpread[3] = {5, 15, 30};
  const int type = up ? State().types.smokeUp[e.size] : State().types.smoke[e.size];
  ParticleType_Shape(type, kShapeExplosion);
  ParticleType_Size(type, kSize[e.size][0], kSize[e.size][1], -0.01f * e.s, 0);
  ParticleType_Alpha2(type, 0.4f, 0);
  ParticleType_Life(type, e.L(kLife[e.size]), e.L(kLife[e.size]));
  if (up) {
    ParticleType_Speed(type, kSpeed[e.size][0] * e.s, kSpeed[e.size][1] * e.s, 0, 0);
    ParticleType_Direction(type, 90, 90, 0, 0);
  }
  const int k = kSpread[e.size];
  for (int i = 0; i < kNumber[e.size]; ++i) {
    const int dy = RandomInt(2 * k);
    const int dx = RandomInt(2 * k);
    ParticleSystem_CreateParticlesColour(e.system, e.x - k + dx, e.y - k + dy, type, e.colour, 1);
  }
}

void Sparkle(const Effect& e, int kind) {
  static const float kIncrement[3] = {-0.02f, -0.03f, -0.04f}, kSize[3] = {0.4f, 0.75f, 1.2f};
  static const int kLife[3] = {20, 25, 30};
  const EffectTypes& t = State().types;
  const int type = kind == kEffectStar ? t.star[e.size] : kind == kEffectSpark ? t.spark[e.size] : t.flare[e.size];
  const int shape = kind == kEffectStar ? kShapeStar : kind == kEffectSpark ? kShapeSpark : kShapeFlare;
  // The small star's maximum lies below its minimum: every one is 0.4.
  const float max = kind == kEffectStar && e.size == 0 ? 0.3f : kSize[e.size];
  ParticleType_Shape(type, shape);
  ParticleType_Size(type, kSize[e.size], max, kIncrement[e.size] * e.s, 0);
  ParticleType_Orientation(type, 0, 360, 0, 0, false);
  ParticleType_Life(type, e.L(kLife[e.size]), e.L(kLife[e.size]));
  e.Emit(type, 1);
}

void Cloud(const Effect& e) {
  static const float kSize[3] = {2, 4, 8};
  const int type = State().types.cloud[e.size];
  ParticleType_Shape(type, kShapeExplosion);
  ParticleType_Size(type, kSize[e.size], kSize[e.size], 0, 0);
  ParticleType_Scale(type, 1, 0.5f);
  ParticleType_Alpha3(type, 0, 0.3f, 0);
  ParticleType_Life(type, e.L(100), e.L(100));
  e.Emit(type, 1);
}

void Weather(const Effect& e, bool snow) {
  const CRoom* room = World_CurrentRoom();
  const double width = room != nullptr ? room->width : 0, height = room != nullptr ? room->height : 0;
  const int type = snow ? State().types.snow : State().types.rain;
  int number;
  double xShift;
  if (snow) {
    static const int kNumber[3] = {1, 3, 7};
    ParticleType_Shape(type, kShapeSnow);
    ParticleType_Size(type, 0.1f, 0.25f, 0, 0);
    ParticleType_Alpha1(type, 0.6f);
    ParticleType_Orientation(type, 0, 360, 0, 0, false);
    ParticleType_Speed(type, 2.5f * e.s, 3 * e.s, 0, 0);
    ParticleType_Direction(type, 240, 300, 0, 20);
    const int life = e.L(height * 0.5);
    ParticleType_Life(type, life, life);
    number = kNumber[e.size];
    xShift = -60;
  } else {
    static const int kNumber[3] = {2, 5, 9};
    ParticleType_Shape(type, kShapeLine);
    ParticleType_Size(type, 0.2f, 0.3f, 0, 0);
    ParticleType_Orientation(type, 0, 0, 0, 0, true);
    ParticleType_Speed(type, 7 * e.s, 7 * e.s, 0, 0);
    ParticleType_Direction(type, 260, 260, 0, 0);
    ParticleType_Alpha1(type, 0.4f);
    const int life = e.L(height * 0.2);
    ParticleType_Life(type, life, life);
    number = kNumber[e.size];
    xShift = 0;
  }
  for (int i = 0; i < number; ++i) {
    const double y = RandomReal(20) - 30;
    const double x = RandomReal(1) * 1.2 * width + xShift;
    ParticleSystem_CreateParticlesColour(e.system, static_cast<float>(x), static_cast<float>(y), type, e.colour, 1);
  }
}

}  // namespace

float Effect_TimeScale() {
  const ParticleServices& services = Particle_Services();
  const int g = services.gameSpeed != nullptr ? services.gameSpeed() : DefaultGameSpeed();
  const int f = services.framesPerSecond != nullptr ? services.framesPerSecond() : g;
  if (g <= 30 || f <= 30) return 1.0f;
  const float ratio = static_cast<float>(g) / static_cast<float>(f);
  return ratio < 1.2f ? 30.0f / static_cast<float>(g) : 30.0f / static_cast<float>(f);
}

void Effect_Prepare() {
  EffectState& st = State();
  const bool layers = Particle_LayerEra();
  if (!Alive(st.below)) MakeSystem(&st.below, layers ? 50.0f : 100000.0f);
  if (!Alive(st.above)) MakeSystem(&st.above, layers ? -15000.0f : -100000.0f);
  if (!st.typesMade || st.typesGeneration != ParticleType_Generation()) CreateTypes();
}

void Effect_ResetState() { State() = EffectState{}; }

void Effect_Clear() {
  EffectState& st = State();
  if (Alive(st.below)) ParticleSystem_ClearParticles(st.below.index);
  if (Alive(st.above)) ParticleSystem_ClearParticles(st.above.index);
}

int Effect_System(bool below) {
  const EffectSystem& e = below ? State().below : State().above;
  return Alive(e) ? e.index : -1;
}

void Effect_Create(bool below, int kind, float x, float y, int size, uint32_t colour) {
  Effect_Prepare();
  const Effect e{below ? State().below.index : State().above.index,
                 x,
                 y,
                 size == 0 ? 0 : size == 2 ? 2 : 1,
                 colour,
                 Effect_TimeScale()};
  switch (kind) {
    case kEffectExplosion: Explosion(e); break;
    case kEffectRing: RingOrEllipse(e, false); break;
    case kEffectEllipse: RingOrEllipse(e, true); break;
    case kEffectFirework: Firework(e); break;
    case kEffectSmoke: Smoke(e, false); break;
    case kEffectSmokeUp: Smoke(e, true); break;
    case kEffectStar:
    case kEffectSpark:
    case kEffectFlare: Sparkle(e, kind); break;
    case kEffectCloud: Cloud(e); break;
    case kEffectRain: Weather(e, false); break;
    case kEffectSnow: Weather(e, true); break;
    default: break;
  }
}

}  // namespace kv
