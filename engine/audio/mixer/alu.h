// Mixing: panning layout, per-source gains, the sample readers, the ramped
// mix and moving sources through their buffers.
#pragma once
#include <cstdint>

#include "engine/audio/mixer/al_types.h"

namespace kv {

// Builds the device's speaker layout (stereo: front-left at -90 degrees on
// channel 0, front-right at +90 on channel 1) and its 512-direction table.
void ALu_BuildPanningTable(ALCdevice_struct* device);

// Mixes `frames` frames of every playing source of the current context into
// `output` in the device's format. Without a current context nothing is
// written. Takes the context's lock.
void ALu_MixChunk(ALCdevice_struct* device, void* output, int32_t frames);

// Moves every playing source by `frames` output frames (or by its late-start
// frames), through its queue, stopping sources at their end.
void ALu_AdvanceSources(ALCdevice_struct* device, int32_t frames);

// Per-speaker gains of a source for `gain` (distance, cone, min/max,
// listener gain, panning). Entries past the speaker count are 0.
void ALu_SourceGains(const ALsource_struct* source, const ALCcontext_struct* context,
                     const ALCdevice_struct* device, float gain, float gains[kMaxOutputChannels]);

// A sample reader: resamples from the source's position (the source is not
// changed) into `scratch`, interleaved with the buffer's channel count.
// Returns the frames produced (fewer when the source's data ends).
using ALuSampleReader = int32_t (*)(float* scratch, int32_t frames, const ALbuffer_struct* buffer,
                                    const ALsource_struct* source, const ALCdevice_struct* device);
// The reader for (channels, bytes per sample), or null when there is none.
ALuSampleReader ALu_ReaderFor(int32_t channels, int32_t bytesPerSample);

// Adds `frames` frames of `scratch` (sourceChannels interleaved) into
// `output` (deviceChannels interleaved), each output channel's gain moving
// from previous to target over `rampLength` frames.
void ALu_MixRamped(int32_t sourceChannels, const float* scratch, int32_t deviceChannels, float* output,
                   const float* previous, const float* target, int32_t rampLength, int32_t frames);

}  // namespace kv
