#include "engine/resources/particles/particle_types.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace kv {
namespace {

struct TypeTable {
  std::vector<std::unique_ptr<CParticleType>> slots;
  uint64_t generation = 0;
};
TypeTable& Types() {
  static TypeTable table;
  return table;
}

void SetColours(int type, int mode, std::initializer_list<uint32_t> values) {
  CParticleType* t = ParticleType_Get(type);
  if (t == nullptr) return;
  t->colourMode = mode;
  int i = 0;
  for (uint32_t v : values) t->colours[i++] = v;
}

}  // namespace

int ParticleType_Create() {
  auto& slots = Types().slots;
  size_t i = 0;
  while (i < slots.size() && slots[i] != nullptr) ++i;
  if (i == slots.size()) slots.emplace_back();
  slots[i] = std::make_unique<CParticleType>();
  return static_cast<int>(i);
}

CParticleType* ParticleType_Get(int type) {
  auto& slots = Types().slots;
  if (type < 0 || static_cast<size_t>(type) >= slots.size()) return nullptr;
  return slots[static_cast<size_t>(type)].get();
}

bool ParticleType_Exists(int type) { return ParticleType_Get(type) != nullptr; }
int ParticleType_Count() { return static_cast<int>(Types().slots.size()); }

void ParticleType_Destroy(int type) {
  if (!ParticleType_Exists(type)) return;
  Types().slots[static_cast<size_t>(type)].reset();
}

void ParticleType_Clear(int type) {
  CParticleType* t = ParticleType_Get(type);
  if (t == nullptr) return;
  const bool additive = t->additive;
  const uint32_t c3 = t->colours[3], c4 = t->colours[4], c5 = t->colours[5];
  *t = CParticleType{};
  t->additive = additive;
  t->colours[3] = c3;
  t->colours[4] = c4;
  t->colours[5] = c5;
}

void ParticleType_DestroyAll() {
  Types().slots.clear();
  Types().slots.shrink_to_fit();
  ++Types().generation;
}

uint64_t ParticleType_Generation() { return Types().generation; }

void ParticleType_Shape(int type, int shape) {
  if (CParticleType* t = ParticleType_Get(type)) {
    t->shape = shape;
    t->sprite = -1;
  }
}

void ParticleType_Sprite(int type, int sprite, bool animate, bool stretch, bool random) {
  if (CParticleType* t = ParticleType_Get(type)) {
    t->sprite = sprite;
    t->animate = animate;
    t->stretch = stretch;
    t->randomImage = random;
  }
}

void ParticleType_Size(int type, float min, float max, float increment, float wiggle) {
  if (CParticleType* t = ParticleType_Get(type)) {
    t->sizeMin = min;
    t->sizeMax = max;
    t->sizeIncrement = increment;
    t->sizeWiggle = wiggle;
  }
}

void ParticleType_Scale(int type, float xScale, float yScale) {
  if (CParticleType* t = ParticleType_Get(type)) {
    t->xScale = xScale;
    t->yScale = yScale;
  }
}

void ParticleType_Life(int type, int min, int max) {
  if (CParticleType* t = ParticleType_Get(type)) {
    t->lifeMin = min;
    t->lifeMax = max;
  }
}

void ParticleType_Step(int type, int number, int stepType) {
  if (CParticleType* t = ParticleType_Get(type)) {
    t->stepNumber = number;
    t->stepType = stepType;
  }
}

void ParticleType_Death(int type, int number, int deathType) {
  if (CParticleType* t = ParticleType_Get(type)) {
    t->deathNumber = number;
    t->deathType = deathType;
  }
}

void ParticleType_Speed(int type, float min, float max, float increment, float wiggle) {
  if (CParticleType* t = ParticleType_Get(type)) {
    t->speedMin = min;
    t->speedMax = max;
    t->speedIncrement = increment;
    t->speedWiggle = wiggle;
  }
}

void ParticleType_Direction(int type, float min, float max, float increment, float wiggle) {
  if (CParticleType* t = ParticleType_Get(type)) {
    t->directionMin = min;
    t->directionMax = max;
    t->directionIncrement = increment;
    t->directionWiggle = wiggle;
  }
}

void ParticleType_Orientation(int type, float min, float max, float increment, float wiggle, bool relative) {
  if (CParticleType* t = ParticleType_Get(type)) {
    t->orientationMin = min;
    t->orientationMax = max;
    t->orientationIncrement = increment;
    t->orientationWiggle = wiggle;
    t->orientationRelative = relative;
  }
}

void ParticleType_Gravity(int type, float amount, float direction) {
  if (CParticleType* t = ParticleType_Get(type)) {
    t->gravityAmount = amount;
    t->gravityDirection = direction;
  }
}

void ParticleType_Blend(int type, bool additive) {
  if (CParticleType* t = ParticleType_Get(type)) t->additive = additive;
}

void ParticleType_Colour1(int type, uint32_t colour) { SetColours(type, kColourOne, {colour}); }
void ParticleType_Colour2(int type, uint32_t start, uint32_t end) { SetColours(type, kColourTwo, {start, end}); }
void ParticleType_Colour3(int type, uint32_t start, uint32_t middle, uint32_t end) {
  SetColours(type, kColourThree, {start, middle, end});
}
void ParticleType_ColourRGB(int type, uint32_t redMin, uint32_t redMax, uint32_t greenMin, uint32_t greenMax,
                            uint32_t blueMin, uint32_t blueMax) {
  SetColours(type, kColourRGB, {redMin, redMax, greenMin, greenMax, blueMin, blueMax});
}
void ParticleType_ColourHSV(int type, uint32_t hueMin, uint32_t hueMax, uint32_t saturationMin,
                            uint32_t saturationMax, uint32_t valueMin, uint32_t valueMax) {
  SetColours(type, kColourHSV, {hueMin, hueMax, saturationMin, saturationMax, valueMin, valueMax});
}
void ParticleType_ColourMix(int type, uint32_t colourA, uint32_t colourB) {
  SetColours(type, kColourMix, {colourA, colourB});
}

void ParticleType_Alpha1(int type, float alpha) { ParticleType_Alpha3(type, alpha, alpha, alpha); }
void ParticleType_Alpha2(int type, float start, float end) {
  ParticleType_Alpha3(type, start, (start + end) / 2, end);
}
void ParticleType_Alpha3(int type, float start, float middle, float end) {
  if (CParticleType* t = ParticleType_Get(type)) {
    t->alpha1 = start;
    t->alpha2 = middle;
    t->alpha3 = end;
  }
}

}  // namespace kv
