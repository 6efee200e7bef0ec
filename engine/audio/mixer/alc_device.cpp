#include "engine/audio/mixer/alc_device.h"

#include <mutex>

#include "engine/audio/mixer/al_context.h"
#include "engine/audio/mixer/alu.h"
#include "engine/audio/mixer/mixer_log.h"
#include "engine/core/console.h"
#include "platform/audio/null_audio_output.h"
#include "platform/audio/sdl_audio_output.h"

namespace kv {

ALCdevice_struct::~ALCdevice_struct() {
  if (output) {
    output->StopPlayback();
    output->ClosePlayback();
  }
}

int32_t ALCdevice_struct::Channels() const { return aluChannelsFromFormat(format); }
int32_t ALCdevice_struct::BytesPerSample() const { return aluBytesFromFormat(format); }

bool ALCdevice_struct::RenderAudio(void* out, int frames) {
  CurrentContextLock hold;
  if (hold.context == nullptr) return false;
  ALu_MixChunk(this, out, frames);
  ALu_AdvanceSources(this, frames);
  return true;
}

namespace {

void ToDebugConsole(const char* text) { DebugConsole().Output("%s", text); }

int32_t FormatFor(int channels, int bytes) {
  if (bytes == 4) return channels == 1 ? AL_FORMAT_MONO_FLOAT32 : AL_FORMAT_STEREO_FLOAT32;
  if (bytes == 1) return channels == 1 ? AL_FORMAT_MONO8 : AL_FORMAT_STEREO8;
  return channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
}

// The four opening steps; each failure leaves 0xA003 pending. With `checked`
// false every step runs regardless (the null output cannot fail).
bool OpenSteps(ALCdevice_struct* device, bool checked) {
  AudioOutput* out = device->output.get();
  if (!out->OpenPlayback("null")) alSetError(AL_INVALID_VALUE);
  if (checked && alGetError() != AL_NO_ERROR) return false;
  ALu_BuildPanningTable(device);
  if (checked && alGetError() != AL_NO_ERROR) return false;
  AudioOutputFormat format;
  format.channels = device->Channels();
  format.bytesPerSample = device->BytesPerSample();
  format.frequency = device->frequency;
  format.updateSize = device->updateSize;
  format.numUpdates = device->numUpdates;
  if (out->ResetPlayback(format)) {
    device->format = FormatFor(format.channels, format.bytesPerSample);
    device->frequency = format.frequency;
    device->updateSize = format.updateSize;
    device->numUpdates = format.numUpdates;
  } else {
    alSetError(AL_INVALID_VALUE);
  }
  if (checked && alGetError() != AL_NO_ERROR) return false;
  if (!out->StartPlayback(device)) alSetError(AL_INVALID_VALUE);
  if (checked && alGetError() != AL_NO_ERROR) return false;
  return true;
}

struct OutputState {
  std::mutex lock;
  ALCcontext_struct* context = nullptr;
  bool open = false;
};
OutputState& Output() {
  static OutputState state;
  return state;
}

}  // namespace

ALCdevice_struct* alcOpenDeviceOn(std::unique_ptr<AudioOutput> output) {
  auto* device = new ALCdevice_struct(std::move(output));
  if (!OpenSteps(device, true)) {
    delete device;
    return nullptr;
  }
  return device;
}

ALCdevice_struct* alcOpenDevice() {
  SetAudioLogSink(&ToDebugConsole);
  if (ALCdevice_struct* device = alcOpenDeviceOn(std::make_unique<SdlAudioOutput>())) return device;
  MixerLog("Could not initialize audio output device.  Falling back to use dummy output.\n");
  auto* device = new ALCdevice_struct(std::make_unique<NullAudioOutput>());
  OpenSteps(device, false);
  alGetError();
  return device;
}

bool alcCloseDevice(ALCdevice_struct* device) {
  delete device;  // the destructor stops the thread and closes the output
  return true;
}

namespace {

// Makes the device the game's output with a current context; the caller
// holds the output's lock and has checked that none is open.
bool BecomeOutput(OutputState& state, ALCdevice_struct* device) {
  ALCcontext_struct* context = alcCreateContext(device);
  if (context == nullptr) {
    alcCloseDevice(device);
    return false;
  }
  alcMakeContextCurrent(context);
  state.context = context;
  state.open = true;
  return true;
}

}  // namespace

bool SoundOutput_Open(const char* const* deviceName, const char* const* deviceList) {
  OutputState& state = Output();
  std::lock_guard<std::mutex> guard(state.lock);
  if (state.open || ((deviceName == nullptr) != (deviceList == nullptr))) return false;
  return BecomeOutput(state, alcOpenDevice());
}

bool SoundOutput_OpenNull() {
  OutputState& state = Output();
  std::lock_guard<std::mutex> guard(state.lock);
  if (state.open) return false;
  SetAudioLogSink(&ToDebugConsole);
  ALCdevice_struct* device = alcOpenDeviceOn(std::make_unique<NullAudioOutput>());
  if (device == nullptr) return false;
  return BecomeOutput(state, device);
}

bool SoundOutput_Close() {
  OutputState& state = Output();
  std::lock_guard<std::mutex> guard(state.lock);
  if (!state.open) return false;
  alcMakeContextCurrent(nullptr);
  ALCdevice_struct* device = alcGetContextsDevice(state.context);
  // The mixing thread ends before the context it mixes is freed.
  if (device != nullptr && device->output) device->output->StopPlayback();
  alcDestroyContext(state.context);
  alcCloseDevice(device);
  state.context = nullptr;
  state.open = false;
  return true;
}

bool SoundOutput_IsOpen() {
  OutputState& state = Output();
  std::lock_guard<std::mutex> guard(state.lock);
  return state.open;
}

void alcGetIntegerv(ALCdevice_struct* device, int32_t param, int32_t size, int32_t* out) {
  if (param == ALC_CAPTURE_SAMPLES) {
    if (out != nullptr && size > 0) *out = (device && device->output) ? device->output->AvailableSamples() : 0;
    return;
  }
  MixerLog("TWOpenAl alcGetIntegerv currently does not support parameter %d\n", param);
}

const char* alcGetString(ALCdevice_struct* device, int32_t param) {
  if (param == ALC_DEVICE_SPECIFIER) return device ? "TWOpenAL Device" : nullptr;
  if (param == ALC_CAPTURE_DEVICE_SPECIFIER) {
    if (device == nullptr) return "";
    MixerLog("TWOpenAl alcGetString currently does not support getting the name of a device\n");
    return nullptr;
  }
  MixerLog("TWOpenAl alcGetIntegerv currently does not support parameter %d\n", param);
  return nullptr;
}

ALCdevice_struct* alcCaptureOpenDevice(const char* name, uint32_t frequency, int32_t format, int32_t bufferSize) {
  return nullptr;
}

bool alcCaptureCloseDevice(ALCdevice_struct* device) {
  if (device && device->output) {
    device->output->StopCapture();
    device->output->CloseCapture();
  }
  return true;
}

void alcCaptureStart(ALCdevice_struct* device) {
  if (device && device->output) device->output->StartCapture();
}

void alcCaptureStop(ALCdevice_struct* device) {
  if (device && device->output) device->output->StopCapture();
}

void alcCaptureSamples(ALCdevice_struct* device, void* buffer, int32_t samples) {
  if (device && device->output) device->output->CaptureSamples(buffer, samples);
}

}  // namespace kv
