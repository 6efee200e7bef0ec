#include "platform/audio/null_audio_output.h"

namespace kv {

NullAudioOutput::~NullAudioOutput() { StopPlayback(); }

bool NullAudioOutput::ResetPlayback(AudioOutputFormat& format) {
  format_ = format;
  return true;
}

void NullAudioOutput::Prepare(AudioRenderer* renderer, int64_t startUs) {
  renderer_ = renderer;
  mixBuffer_.assign(static_cast<size_t>(format_.updateSize) * format_.FrameBytes(), 0);
  startUs_ = startUs;
}

int NullAudioOutput::Pump(int64_t nowUs) {
  const int64_t period = format_.updateSize;
  if (period <= 0 || format_.frequency <= 0 || renderer_ == nullptr) return 0;
  int64_t due = (nowUs - startUs_) * format_.frequency / 1000000;
  int mixed = 0;
  while (due >= period) {
    renderer_->RenderAudio(mixBuffer_.data(), static_cast<int>(period));
    due -= period;
    startUs_ += period * 1000000 / format_.frequency;
    ++mixed;
  }
  return mixed;
}

bool NullAudioOutput::StartPlayback(AudioRenderer* renderer) {
  if (thread_.joinable()) return true;
  Prepare(renderer, clock_());
  stop_.store(false);
  thread_ = std::thread([this] { Run(); });
  return true;
}

void NullAudioOutput::Run() {
  while (!stop_.load(std::memory_order_relaxed)) {
    if (Pump(clock_()) == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void NullAudioOutput::StopPlayback() {
  stop_.store(true);
  if (thread_.joinable()) thread_.join();
}

}  // namespace kv
