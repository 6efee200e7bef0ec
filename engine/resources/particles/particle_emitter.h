// Emitters: regions of a system over which particles of a type are made at
// once (a burst) or every step (a stream). An emitter number is a slot of
// the system's emitter array; destroyed slots are reused. Random values are
// drawn in a fixed order from the engine's generator.
#pragma once

namespace kv {

// Region shapes (the ps_shape_ constants).
enum EmitterShape : int { kEmitRectangle = 0, kEmitEllipse = 1, kEmitDiamond = 2, kEmitLine = 3 };

int ParticleEmitter_Create(int system);  // -1 for a missing system
void ParticleEmitter_Destroy(int system, int emitter);
void ParticleEmitter_DestroyAll(int system);
bool ParticleEmitter_Exists(int system, int emitter);
void ParticleEmitter_Clear(int system, int emitter);
void ParticleEmitter_Region(int system, int emitter, float xMin, float xMax, float yMin, float yMax, int shape,
                            int distribution);
// Stores the stream for any slot below the emitter count (a destroyed
// emitter keeps it but does not stream).
void ParticleEmitter_Stream(int system, int emitter, int type, int number);
// number < 0: one particle with the chance 1 in |number|. A line region puts
// every particle on its diagonal from (x min, y min) to (x max, y max).
void ParticleEmitter_Burst(int system, int emitter, int type, int number);

}  // namespace kv
