// The sound-card output over an SDL2 audio device: 48 kHz, signed 16-bit,
// always stereo. A feeder thread keeps up to `numUpdates` periods queued in
// SDL's audio queue, mixing one period at a time through the renderer.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio_output.h"

namespace kv {

class SdlAudioOutput final : public AudioOutput {
 public:
  static constexpr int kQueuedPeriods = 4;

  SdlAudioOutput() = default;
  ~SdlAudioOutput() override;

  const char* Kind() const override { return "sdl"; }
  // Lists the driver's outputs; false (with the message that the dummy
  // output follows) when it lists none.
  bool OpenPlayback(const char* name) override;
  void ClosePlayback() override;
  bool ResetPlayback(AudioOutputFormat& format) override;
  bool StartPlayback(AudioRenderer* renderer) override;
  void StopPlayback() override;

  // Output names as listed by the driver, each "<name> via SDL".
  const std::vector<std::string>& deviceList() const { return deviceList_; }
  // Periods handed to SDL since StartPlayback (for diagnostics and tests).
  int64_t periodsQueued() const { return periodsQueued_.load(); }

 private:
  void Run();
  void CloseDevice();

  bool subsystemStarted_ = false;
  std::vector<std::string> deviceList_;
  std::string chosenName_;  // empty: the driver's default output
  uint32_t device_ = 0;     // SDL_AudioDeviceID, 0 when not open
  AudioOutputFormat format_;
  AudioRenderer* renderer_ = nullptr;
  std::vector<uint8_t> period_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<int64_t> periodsQueued_{0};
};

}  // namespace kv
