// The dummy output: mixes in real time and throws the samples away, so that
// sources still advance, finish and report their state without a sound card.
#pragma once
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/audio/audio_output.h"

namespace kv {

class NullAudioOutput final : public AudioOutput {
 public:
  using Clock = int64_t (*)();
  explicit NullAudioOutput(Clock clock = AudioClockMicroseconds) : clock_(clock) {}
  ~NullAudioOutput() override;

  const char* Kind() const override { return "null"; }
  bool ResetPlayback(AudioOutputFormat& format) override;
  bool StartPlayback(AudioRenderer* renderer) override;
  void StopPlayback() override;

  // Pacing without the thread (the thread is built on these two): Prepare
  // sets the renderer and the start of the clock; Pump mixes every whole
  // period due by `nowUs` and returns how many it mixed.
  void Prepare(AudioRenderer* renderer, int64_t startUs);
  int Pump(int64_t nowUs);

  const AudioOutputFormat& format() const { return format_; }

 private:
  void Run();

  Clock clock_;
  AudioOutputFormat format_;
  AudioRenderer* renderer_ = nullptr;
  std::vector<uint8_t> mixBuffer_;  // one period, never played
  int64_t startUs_ = 0;
  std::thread thread_;
  std::atomic<bool> stop_{false};
};

}  // namespace kv
