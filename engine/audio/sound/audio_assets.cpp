// Sound assets: filled from the archive's sound list, audio-group names and
// sound data, made playable at preparation, and named.
#include <limits>

#include "engine/audio/mixer/mixer.h"
#include "engine/audio/sound/audio.h"
#include "engine/audio/sound/audio_hooks.h"
#include "engine/audio/sound/audio_system.h"
#include "engine/core/console.h"

namespace kv {

namespace {

std::unique_ptr<AudioAsset> AssetFromRecord(const SoundRecord& record) {
  SoundRecord kind = record;
  SoundRecord_ApplyKind(kind);
  auto asset = std::make_unique<AudioAsset>();
  asset->fileName = record.fileName;
  asset->gain = record.volume;
  asset->pitch = 1.0f;  // the entry's pitch is not used
  asset->audoIndex = record.audoIndex;
  asset->group = static_cast<int32_t>(record.group);
  asset->mixerBuffer = 0;
  asset->length = -1.0f;
  asset->channels = 1;
  asset->streamed = kind.streamFlag;
  asset->compressed = kind.compressFlag;
  asset->decodeOnLoad = kind.decompressOnLoad;
  return asset;
}

int32_t ClampLength(uint32_t length) {
  return length > static_cast<uint32_t>(std::numeric_limits<int32_t>::max()) ? std::numeric_limits<int32_t>::max()
                                                                             : static_cast<int32_t>(length);
}

}  // namespace

bool Audio_Load(const std::vector<SoundRecord>& sounds) {
  StartupConsole().Output("Audio_Load()\n");
  AudioSystemState& a = AudioSystem();
  const int32_t count = static_cast<int32_t>(sounds.size());
  a.assets.Resize(count);
  a.names.resize(sounds.size());
  for (int32_t i = 0; i < count; ++i) {
    const SoundRecord& record = sounds[static_cast<size_t>(i)];
    if (!record.present) {
      a.assets.Set(i, nullptr);
      a.names[static_cast<size_t>(i)].reset();
      continue;
    }
    a.assets.Set(i, AssetFromRecord(record));
    a.names[static_cast<size_t>(i)] = record.name;
  }
  return true;
}

bool AudioGroup_Load(const std::vector<std::string>& names) {
  StartupConsole().Output("AudioGroup_Load()\n");
  AudioSystem().groupNames = names;
  return true;
}

bool Audio_WAVs(const std::vector<AudioDataRecord>& entries, int32_t group) {
  StartupConsole().Output("Audio_WAVs()\n");
  AudioSystemState& a = AudioSystem();
  const bool groups = Audio_GroupsDeclared();
  for (int32_t i = 0; i < a.assets.Count(); ++i) {
    AudioAsset* asset = a.assets.Get(i);
    if (asset == nullptr) continue;
    if (!groups) asset->group = 0;
    if (asset->group != group) continue;
    // An index outside the list (streamed sounds have -1) attaches nothing.
    const int32_t index = asset->audoIndex;
    const AudioDataRecord* entry =
        index >= 0 && static_cast<size_t>(index) < entries.size() ? &entries[static_cast<size_t>(index)] : nullptr;
    asset->hasEntry = entry != nullptr && entry->data != nullptr;
    asset->entryData = asset->hasEntry ? entry->data : nullptr;
    asset->entryLength = asset->hasEntry ? entry->length : 0;
  }
  return true;
}

void Audio_LoadFromArchive() {
  const ArchiveSoundTables& t = ArchiveSounds();
  AudioSystem().groupNames.clear();
  Audio_Load(t.sounds);
  if (!t.groups.empty()) AudioGroup_Load(t.groups);
  Audio_WAVs(t.audio, 0);
}

void Audio_PrepareAsset(AudioAsset* asset, int32_t group) {
  if (AudioSystem().disabled || asset == nullptr || !asset->hasEntry) return;
  if (Audio_GroupsDeclared()) {
    if (asset->group != group) return;
  } else {
    asset->group = 0;
  }
  if (asset->streamed) {
    asset->resolvedPath.clear();  // looked up on first play
    return;
  }
  // A second preparation (a group loaded again) replaces the old buffer.
  asset->DropMixerBuffer();
  if (asset->mixerBuffer < 0) asset->mixerBuffer = 0;
  const uint8_t* bytes = asset->entryData;
  const int32_t length = ClampLength(asset->entryLength);
  if (asset->decodeOnLoad) {
    asset->data = bytes;
    asset->dataLength = length;
    const AudioHooks& hooks = Audio_Hooks();
    const int32_t buffer = hooks.oggDecodeWhole != nullptr ? hooks.oggDecodeWhole(bytes, length, asset->fileName.c_str()) : 0;
    if (buffer > 0) {
      asset->mixerBuffer = buffer;
      alBufferOwnsData(buffer);
    }
  } else if (asset->compressed) {
    asset->data = bytes;
    asset->dataLength = length;
  } else {
    const int32_t buffer = alCreateBufferFromWave(bytes, asset->entryLength);
    if (alGetError() == AL_NO_ERROR && buffer != 0) asset->mixerBuffer = buffer;
  }
}

void Audio_Prepare() {
  if (!Audio_Running()) return;
  if (Audio_Hooks().groupBuildLists != nullptr) Audio_Hooks().groupBuildLists();
  AudioSystemState& a = AudioSystem();
  for (int32_t i = 0; i < a.assets.Count(); ++i) Audio_PrepareAsset(a.assets.Get(i), 0);
}

std::string Audio_GetName(int32_t id) {
  const char* undefined = "<undefined>";
  if (!AudioSystem().inUse) return undefined;
  if (Audio_IsVoiceId(id)) {
    const AudioVoice* voice = Audio_FindVoice(id);
    id = voice != nullptr ? voice->soundId : -1;
  }
  const char* name = Audio_NameAt(id);
  return name != nullptr && id < AudioSystem().assets.Count() ? name : undefined;
}

int32_t Audio_GetType(int32_t id) {
  if (AudioSystem().disabled) return -1;
  const AudioAsset* asset = Audio_GetSound(id);
  if (asset == nullptr) return -1;
  return asset->streamed ? 1 : 0;
}

}  // namespace kv
