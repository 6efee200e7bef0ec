// Positional sound: emitters, the listener, the master gain, listener masks
// and the falloff model. Every operation does nothing (or gives its empty
// result) when audio is disabled or this audio system is not in use.
#pragma once
#include <cstdint>

#include "engine/audio/sound/audio_records.h"

namespace kv {

// --- emitters ---------------------------------------------------------------

// A new (or reused, reset) active emitter; the table grows by 8 when full.
int32_t Audio_EmitterCreate();
// Soft-stops the emitter's playing voices and makes it inactive.
void Audio_EmitterFree(int32_t emitter);
bool Audio_EmitterExists(int32_t emitter);
// The active emitter at an index, or null.
AudioEmitter* Audio_GetEmitter(int32_t emitter);
// The emitter record at an index (active or not), or null.
AudioEmitter* Audio_EmitterSlot(int32_t emitter);
int32_t Audio_EmitterSlotCount();

void Audio_EmitterPosition(int32_t emitter, float x, float y, float z);
void Audio_EmitterVelocity(int32_t emitter, float vx, float vy, float vz);
void Audio_EmitterGain(int32_t emitter, float gain);
void Audio_EmitterPitch(int32_t emitter, float pitch);
void Audio_EmitterFalloff(int32_t emitter, float referenceDistance, float maxDistance, float factor);
void Audio_EmitterSetListenerMask(int32_t emitter, uint32_t mask);

// Getters: 0 outside the table or for an empty slot (pitch 1.0, mask 1).
enum class EmitterField { X, Y, Z, VX, VY, VZ, Gain, Pitch };
double Audio_EmitterGet(int32_t emitter, EmitterField field);
uint32_t Audio_EmitterGetListenerMask(int32_t emitter);

// A voice joins (takes the emitter's listener mask and the first free or
// finished slot of its list) and leaves (slot emptied, pointer cleared).
void Audio_EmitterJoin(AudioVoice* voice, AudioEmitter* emitter);
void Audio_EmitterLeave(AudioVoice* voice);

// --- listener ---------------------------------------------------------------

void Audio_ListenerPosition(int32_t index, float x, float y, float z);
void Audio_ListenerVelocity(int32_t index, float vx, float vy, float vz);
void Audio_ListenerOrientation(int32_t index, const float lookAtAndUp[6]);
// A new map with the twelve listener values; -1 for another index or when
// there is no listener.
int32_t Audio_ListenerGetData(int32_t index);
// Hands the listener to the mixer (position, velocity, orientation).
void Audio_ListenerToMixer();
void Audio_SetMasterGain(int32_t index, float gain);
double Audio_GetMasterGain(int32_t index);
int32_t Audio_GetListenerCount();
// A new map {"name": "default", "mask": 1, "index": 0}; -1 otherwise.
int32_t Audio_GetListenerInfo(int32_t index);
uint32_t Audio_GetListenerMask();
void Audio_SetListenerMask(uint32_t mask);

// --- falloff ------------------------------------------------------------------

// Stores the model (even an unknown one); 0..6 also sets the mixer's model.
void Audio_FalloffSetModel(int32_t model);
// The mixer distance model of the current falloff model for a source; an
// unknown model prints a line and gives -1 (no attenuation).
int32_t Audio_SourceDistanceModel();

}  // namespace kv
