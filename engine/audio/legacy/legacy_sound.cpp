// CSound and the legacy sound table.
#include "engine/audio/legacy/legacy_sound.h"

#include <cstring>
#include <memory>
#include <optional>

#include "engine/audio/legacy/sound_hardware.h"
#include "engine/core/console.h"
#include "engine/base/file_io.h"
#include "engine/base/file_system.h"

namespace kv {

namespace {

struct LegacySoundTable {
  std::vector<std::unique_ptr<CSound>> sounds;
  std::vector<std::optional<std::string>> names;
};

LegacySoundTable& Table() {
  static LegacySoundTable table;
  return table;
}

// Platform hooks of this system that do nothing: effects, pan and the
// release of a hardware slot.
void EffectHook(int32_t slot, int32_t effects) {}
void PanHook(int32_t slot, double pan) {}
void ReleaseSlotHook(int32_t slot) {}

}  // namespace

CSound::CSound() { Reset(); }

CSound::~CSound() { Reset(); }

void CSound::Reset() {
  extension.clear();
  fileName.clear();
  stream.clear();
  hasStream = false;
  kind = -1;
  volume = 1.0;
  pan = 0.0;
  effects = 0;
  preload = true;
  if (hardwareSlot >= 0) ReleaseSlotHook(hardwareSlot);
  hardwareSlot = -1;
}

void CSound::InitFromEntry(const SoundRecord& entry) {
  Reset();
  kind = static_cast<int32_t>(entry.flags);
  extension = entry.type;
  fileName = entry.fileName;
  effects = static_cast<int32_t>(entry.effects);
  volume = entry.volume;
  pan = entry.pitch;  // the pan field shares the slot of the newer pitch
  preload = entry.group != 0;
  audioEntryIndex = static_cast<uint32_t>(entry.audoIndex);
}

bool CSound::LoadFromFile(const std::string& path, int32_t newKind, bool newPreload) {
  Reset();
  if (!FileExistsOnDisk(path)) return false;
  extension = FileName_Ext(path);
  fileName = FileName_Name(path);
  std::optional<FileBytes> bytes = LoadSave_ReadFile(path);
  stream = bytes.has_value() ? std::move(*bytes) : std::vector<uint8_t>();
  hasStream = true;
  kind = newKind;
  preload = newPreload;
  if (preload) LoadIntoHardware();
  return true;
}

void CSound::Preload() {
  if (preload) LoadIntoHardware();
}

int32_t CSound::GetSoundId() {
  if (hardwareSlot == -1) LoadIntoHardware();
  return hardwareSlot;
}

void CSound::LoadIntoHardware() {
  SoundHardware().loadName = fileName;
  int32_t slot = -1;
  if (kind != kLegacySoundNormal && extension.compare(0, 4, ".mp3") == 0) {
    slot = SoundSlot_LoadData(nullptr, 0, kind);
  } else if (kind == kLegacySoundNormal || kind == kLegacySoundBackground || kind == kLegacySound3D) {
    if (archiveData != nullptr) {
      slot = SoundSlot_LoadData(archiveData, archiveLength, kind);
    } else if (hasStream) {
      slot = SoundSlot_LoadStream(stream, kind);
    }
  } else if (kind == kLegacySoundMedia) {
    slot = SoundSlot_LoadData(nullptr, 0, kind);
  }
  if (slot < 0) return;
  hardwareSlot = slot;
  if (effects > 0) EffectHook(slot, effects);
  SoundSlot_SetVolume(slot, static_cast<float>(volume), 0);
  PanHook(slot, pan);
}

bool CSound::Discard() {
  if (hardwareSlot < 0) return false;
  SoundSlot_Stop(fileName, hardwareSlot);
  SoundSlot_Release(hardwareSlot);
  hardwareSlot = -1;
  return true;
}

bool CSound::Restore() {
  if (hardwareSlot < 0) LoadIntoHardware();
  return hardwareSlot >= 0;
}

bool Sound_Init(const std::vector<SoundRecord>& entries) {
  DebugConsole().Output("Sound_Init()\n");
  LegacySoundTable& t = Table();
  t.sounds.clear();
  t.sounds.resize(entries.size());
  t.names.assign(entries.size(), std::nullopt);
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!entries[i].present) continue;
    t.sounds[i] = std::make_unique<CSound>();
    t.sounds[i]->InitFromEntry(entries[i]);
    t.names[i] = entries[i].name;
  }
  return true;
}

bool Wave_Init(const std::vector<AudioDataRecord>& entries) {
  DebugConsole().Output("Wave_Init()\n");
  for (std::unique_ptr<CSound>& s : Table().sounds) {
    if (!s) continue;
    const uint32_t index = s->audioEntryIndex;
    const AudioDataRecord* entry = index < entries.size() ? &entries[index] : nullptr;
    s->archiveData = entry != nullptr ? entry->data : nullptr;
    s->archiveLength = entry != nullptr && entry->data != nullptr ? entry->length : 0;
  }
  return true;
}

void Sound_Clear() {
  Table().sounds.clear();
  Table().names.clear();
}

void Sound_FreeAll() { Sound_Clear(); }

bool Sound_PreloadAll() {
  for (std::unique_ptr<CSound>& s : Table().sounds) {
    if (s) s->Preload();
  }
  return true;
}

int32_t Sound_Count() { return static_cast<int32_t>(Table().sounds.size()); }

bool Sound_Exists(int32_t index) { return Sound_Get(index) != nullptr; }

CSound* Sound_Get(int32_t index) {
  if (index < 0 || index >= Sound_Count()) return nullptr;
  return Table().sounds[static_cast<size_t>(index)].get();
}

const char* Sound_GetName(int32_t index) {
  if (!Sound_Exists(index)) return "<undefined>";
  const std::optional<std::string>& name = Table().names[static_cast<size_t>(index)];
  return name.has_value() ? name->c_str() : "<undefined>";
}

int32_t Sound_FindByName(const char* name) {
  if (name == nullptr) return -1;
  const LegacySoundTable& t = Table();
  for (size_t i = 0; i < t.sounds.size(); ++i) {
    if (t.sounds[i] && t.names[i].has_value() && std::strcmp(t.names[i]->c_str(), name) == 0) {
      return static_cast<int32_t>(i);
    }
  }
  return -1;
}

int32_t Sound_Add(const char* fileName, int32_t kind, bool preload) {
  LegacySoundTable& t = Table();
  const std::string file = fileName != nullptr ? fileName : "";
  t.sounds.push_back(std::make_unique<CSound>());
  t.names.emplace_back(file);
  const bool loaded = t.sounds.back()->LoadFromFile(file, kind, preload);
  return loaded ? Sound_Count() - 1 : -1;
}

bool Sound_Replace(int32_t index, const char* fileName, int32_t kind, bool preload) {
  if (index < 0 || index >= Sound_Count()) return false;
  std::unique_ptr<CSound>& slot = Table().sounds[static_cast<size_t>(index)];
  slot = std::make_unique<CSound>();
  return slot->LoadFromFile(fileName != nullptr ? fileName : "", kind, preload);
}

bool Sound_Delete(int32_t index) {
  if (!Sound_Exists(index)) return false;
  Table().sounds[static_cast<size_t>(index)].reset();
  Table().names[static_cast<size_t>(index)].reset();
  return true;
}

}  // namespace kv
