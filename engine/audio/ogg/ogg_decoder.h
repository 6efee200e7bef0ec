// Ogg Vorbis decoding over Tremor: a stream opened over bytes in memory or a
// file on disk, whole-sound decoding into a mixer buffer, and the sound
// information (length, rate, channels, sample count) of an asset.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include <tremor/ivorbisfile.h>

#include "engine/audio/sound/audio_records.h"

namespace kv {

// Bytes in memory read by Tremor through callbacks; the bytes must outlive
// the open stream.
struct OggMemorySource {
  const uint8_t* data = nullptr;
  int64_t length = 0;
  int64_t position = 0;
};
ov_callbacks Ogg_MemoryCallbacks();

// An open Tremor stream over memory or a file; closed on destruction.
class OggStream {
 public:
  OggStream() = default;
  ~OggStream() { Close(); }
  OggStream(const OggStream&) = delete;
  OggStream& operator=(const OggStream&) = delete;

  // 0 on success, else Tremor's error code (a missing file gives -1).
  int OpenMemory(const uint8_t* data, int64_t length);
  int OpenFile(const std::string& path);
  void Close();
  bool IsOpen() const { return open_; }
  OggVorbis_File* File() { return &vf_; }
  int32_t Channels() const { return channels_; }
  int32_t Rate() const { return rate_; }

 private:
  void ReadInfo();
  OggVorbis_File vf_{};
  OggMemorySource memory_;
  FILE* file_ = nullptr;
  bool open_ = false;
  int32_t channels_ = 0;
  int32_t rate_ = 0;
};

// Decodes Ogg bytes whole into a new mixer buffer made from MemAlloc'd PCM
// (the caller hands ownership to the buffer); returns the buffer name, or 0
// when the bytes could not be decoded. `name` is used in messages.
int32_t Ogg_DecodeWhole(const uint8_t* bytes, int32_t length, const char* name);
// Fills the asset's length, rate, channels and sample count from its Ogg
// data (bytes in memory, or its file for streamed sounds).
void Ogg_SoundInfo(AudioAsset* asset);

}  // namespace kv
