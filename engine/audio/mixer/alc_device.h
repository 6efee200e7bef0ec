// The mixer's output: opening a device (the SDL output, falling back to the
// null output), the single open output of the game, device queries and the
// capture entry points (no capture device exists).
#pragma once
#include <cstdint>
#include <memory>

#include "engine/audio/mixer/al_types.h"

namespace kv {

// Opens the SDL output; when any step fails, prints the fallback line and
// opens the null output instead. Never returns null.
ALCdevice_struct* alcOpenDevice();
// Opens a device over `output` (playback opened, panning table built,
// format reset, thread started). Returns null when a step fails.
ALCdevice_struct* alcOpenDeviceOn(std::unique_ptr<AudioOutput> output);
// Stops the device's thread, closes its output and frees it.
bool alcCloseDevice(ALCdevice_struct* device);

// Opens the game's one output with its context made current. False when it
// is already open or exactly one of the two pointers is null.
bool SoundOutput_Open(const char* const* deviceName, const char* const* deviceList);
// Opens the game's one output on the null device (paced in real time, the
// samples thrown away) without trying the sound card. False when an output
// is open already.
bool SoundOutput_OpenNull();
// Closes the output opened by either. False when none is open.
bool SoundOutput_Close();
bool SoundOutput_IsOpen();

void alcGetIntegerv(ALCdevice_struct* device, int32_t param, int32_t size, int32_t* out);
const char* alcGetString(ALCdevice_struct* device, int32_t param);

ALCdevice_struct* alcCaptureOpenDevice(const char* name, uint32_t frequency, int32_t format, int32_t bufferSize);
bool alcCaptureCloseDevice(ALCdevice_struct* device);
void alcCaptureStart(ALCdevice_struct* device);
void alcCaptureStop(ALCdevice_struct* device);
void alcCaptureSamples(ALCdevice_struct* device, void* buffer, int32_t samples);

}  // namespace kv
