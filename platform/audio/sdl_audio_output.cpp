#include "platform/audio/sdl_audio_output.h"

#include <SDL.h>

#include <chrono>
#include <cstring>

namespace kv {

SdlAudioOutput::~SdlAudioOutput() {
  StopPlayback();
  ClosePlayback();
}

bool SdlAudioOutput::OpenPlayback(const char* name) {
  if (!subsystemStarted_) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      AudioLog("Unable to start the audio subsystem: %s\n", SDL_GetError());
      return false;
    }
    subsystemStarted_ = true;
  }
  deviceList_.clear();
  const int count = SDL_GetNumAudioDevices(0);
  for (int i = 0; i < count; ++i) {
    const char* deviceName = SDL_GetAudioDeviceName(i, 0);
    if (deviceName != nullptr) deviceList_.push_back(std::string(deviceName) + " via SDL");
  }

  // A null name means the first listed output; an unknown name falls back to
  // it with a message. With nothing listed there is no output to open.
  chosenName_.clear();
  if (deviceList_.empty()) {
    AudioLog("No audio output devices found.  Will fallback to use dummy output.\n");
    return false;
  }
  const std::string* chosen = nullptr;
  if (name != nullptr) {
    for (const std::string& entry : deviceList_) {
      if (entry == name) {
        chosen = &entry;
        break;
      }
    }
  }
  if (chosen == nullptr) {
    if (name != nullptr) {
      AudioLog("Unable to find output device \"%s\" defaulting to \"%s\"\n", name,
               deviceList_.front().c_str());
    }
    chosen = &deviceList_.front();
  }
  chosenName_ = chosen->substr(0, chosen->size() - std::strlen(" via SDL"));
  return true;
}

bool SdlAudioOutput::ResetPlayback(AudioOutputFormat& format) {
  CloseDevice();
  format.channels = 2;
  format.bytesPerSample = 2;
  format.numUpdates = kQueuedPeriods;
  SDL_AudioSpec want;
  SDL_zero(want);
  want.freq = format.frequency;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = nullptr;  // fed through SDL_QueueAudio
  SDL_AudioSpec have;
  const char* deviceName = chosenName_.empty() ? nullptr : chosenName_.c_str();
  device_ = SDL_OpenAudioDevice(deviceName, 0, &want, &have, 0);
  if (device_ == 0) {
    AudioLog("Unable to create audio device for device \"%s\": %s\n",
             deviceName ? deviceName : "default", SDL_GetError());
    return false;
  }
  format_ = format;
  return true;
}

bool SdlAudioOutput::StartPlayback(AudioRenderer* renderer) {
  if (device_ == 0) return false;
  if (thread_.joinable()) return true;
  renderer_ = renderer;
  period_.assign(static_cast<size_t>(format_.updateSize) * format_.FrameBytes(), 0);
  stop_.store(false);
  SDL_PauseAudioDevice(device_, 0);
  thread_ = std::thread([this] { Run(); });
  return true;
}

void SdlAudioOutput::Run() {
  const uint32_t periodBytes = static_cast<uint32_t>(period_.size());
  const uint32_t limit = periodBytes * static_cast<uint32_t>(format_.numUpdates);
  while (!stop_.load(std::memory_order_relaxed)) {
    if (SDL_GetQueuedAudioSize(device_) >= limit) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      continue;
    }
    if (!renderer_->RenderAudio(period_.data(), format_.updateSize)) {
      std::memset(period_.data(), 0, period_.size());
    }
    if (SDL_QueueAudio(device_, period_.data(), periodBytes) != 0) {
      AudioLog("Buffer queue error: %s\n", SDL_GetError());
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      continue;
    }
    periodsQueued_.fetch_add(1, std::memory_order_relaxed);
  }
}

void SdlAudioOutput::StopPlayback() {
  stop_.store(true);
  if (thread_.joinable()) thread_.join();
  CloseDevice();
}

void SdlAudioOutput::CloseDevice() {
  if (device_ != 0) {
    SDL_PauseAudioDevice(device_, 1);
    SDL_ClearQueuedAudio(device_);
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
}

void SdlAudioOutput::ClosePlayback() {
  CloseDevice();
  if (subsystemStarted_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemStarted_ = false;
  }
}

}  // namespace kv
