// Hardware slots of the legacy sounds, and the routing of plays, stops and
// volumes to the wave records or to the media player.
#include <cstring>

#include "engine/audio/legacy/sound_hardware.h"
#include "engine/audio/mixer/al_buffer.h"
#include "engine/audio/mixer/al_source.h"
#include "engine/audio/sound/audio_system.h"

namespace kv {

namespace {

bool NoAudio() { return AudioSystem().disabled; }

bool EndsWith(const std::string& text, const char* suffix) {
  const size_t n = std::strlen(suffix);
  return text.size() >= n && text.compare(text.size() - n, n, suffix) == 0;
}

bool IsMediaName(const std::string& fileName) {
  const std::string& media = SoundHardware().mediaName;
  return !media.empty() && fileName == media;
}

SoundHardwareRecord* RecordOf(int32_t slot) {
  SoundSlot* s = SoundSlot_Get(slot);
  return s != nullptr ? s->record.get() : nullptr;
}

}  // namespace

SoundSlot* SoundSlot_Get(int32_t slot) {
  std::vector<SoundSlot>& slots = SoundHardware().slots;
  return slot >= 0 && static_cast<size_t>(slot) < slots.size() ? &slots[static_cast<size_t>(slot)] : nullptr;
}

int32_t SoundSlot_Alloc(int32_t kind) {
  if (NoAudio()) return -1;
  std::vector<SoundSlot>& slots = SoundHardware().slots;
  size_t index = 0;
  while (index < slots.size() && slots[index].inUse) ++index;
  if (index == slots.size()) slots.emplace_back();
  SoundSlot& s = slots[index];
  s.inUse = true;
  s.kind = kind == 3 ? 1 : kind;
  s.record.reset();
  return static_cast<int32_t>(index);
}

int32_t SoundSlot_LoadData(const uint8_t* data, uint32_t size, int32_t kind) {
  const int32_t slot = SoundSlot_Alloc(kind);
  SoundSlot* s = SoundSlot_Get(slot);
  if (s != nullptr && data != nullptr && s->kind != 1) s->record = SoundHardware_Load(data, size);
  return slot;
}

int32_t SoundSlot_LoadStream(const std::vector<uint8_t>& bytes, int32_t kind) {
  const int32_t slot = SoundSlot_Alloc(kind);
  SoundSlot* s = SoundSlot_Get(slot);
  if (s != nullptr) s->record = SoundHardware_Load(bytes.data(), static_cast<uint32_t>(bytes.size()));
  return slot;
}

bool SoundSlot_Release(int32_t slot) {
  SoundSlot* s = SoundSlot_Get(slot);
  if (s == nullptr || !s->inUse) return false;
  if (SoundHardwareRecord* record = s->record.get()) {
    SoundHardware_Stop(record);
    alDeleteSources(static_cast<int32_t>(record->sources.size()), record->sources.data());
    alDeleteBuffers(1, &record->buffer);
  }
  s->record.reset();
  s->inUse = false;
  s->kind = 0;
  return true;
}

void SoundSlot_Play(const std::string& fileName, int32_t slot, bool loop) {
  if (NoAudio()) return;
  if (EndsWith(fileName, ".mp3")) {
    SoundHardware_PlayMP3(fileName, loop);
    SoundHardware().mediaName = fileName;
  } else if (EndsWith(fileName, ".mid") || EndsWith(fileName, ".midi")) {
    SoundHardware_PlayMIDI(fileName, loop);
    SoundHardware().mediaName = fileName;
  } else {
    SoundHardware_Play(RecordOf(slot), loop);
  }
}

void SoundSlot_Stop(const std::string& fileName, int32_t slot) {
  if (NoAudio()) return;
  if (IsMediaName(fileName)) {
    SoundHardware_StopMusic();
    SoundHardware().mediaName.clear();
  } else {
    SoundHardware_Stop(RecordOf(slot));
  }
}

bool SoundSlot_IsPlaying(const std::string& fileName, int32_t slot) {
  if (NoAudio()) return false;
  if (IsMediaName(fileName)) return SoundHardware_PlayingMP3();
  return SoundHardware_Playing(RecordOf(slot));
}

void SoundSlot_StopAll() {
  if (NoAudio()) return;
  for (SoundSlot& s : SoundHardware().slots) SoundHardware_Stop(s.record.get());
  SoundHardware_StopMusic();
}

void SoundSlot_SetVolume(int32_t slot, float volume, int32_t milliseconds) {
  if (NoAudio()) return;
  SoundSlot* s = SoundSlot_Get(slot);
  if (s == nullptr) return;
  if (s->kind == 1) {
    SoundHardware_SetVolume(nullptr, volume, milliseconds);  // the music
  } else if (s->record != nullptr) {
    SoundHardware_SetVolume(s->record.get(), volume, milliseconds);
  }
}

}  // namespace kv
