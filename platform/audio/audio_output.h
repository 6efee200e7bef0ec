// Output devices for the engine's software mixer. An output owns a thread
// that repeatedly asks an AudioRenderer for one period of mixed frames and
// hands them to the sound card (SdlAudioOutput) or throws them away at the
// pace of a real card (NullAudioOutput). This layer knows nothing about the
// mixer: the renderer is a plain callback interface.
#pragma once
#include <cstdint>

namespace kv {

// "Mix N frames into this buffer": implemented by the mixer. Called on the
// output's thread. Returns false when there was nothing to mix (no mixer
// context); the caller then treats the buffer as silence.
class AudioRenderer {
 public:
  virtual ~AudioRenderer() = default;
  virtual bool RenderAudio(void* out, int frames) = 0;
};

// The settled output format: interleaved frames of `channels` samples of
// `bytesPerSample` bytes (2: signed 16-bit, 4: 32-bit float).
struct AudioOutputFormat {
  int channels = 2;
  int bytesPerSample = 2;
  int frequency = 48000;
  int updateSize = 1600;  // frames per period (one mixing chunk)
  int numUpdates = 1;     // periods kept ahead of the card
  int FrameBytes() const { return channels * bytesPerSample; }
};

// Log sink for device diagnostics (defaults to stderr). The engine points it
// at its debug console.
using AudioLogSink = void (*)(const char* text);
void SetAudioLogSink(AudioLogSink sink);
[[gnu::format(printf, 1, 2)]] void AudioLog(const char* format, ...);

// Monotonic microseconds used to pace the null output.
int64_t AudioClockMicroseconds();

// One output device. Slots mirror the playback and capture operations of the
// mixer's device class; every default does nothing (AvailableSamples gives 0).
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual const char* Kind() const = 0;

  // Chooses and opens the output named `name` (unknown names fall back to
  // the default output). False when no output can be opened.
  virtual bool OpenPlayback(const char* name) { return true; }
  virtual void ClosePlayback() {}
  // Settles the output format (the device may change `format`) and creates
  // the output buffers. False on failure.
  virtual bool ResetPlayback(AudioOutputFormat& format) { return true; }
  // Starts the feeding thread, which calls `renderer` until StopPlayback.
  virtual bool StartPlayback(AudioRenderer* renderer) { return true; }
  // Stops and joins the feeding thread; safe to call more than once.
  virtual void StopPlayback() {}

  virtual void OpenCapture(const char* name, int frequency) {}
  virtual void CloseCapture() {}
  virtual void StartCapture() {}
  virtual void StopCapture() {}
  virtual void CaptureSamples(void* buffer, int samples) {}
  virtual int32_t AvailableSamples() { return 0; }
};

}  // namespace kv
