// Buffers of the current context: sample frames the sources play. A buffer
// points at its data without copying it (unless it owns it, see
// alBufferOwnsData).
#pragma once
#include <cstdint>

namespace kv {

void alGenBuffers(int32_t n, int32_t* ids);
// Deletes buffers; a buffer still playing or queued on a source is first
// detached from it (the source stops when it was its current buffer).
void alDeleteBuffers(int32_t n, const int32_t* ids);
void alBufferData(int32_t id, int32_t format, const void* data, int32_t size, int32_t frequency);
void alGetBufferi(int32_t id, int32_t param, int32_t* out);
bool alIsBuffer(int32_t id);
void alSetBufferName(int32_t id, const char* name);
// The buffer frees its data with MemFree when it is deleted.
void alBufferOwnsData(int32_t id);

// Makes a buffer over the samples of a RIFF WAVE image, in place (the image
// must outlive the buffer). Returns the buffer id, or 0 when the image is
// not 8- or 16-bit integer PCM in one or two channels, or is malformed.
int32_t alCreateBufferFromWave(const void* image, uint32_t size);

}  // namespace kv
