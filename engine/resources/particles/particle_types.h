// Particle types: the templates that say how a particle looks and moves.
// Types live in one table of slots; a type number is a slot. Creation takes
// the first empty slot, else the table grows by one; destroying a type
// empties its slot. Every setter does nothing for a number that is outside
// the table or names an empty slot. Main thread only.
#pragma once
#include <cstdint>

namespace kv {

// Built-in shapes (the pt_shape_ constants).
enum ParticleShape : int {
  kShapePixel = 0,
  kShapeDisk = 1,
  kShapeSquare = 2,
  kShapeLine = 3,
  kShapeStar = 4,
  kShapeCircle = 5,
  kShapeRing = 6,
  kShapeSphere = 7,
  kShapeFlare = 8,
  kShapeSpark = 9,
  kShapeExplosion = 10,
  kShapeCloud = 11,
  kShapeSmoke = 12,
  kShapeSnow = 13,
};
constexpr int kParticleShapes = 14;

// Colour modes: one colour, two or three over the life, random channels,
// random hue/saturation/value, random mix of two colours.
enum ParticleColourMode : int {
  kColourOne = 0,
  kColourTwo = 1,
  kColourThree = 2,
  kColourRGB = 3,
  kColourHSV = 4,
  kColourMix = 5,
};

// Angles in degrees, counter-clockwise with y down (0 right, 90 up);
// colours 0xBBGGRR.
struct CParticleType {
  int32_t sprite = -1;  // -1: draw the shape
  bool animate = true;
  bool stretch = false;
  bool randomImage = false;
  int32_t shape = kShapePixel;
  float sizeMin = 1, sizeMax = 1, sizeIncrement = 0, sizeWiggle = 0;
  float xScale = 1, yScale = 1;
  int32_t lifeMin = 100, lifeMax = 100;
  int32_t deathType = 0, deathNumber = 0;
  int32_t stepType = 0, stepNumber = 0;
  float speedMin = 0, speedMax = 0, speedIncrement = 0, speedWiggle = 0;
  float directionMin = 0, directionMax = 0, directionIncrement = 0, directionWiggle = 0;
  float gravityAmount = 0, gravityDirection = 270;
  float orientationMin = 0, orientationMax = 0, orientationIncrement = 0, orientationWiggle = 0;
  bool orientationRelative = false;  // the drawn angle adds the direction
  int32_t colourMode = kColourOne;
  // Modes 0, 1, 2, 5: colours 1..3 in the first three words; modes 3 and 4:
  // min and max of the first, second and third channel.
  uint32_t colours[6] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0, 0, 0};
  float alpha1 = 1, alpha2 = 1, alpha3 = 1;
  bool additive = false;
};

int ParticleType_Create();
void ParticleType_Destroy(int type);
bool ParticleType_Exists(int type);
// The record of an existing type, else null.
CParticleType* ParticleType_Get(int type);
int ParticleType_Count();  // slots in the table
// Every field back to its default except the additive flag and the
// fourth to sixth colour words.
void ParticleType_Clear(int type);
// Frees every type and the table.
void ParticleType_DestroyAll();
// Counts ParticleType_DestroyAll calls, so holders of type numbers can see
// that the numbers they kept are gone.
uint64_t ParticleType_Generation();

void ParticleType_Shape(int type, int shape);  // also sprite -1
void ParticleType_Sprite(int type, int sprite, bool animate, bool stretch, bool random);
void ParticleType_Size(int type, float min, float max, float increment, float wiggle);
void ParticleType_Scale(int type, float xScale, float yScale);
void ParticleType_Life(int type, int min, int max);
void ParticleType_Step(int type, int number, int stepType);
void ParticleType_Death(int type, int number, int deathType);
void ParticleType_Speed(int type, float min, float max, float increment, float wiggle);
void ParticleType_Direction(int type, float min, float max, float increment, float wiggle);
void ParticleType_Orientation(int type, float min, float max, float increment, float wiggle, bool relative);
void ParticleType_Gravity(int type, float amount, float direction);
void ParticleType_Blend(int type, bool additive);

void ParticleType_Colour1(int type, uint32_t colour);
void ParticleType_Colour2(int type, uint32_t start, uint32_t end);
void ParticleType_Colour3(int type, uint32_t start, uint32_t middle, uint32_t end);
void ParticleType_ColourRGB(int type, uint32_t redMin, uint32_t redMax, uint32_t greenMin, uint32_t greenMax,
                            uint32_t blueMin, uint32_t blueMax);
void ParticleType_ColourHSV(int type, uint32_t hueMin, uint32_t hueMax, uint32_t saturationMin,
                            uint32_t saturationMax, uint32_t valueMin, uint32_t valueMax);
void ParticleType_ColourMix(int type, uint32_t colourA, uint32_t colourB);

void ParticleType_Alpha1(int type, float alpha);
// Middle alpha = (start + end) / 2.
void ParticleType_Alpha2(int type, float start, float end);
void ParticleType_Alpha3(int type, float start, float middle, float end);

}  // namespace kv
