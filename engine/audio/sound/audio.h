// The audio system's operations: sound assets and start-up, voices and
// playback, and the per-frame tick. Emitters, the listener and falloff are
// in audio_emitters.h. Every operation returns at once with its empty result
// when audio is disabled or this audio system is not in use. Main thread.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/assets/archive_sounds.h"
#include "engine/audio/sound/audio_records.h"

namespace kv {

// --- assets and start-up ----------------------------------------------------

// The sound list: one asset and one name per entry (an absent entry leaves
// both slots empty). Prints "Audio_Load()\n".
bool Audio_Load(const std::vector<SoundRecord>& sounds);
// The audio-group names. Prints "AudioGroup_Load()\n".
bool AudioGroup_Load(const std::vector<std::string>& names);
// Attaches the data entries of `group` (every asset when no groups are
// declared, after putting it in group 0). Prints "Audio_WAVs()\n".
bool Audio_WAVs(const std::vector<AudioDataRecord>& entries, int32_t group);
// The three readers above over the loader's records (ArchiveSounds()).
void Audio_LoadFromArchive();

// Start-up by the legacy sound system once the output is open.
void Audio_Init(const void* hardware);
// Makes n mixer sources and n voice slots (the channel count).
void Audio_CreateSources(int32_t n);
// Builds the group lists and prepares every asset of group 0.
void Audio_Prepare();
// Makes an asset playable: a mixer buffer over WAV bytes, the Ogg bytes
// kept for decoding, or a whole decode.
void Audio_PrepareAsset(AudioAsset* asset, int32_t group);
// Stops everything, deletes the sources and empties every table.
void Audio_Shutdown();

// `audio_get_name`: a voice id names its sound; "<undefined>" otherwise.
std::string Audio_GetName(int32_t id);
// `audio_get_type`: 1 streamed, 0 otherwise, -1 for nothing.
int32_t Audio_GetType(int32_t id);

// --- voices -------------------------------------------------------------------

AudioVoice* Audio_FindVoice(int32_t voiceId);
AudioVoice* Audio_FindQueueVoice(int32_t queueId);
bool Audio_VoiceIsActive(const AudioVoice* voice);
bool Audio_VoiceIsPaused(const AudioVoice* voice);

// A voice for a new sound: free, finished, new, or stolen by priority; null
// when none qualifies.
AudioVoice* Audio_AllocVoice(int32_t soundId, float priority);
bool Audio_StartVoice(AudioAsset* asset, AudioVoice* voice);
void Audio_StopVoice(AudioVoice* voice, bool immediate);
void Audio_ReleaseVoice(AudioVoice* voice);
// The gain the voice's source gets: asset x voice (x emitter).
void Audio_ApplyVoiceGain(AudioVoice* voice);

// Playing. Return the new voice id; 0 or -1 when nothing plays.
int32_t Audio_PlaySimpleSound(int32_t sound, float priority, int32_t loop);
int32_t Audio_PlaySoundAt(int32_t sound, double x, double y, double z, double referenceDistance,
                          double maxDistance, double factor, int32_t loop, float priority);
int32_t Audio_PlaySound(int32_t emitter, int32_t sound, int32_t loop, float priority);

// Control.
void Audio_StopSound(int32_t id);       // soft stop
void Audio_StopAll(bool immediate);
void Audio_PauseSound(int32_t id);
void Audio_ResumeSound(int32_t id);
void Audio_PauseAll();
void Audio_ResumeAll();
void Audio_SetSoundGain(int32_t id, float gain, int32_t milliseconds);
void Audio_SetVoiceGain(AudioVoice* voice, float gain, int32_t milliseconds);
double Audio_GetSoundGain(int32_t id);
void Audio_SetSoundPitch(int32_t id, float pitch);
double Audio_GetSoundPitch(int32_t id);
double Audio_SoundLength(int32_t id);
void Audio_SetTrackPos(int32_t id, float seconds);
double Audio_GetTrackPos(int32_t id);
uint32_t Audio_GetVoiceListenerMask(int32_t voiceId);
void Audio_SetVoiceListenerMask(int32_t voiceId, uint32_t mask);

// Queries.
bool Audio_Exists(int32_t id);
bool Audio_IsPlaying(int32_t id);
bool Audio_IsPaused(int32_t id);

// `audio_channel_num`: n below 2 becomes 2, then n + n % 4 (at most
// kAudioMaxChannels); a change rebuilds every source and voice.
void Audio_SetChannelCount(int32_t n);

// Once per frame, from the legacy sound tick.
void Audio_Tick();

}  // namespace kv
