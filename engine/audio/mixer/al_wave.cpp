// RIFF WAVE images to buffers. Every read is bounds-checked against the
// bytes left, so truncated or corrupt images give 0 instead of overreading.
#include <cstring>

#include "engine/audio/mixer/al_buffer.h"
#include "engine/audio/mixer/al_context.h"
#include "engine/audio/mixer/al_tokens.h"

namespace kv {

namespace {

class WaveCursor {
 public:
  WaveCursor(const uint8_t* p, uint32_t left) : p_(p), left_(left) {}
  bool Take(void* out, uint32_t n) {
    if (left_ < n) return false;
    std::memcpy(out, p_, n);
    p_ += n;
    left_ -= n;
    return true;
  }
  bool U16(uint32_t* v) {
    uint8_t b[2];
    if (!Take(b, 2)) return false;
    *v = b[0] | (b[1] << 8);
    return true;
  }
  bool U32(uint32_t* v) {
    uint8_t b[4];
    if (!Take(b, 4)) return false;
    *v = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
    return true;
  }
  bool Tag(char out[4]) { return Take(out, 4); }
  bool Skip(uint32_t n) {
    if (left_ < n) return false;
    p_ += n;
    left_ -= n;
    return true;
  }
  const uint8_t* here() const { return p_; }
  uint32_t left() const { return left_; }

 private:
  const uint8_t* p_;
  uint32_t left_;
};

int32_t WaveFormat(uint32_t channels, uint32_t bits) {
  if (channels == 1 && bits == 8) return AL_FORMAT_MONO8;
  if (channels == 1 && bits == 16) return AL_FORMAT_MONO16;
  if (channels == 2 && bits == 8) return AL_FORMAT_STEREO8;
  if (channels == 2 && bits == 16) return AL_FORMAT_STEREO16;
  return 0;
}

int32_t MakeBuffer(int32_t format, const uint8_t* data, uint32_t size, uint32_t rate) {
  if (format == 0 || size > INT32_MAX || rate > INT32_MAX) return 0;
  int32_t id = 0;
  alGenBuffers(1, &id);
  if (alGetError() != AL_NO_ERROR || id == 0) return 0;
  alBufferData(id, format, data, static_cast<int32_t>(size), static_cast<int32_t>(rate));
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &id);  // a rejected image leaves no buffer behind
    return 0;
  }
  return id;
}

}  // namespace

int32_t alCreateBufferFromWave(const void* image, uint32_t size) {
  if (image == nullptr) return 0;
  WaveCursor in(static_cast<const uint8_t*>(image), size);
  char tag[4];
  uint32_t riffSize = 0;
  if (!in.Tag(tag) || std::memcmp(tag, "RIFF", 4) != 0) return 0;
  if (!in.U32(&riffSize)) return 0;
  if (!in.Tag(tag) || std::memcmp(tag, "WAVE", 4) != 0) return 0;

  bool haveFormat = false;
  uint32_t channels = 0, rate = 0, bits = 0;
  for (;;) {
    uint32_t chunkSize = 0;
    if (!in.Tag(tag) || !in.U32(&chunkSize)) return 0;
    if (std::memcmp(tag, "fmt ", 4) == 0) {
      uint32_t formatTag = 0, ignored = 0;
      if (chunkSize < 16) return 0;
      if (!in.U16(&formatTag) || !in.U16(&channels) || !in.U32(&rate) || !in.U32(&ignored) ||
          !in.U16(&ignored) || !in.U16(&bits) || !in.Skip(chunkSize - 16)) {
        return 0;
      }
      if (formatTag != 1) return 0;
      haveFormat = true;
    } else if (std::memcmp(tag, "data", 4) == 0) {
      if (!haveFormat || chunkSize > in.left()) return 0;
      return MakeBuffer(WaveFormat(channels, bits), in.here(), chunkSize, rate);
    } else if (!in.Skip(chunkSize)) {
      return 0;
    }
    if ((chunkSize & 1) != 0 && in.left() > 0) in.Skip(1);
  }
}

}  // namespace kv
