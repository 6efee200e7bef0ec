// Where the parts of the audio system that live in other folders plug in:
// Ogg channels (streamed and compressed sounds), audio groups, buffer
// sounds with their play queues, and recorders. Every entry is optional; an
// unset entry behaves as "nothing there" (stated per entry). Install them
// before the audio system starts; main thread only.
#pragma once
#include <cstdint>

#include "engine/audio/sound/audio_records.h"

namespace kv {

// A request to play an Ogg sound on a voice's source.
struct OggPlayRequest {
  int32_t sourceIndex = -1;
  AudioAsset* asset = nullptr;
  bool loop = false;
  float startOffset = 0.0f;
  uint32_t listenerMask = 1;
  int32_t syncGroup = -1;  // -1: none
};

// Playback state of the Ogg channel of a source.
struct OggChannelInfo {
  int32_t buffersPlayed = 0;   // buffers the channel has finished
  double startSeconds = 0.0;   // position the channel started from
};

struct AudioHooks {
  // --- Ogg channels ---
  void (*oggInit)(int32_t threads, int32_t channels) = nullptr;
  // Starts the sound; -1 when it could not start. Unset: never starts.
  int32_t (*oggPlay)(const OggPlayRequest& request) = nullptr;
  void (*oggStopChannel)(int32_t sourceIndex) = nullptr;
  void (*oggPauseChannel)(int32_t sourceIndex) = nullptr;
  void (*oggResumeChannel)(int32_t sourceIndex) = nullptr;
  void (*oggSeekChannel)(int32_t sourceIndex, float seconds) = nullptr;
  // Once per tick: finished channels release their voices
  // (Audio_ReleaseVoice) and streams run.
  void (*oggUpdate)() = nullptr;
  // Stops every channel thread and sync group.
  void (*oggStopAll)() = nullptr;
  // Fills the asset's length, sample rate, channels and sample count.
  void (*oggSoundInfo)(AudioAsset* asset) = nullptr;
  // The channel playing on a source; false when there is none.
  bool (*oggFindChannel)(int32_t sourceIndex, OggChannelInfo* info) = nullptr;
  // Decodes a decode-on-load asset whole into a new mixer buffer; returns the
  // buffer (> 0), or 0 when decoding failed. `name` (the asset's file name)
  // is what the messages name. Unset: 0.
  int32_t (*oggDecodeWhole)(const uint8_t* bytes, int32_t length, const char* name) = nullptr;

  // --- audio groups ---
  // True when group g is loaded. Unset: only group 0 is.
  bool (*groupIsLoaded)(int32_t group) = nullptr;
  void (*groupBuildLists)() = nullptr;   // from Audio_Prepare
  void (*groupTick)() = nullptr;         // first step of Audio_Tick
  void (*groupDestroyAll)() = nullptr;   // from Audio_Shutdown

  // --- buffer sounds, play queues, recorders ---
  // Releases the processed buffers of a play queue's voice.
  void (*queueReleaseProcessed)(AudioVoice* voice, bool shutdown) = nullptr;
  void (*recordersTick)() = nullptr;
  void (*recordersStopAll)() = nullptr;
};
AudioHooks& Audio_Hooks();

}  // namespace kv
