#include "engine/audio/ogg/ogg_decoder.h"

#include <algorithm>
#include <cstring>

#include "engine/audio/mixer/mixer.h"
#include "engine/audio/sound/audio_system.h"
#include "engine/core/console.h"
#include "engine/core/memory.h"
#include "engine/base/file_io.h"
#include "engine/base/file_system.h"
#include "engine/base/save_area.h"

namespace kv {
namespace {

size_t MemRead(void* ptr, size_t size, size_t count, void* source) {
  auto* m = static_cast<OggMemorySource*>(source);
  if (size == 0 || m->position >= m->length) return 0;
  const int64_t want = static_cast<int64_t>(size * count);
  const int64_t n = std::min(want, m->length - m->position);
  std::memcpy(ptr, m->data + m->position, static_cast<size_t>(n));
  m->position += n;
  return static_cast<size_t>(n) / size;
}

int MemSeek(void* source, ogg_int64_t offset, int origin) {
  auto* m = static_cast<OggMemorySource*>(source);
  int64_t pos = 0;
  switch (origin) {
    case SEEK_SET: pos = offset; break;
    case SEEK_CUR: pos = m->position + offset; break;
    case SEEK_END: pos = m->length - offset; break;
    default: return -1;
  }
  if (pos < 0) return -1;  // never move before the start
  if (pos > m->length) {
    m->position = m->length;
    return -1;
  }
  m->position = pos;
  return 0;
}

int MemClose(void*) { return 0; }
long MemTell(void* source) { return static_cast<long>(static_cast<OggMemorySource*>(source)->position); }

}  // namespace

ov_callbacks Ogg_MemoryCallbacks() {
  ov_callbacks c;
  c.read_func = &MemRead;
  c.seek_func = &MemSeek;
  c.close_func = &MemClose;
  c.tell_func = &MemTell;
  return c;
}

int OggStream::OpenMemory(const uint8_t* data, int64_t length) {
  Close();
  if (data == nullptr || length <= 0) return OV_EREAD;
  memory_ = OggMemorySource{data, length, 0};
  const int r = ov_open_callbacks(&memory_, &vf_, nullptr, 0, Ogg_MemoryCallbacks());
  if (r != 0) return r;
  open_ = true;
  ReadInfo();
  return 0;
}

int OggStream::OpenFile(const std::string& path) {
  Close();
  file_ = LoadSave_OpenFile(path, "rb");  // regular files only: a FIFO would block the stream
  if (file_ == nullptr) return -1;
  const int r = ov_open(file_, &vf_, nullptr, 0);
  if (r != 0) {
    std::fclose(file_);  // Tremor leaves the file to us on failure
    file_ = nullptr;
    return r;
  }
  open_ = true;
  ReadInfo();
  return 0;
}

void OggStream::ReadInfo() {
  const vorbis_info* info = ov_info(&vf_, -1);
  channels_ = info != nullptr ? info->channels : 0;
  rate_ = info != nullptr ? static_cast<int32_t>(info->rate) : 0;
}

void OggStream::Close() {
  if (open_) ov_clear(&vf_);  // also closes file_
  open_ = false;
  file_ = nullptr;
  channels_ = rate_ = 0;
}

int32_t Ogg_DecodeWhole(const uint8_t* bytes, int32_t length, const char* name) {
  if (name == nullptr) name = "";
  DebugConsole().Output("Decoding ogg %s ...\n", name);
  OggStream stream;
  const int r = stream.OpenMemory(bytes, length);
  if (r != 0) {
    DebugConsole().Output("Error %d opening ogg stream for %s\n", r, name);
    return 0;
  }
  if (stream.Channels() < 1 || stream.Rate() <= 0) return 0;
  const int32_t frameBytes = stream.Channels() == 1 ? 2 : 4;
  const int32_t format = stream.Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
  const int64_t total = ov_pcm_total(stream.File(), -1);
  const int64_t size64 = total > 0 ? total * frameBytes : 0;
  if (size64 <= 0 || size64 > 0x7fffffff) {
    DebugConsole().Output("ERROR: failed to allocate buffer of %d bytes for sound %s\n",
                          static_cast<int32_t>(std::min<int64_t>(size64, 0x7fffffff)), name);
    return 0;
  }
  const int32_t size = static_cast<int32_t>(size64);
  char* pcm = static_cast<char*>(MemAlloc(static_cast<size_t>(size), __FILE__, __LINE__, false));
  if (pcm == nullptr) {
    DebugConsole().Output("ERROR: failed to allocate buffer of %d bytes for sound %s\n", size, name);
    return 0;
  }
  int32_t done = 0;
  while (done < size) {
    const long n = ov_read(stream.File(), pcm + done, size - done, nullptr);
    if (n < 0) DebugConsole().Output("ov_read error: %d\n", static_cast<int>(n));
    if (n <= 0) break;
    done += static_cast<int32_t>(n);
  }
  if (done != size) DebugConsole().Output("Ogg unexpected decompressed size: %d (expected: %d)\n", done, size);
  int32_t buffer = 0;
  alGenBuffers(1, &buffer);
  if (buffer <= 0) {
    MemFree(pcm);
    return 0;
  }
  // Only whole frames are handed over.
  alBufferData(buffer, format, pcm, done - done % frameBytes, stream.Rate());
  if (Audio_CheckError("DecompressOgg: alBufferData") != 0) {
    alDeleteBuffers(1, &buffer);
    MemFree(pcm);
    return 0;
  }
  return buffer;
}

void Ogg_SoundInfo(AudioAsset* asset) {
  if (asset == nullptr) return;
  OggStream stream;
  if (asset->streamed) {
    if (asset->resolvedPath.empty()) {
      const std::string path = LoadSave_MapReadPath(asset->fileName.c_str());
      if (path.empty() || !FileExistsOnDisk(path)) {
        DebugConsole().Output("can't find file for %s at %s\n", asset->fileName.c_str(), path.c_str());
        return;
      }
      asset->resolvedPath = path;
    }
    if (stream.OpenFile(asset->resolvedPath) != 0) return;
  } else if (stream.OpenMemory(asset->data, asset->dataLength) != 0) {
    return;
  }
  const int64_t total = ov_pcm_total(stream.File(), -1);
  const bool valid = total >= 0 && stream.Rate() > 0;
  asset->length = valid ? static_cast<float>(static_cast<double>(total) / stream.Rate()) : 0.0f;
  asset->sampleRate = stream.Rate();
  asset->channels = stream.Channels();
  asset->sampleCount = valid ? total : 0;
}

}  // namespace kv
