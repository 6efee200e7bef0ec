#include "engine/audio/sync/sync_groups.h"

#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/audio/mixer/mixer.h"
#include "engine/audio/ogg/ogg_decoder.h"
#include "engine/audio/sound/audio.h"
#include "engine/audio/sound/audio_hooks.h"
#include "engine/audio/sound/audio_system.h"
#include "engine/core/console.h"
#include "engine/base/file_system.h"
#include "engine/base/save_area.h"

namespace kv {
namespace {

std::vector<std::unique_ptr<OggSyncGroup>>& Table() {
  static std::vector<std::unique_ptr<OggSyncGroup>> table;
  return table;
}

bool g_syncThreadsRun = true;

int64_t NowMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch()).count();
}

int RunSync(Thread* thread) {
  auto* g = static_cast<OggSyncGroup*>(thread->UserData());
  for (;;) {
    const int64_t start = NowMicros();
    if (!g->SyncPass()) break;
    const int64_t tookMs = (NowMicros() - start) / 1000;
    if (16 - tookMs > 0) Thread_Sleep(static_cast<uint32_t>(16 - tookMs));
  }
  g->Leave();
  return 0;
}

int32_t Format(const SOggChannel& first) {
  return first.stream.Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
}

void UnqueueAll(int32_t source) {
  int32_t queued = 0;
  alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
  for (int32_t i = 0; i < queued; ++i) {
    int32_t b = 0;
    alSourceUnqueueBuffers(source, 1, &b);
  }
}

void FreeGroup(OggSyncGroup* g) {
  for (auto& c : g->channels) c->Close();
  g->channels.clear();
  if (alcGetCurrentContext() != nullptr) {
    if (g->source > 0) {
      alSourceStop(g->source);
      UnqueueAll(g->source);
      alDeleteSources(1, &g->source);
    }
    alDeleteBuffers(2, g->buffers);
  }
}

void PrintText(OggSyncGroup* g) {
  std::string text;
  {
    MutexLock hold(g->lock);
    text.swap(g->text);
  }
  if (!text.empty()) DebugConsole().Output("(%d): %s", g->index, text.c_str());
}

}  // namespace

int32_t OggSyncGroup::FillMix(SOggChannel& stem, int32_t block) {
  const int32_t bytes = stem.Decode(looping);
  if (bytes > 0) {
    const int16_t* s = reinterpret_cast<const int16_t*>(stem.pcm + stem.nextHalf * kOggHalfBytes);
    const int32_t n = bytes / 2;
    const float last = stem.lastGain;
    const float now = stem.asset != nullptr ? stem.asset->gain : 0.0f;
    int16_t* out = blocks[block];
    for (int32_t i = 0; i < n; ++i) {
      const float g = static_cast<float>(double{last} + (double{now} - double{last}) * i / n);
      double v = std::trunc(double{g} * s[i] + out[i]);
      if (v < -32767.0) v = -32767.0;
      if (v > 32767.0) v = 32767.0;
      out[i] = static_cast<int16_t>(v);
    }
    stem.lastGain = now;
  }
  stem.nextHalf ^= 1;
  return bytes;
}

void OggSyncGroup::MixBlock(int32_t block) {
  for (int32_t i = 0; i < inUse && i < static_cast<int32_t>(channels.size()); ++i) {
    SOggChannel& c = *channels[static_cast<size_t>(i)];
    if (!c.IsOpen() || c.asset == nullptr || c.totalSamples <= 0) continue;
    uint8_t busy = 0;
    {
      MutexLock hold(lock);
      busy = c.busy;
    }
    if (busy == 0 || (c.lastGain < 0.01f && c.asset->gain < 0.01f)) continue;  // silent: not decoded
    ++c.buffersPlayed;
    const int64_t target = mixPosition % c.totalSamples;
    if (ov_pcm_tell(c.stream.File()) != target) ov_pcm_seek(c.stream.File(), target);
    if (FillMix(c, block) == 0) {
      c.Close();
      c.buffersPlayed = 0;
      c.ClearBusy();
    }
  }
}

bool OggSyncGroup::SyncPass() {
  bool start = false, stop = false, pause = false, resume = false;
  {
    MutexLock hold(lock);
    start = startRequest;
    stop = stopRequest;
    pause = pauseRequest;
    resume = resumeRequest;
    startRequest = stopRequest = pauseRequest = resumeRequest = false;
    if (finished || quit) return false;
    for (auto& c : channels) {
      if (c->request != 0) c->asset = c->requestedAsset;
      c->request = 0;
    }
  }
  int32_t state = 0;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  const int32_t stems = static_cast<int32_t>(channels.size());
  if (start) {
    if (state == AL_PLAYING) {
      Message("OggSyncThread already playing, ignoring new play request\n");
      return true;
    }
    std::memset(blocks, 0, sizeof blocks);
    mixPosition = 0;
    inUse = 0;
    {
      MutexLock hold(lock);
      for (int32_t i = 0; i < stems; ++i) {
        if (channels[static_cast<size_t>(i)]->requestedAsset != nullptr) inUse = i + 1;
      }
    }
    currentBlock = 0;
    for (int32_t i = 0; i < inUse; ++i) {
      SOggChannel& c = *channels[static_cast<size_t>(i)];
      c.Close();
      if (c.asset == nullptr) continue;
      if (!c.Open()) {
        Message("failed to open stream file!");
        MutexLock hold(lock);
        finished = true;
        return true;
      }
      c.state = kOggLooping;
      c.nextHalf = 0;
      c.lastGain = c.asset->gain;
      c.totalSamples = ov_pcm_total(c.stream.File(), -1);
      if (c.asset->gain >= 0.01f && FillMix(c, 0) == 0) {
        c.Close();
        c.ClearBusy();
      }
    }
    const SOggChannel& first = *channels[0];
    const int32_t channelsOfFirst = first.stream.Channels() > 0 ? first.stream.Channels() : 1;
    const int32_t rate = first.stream.Rate() > 0 ? first.stream.Rate() : 44100;
    const int64_t blockSamples = kSyncBlockBytes / (2 * channelsOfFirst);
    alSourceStop(source);
    UnqueueAll(source);
    alBufferData(buffers[0], Format(first), blocks[0], kSyncBlockBytes, rate);
    mixPosition += blockSamples;
    playedBase = mixPosition;
    MixBlock(1);
    alBufferData(buffers[1], Format(first), blocks[1], kSyncBlockBytes, rate);
    mixPosition += blockSamples;
    alSourceQueueBuffers(source, 2, buffers);
    playedBase = mixPosition;
    alSourcePlay(source);
    alSourcef(source, AL_GAIN, 1.0f);
    currentBlock = 0;
    return true;
  }
  bool restart = false;
  if (stop) {
    alSourceStop(source);
    UnqueueAll(source);
    inUse = 0;
  } else if (inUse > 0 && state == AL_STOPPED) {
    restart = true;
  }
  if (!stop && inUse > 0 && (state == AL_PLAYING || restart)) {
    const SOggChannel& first = *channels[0];
    const int32_t channelsOfFirst = first.stream.Channels() > 0 ? first.stream.Channels() : 1;
    const int32_t rate = first.stream.Rate() > 0 ? first.stream.Rate() : 44100;
    const int64_t blockSamples = kSyncBlockBytes / (2 * channelsOfFirst);
    int32_t processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    for (int32_t p = 0; p < processed; ++p) {
      int32_t buffer = 0;
      alSourceUnqueueBuffers(source, 1, &buffer);
      if (buffer <= 0) break;
      playedBase = mixPosition + blockSamples;
      std::memset(blocks[currentBlock], 0, sizeof blocks[currentBlock]);
      MixBlock(currentBlock);
      alBufferData(buffer, Format(first), blocks[currentBlock], kSyncBlockBytes, rate);
      currentBlock ^= 1;
      mixPosition = playedBase;
      alSourceQueueBuffers(source, 1, &buffer);
    }
    if (restart) {
      alSourcePlay(source);
      ++restarts;
    }
  }
  if (pause && state == AL_PLAYING) alSourcePause(source);
  if (resume && state == AL_PAUSED) alSourcePlay(source);
  return true;
}

void OggSyncGroup::Leave() {
  alSourceStop(source);
  UnqueueAll(source);
  for (auto& c : channels) {
    c->Close();
    c->ClearBusy();
  }
}

int32_t Audio_CreateSyncGroup(bool looping) {
  auto& table = Table();
  size_t slot = 0;
  while (slot < table.size() && table[slot]) ++slot;
  auto g = std::make_unique<OggSyncGroup>();
  g->index = static_cast<int32_t>(slot);
  g->looping = looping;
  const int32_t perThread = OggAudio_ChannelTotal() / kOggThreadCount;
  g->capacity = perThread > 0 ? perThread : kSyncDefaultCapacity;
  for (int32_t i = 0; i < g->capacity; ++i) {
    auto c = std::make_unique<SOggChannel>();
    c->owner = g.get();
    g->channels.push_back(std::move(c));
  }
  g->snapshot.assign(static_cast<size_t>(g->capacity), 0);
  alGenSources(1, &g->source);
  alGenBuffers(2, g->buffers);
  alSourcef(g->source, AL_GAIN, 0.0f);
  alSourcei(g->source, AL_SOURCE_DISTANCE_MODEL, 0);
  alSourcei(g->source, AL_DIRECT_OUTPUT, 1);
  Audio_CheckError("Audio_CreateSyncGroup");
  g->created = true;
  if (g_syncThreadsRun) {
    g->thread = std::make_unique<Thread>();
    if (!g->thread->Start(&RunSync, g.get(), Thread::kPriorityNormal)) {
      DebugConsole().Output("Error %d creating ogg thread\n", static_cast<int>(g->thread->LastError()));
      FreeGroup(g.get());
      return -1;
    }
  }
  if (slot == table.size()) table.emplace_back();
  table[slot] = std::move(g);
  return static_cast<int32_t>(slot);
}

OggSyncGroup* SyncGroup_Get(int32_t group) {
  auto& table = Table();
  return group >= 0 && static_cast<size_t>(group) < table.size() ? table[static_cast<size_t>(group)].get() : nullptr;
}

int32_t SyncGroup_Count() {
  auto& table = Table();
  int32_t n = static_cast<int32_t>(table.size());
  while (n > 0 && !table[static_cast<size_t>(n - 1)]) --n;
  return n;
}

void Audio_DestroySyncGroup(int32_t group) {
  OggSyncGroup* g = SyncGroup_Get(group);
  if (g == nullptr) return;
  {
    MutexLock hold(g->lock);
    g->quit = true;
  }
  if (g->thread) g->thread->WaitForExit();
  PrintText(g);
  FreeGroup(g);
  Table()[static_cast<size_t>(group)].reset();
}

int32_t SyncGroup_AddSound(int32_t group, AudioAsset* asset) {
  OggSyncGroup* g = SyncGroup_Get(group);
  if (g == nullptr) return 0;
  MutexLock hold(g->lock);
  const int32_t position = g->count++;
  if (g->count > g->capacity) {
    DebugConsole().Output("Too many sounds added to sync group, not adding this one.\n");
    return position;
  }
  SOggChannel& c = *g->channels[static_cast<size_t>(position)];
  c.request = kOggRequestPlay;
  c.positionSeconds = 0.0f;
  c.requestedAsset = asset;
  c.listenerMask = 1;
  c.busy = 1;
  c.buffersPlayed = 0;
  return position;
}

int32_t Audio_PlayInSyncGroup(int32_t group, int32_t sound) {
  if (!Audio_Running()) return -1;
  AudioAsset* asset = Audio_GetSound(sound);
  if (asset == nullptr) {
    DebugConsole().Output("Error: no sound exists for soundid %d\n", sound);
    return -1;
  }
  if (!asset->OggPlayed()) {
    DebugConsole().Output("Error: cannot play uncompressed sounds in a sync group\n");
    return -1;
  }
  const AudioHooks& hooks = Audio_Hooks();
  const bool loaded = hooks.groupIsLoaded != nullptr ? hooks.groupIsLoaded(asset->group) : asset->group == 0;
  if (!loaded) {
    DebugConsole().Output("%s: Audio Group %d is not loaded\n", Audio_GetName(sound).c_str(), asset->group);
    return -1;
  }
  if (asset->streamed && asset->resolvedPath.empty()) {
    const std::string path = LoadSave_MapReadPath(asset->fileName.c_str());
    if (!path.empty() && FileExistsOnDisk(path)) asset->resolvedPath = path;
  }
  if (asset->streamed && asset->resolvedPath.empty()) {
    DebugConsole().Output("COggAudio::PlaySound- could not find audio file for sound %s\n", asset->fileName.c_str());
    return -1;
  }
  return SyncGroup_AddSound(group, asset);
}

void Audio_StartSyncGroup(int32_t group) {
  if (OggSyncGroup* g = SyncGroup_Get(group)) {
    MutexLock hold(g->lock);
    if (g->count > 0) {
      g->startRequest = true;
      g->playing = true;
    }
  }
}

void Audio_StopSyncGroup(int32_t group) {
  if (OggSyncGroup* g = SyncGroup_Get(group)) {
    MutexLock hold(g->lock);
    g->stopRequest = true;
    g->playing = false;
  }
}

void Audio_PauseSyncGroup(int32_t group) {
  if (OggSyncGroup* g = SyncGroup_Get(group)) {
    MutexLock hold(g->lock);
    g->pauseRequest = true;
  }
}

void Audio_ResumeSyncGroup(int32_t group) {
  if (OggSyncGroup* g = SyncGroup_Get(group)) {
    MutexLock hold(g->lock);
    g->resumeRequest = true;
  }
}

bool Audio_SyncGroupIsPlaying(int32_t group) {
  if (!Audio_Running()) return false;
  OggSyncGroup* g = SyncGroup_Get(group);
  if (g == nullptr) return false;
  MutexLock hold(g->lock);
  return g->playing;
}

double Audio_SyncGroupTrackPos(int32_t group) {
  OggSyncGroup* g = SyncGroup_Get(group);
  if (g == nullptr) return -1.0;
  int32_t rate = 44100;
  AudioAsset* first = nullptr;
  {
    MutexLock hold(g->lock);
    if (g->count > 0) first = g->channels[0]->requestedAsset;
  }
  if (first != nullptr) {
    if (first->sampleRate == 0) Ogg_SoundInfo(first);
    if (first->sampleRate > 0) rate = first->sampleRate;
  }
  int32_t offset = 0;
  alGetSourcei(g->source, AL_SAMPLE_OFFSET, &offset);
  return static_cast<double>(g->playedBase + offset) / rate;
}

void SyncGroup_Update() {
  auto& table = Table();
  for (size_t i = 0; i < table.size(); ++i) {
    OggSyncGroup* g = table[i].get();
    if (g == nullptr) continue;
    PrintText(g);
    bool finished = false;
    {
      MutexLock hold(g->lock);
      finished = g->finished;
    }
    if (finished) Audio_DestroySyncGroup(static_cast<int32_t>(i));
  }
}

void SyncGroup_DestroyAll() {
  for (int32_t i = 0; i < static_cast<int32_t>(Table().size()); ++i) Audio_DestroySyncGroup(i);
  Table().clear();
}

void SyncGroup_SetThreadsRun(bool run) { g_syncThreadsRun = run; }

int32_t& SyncGroup_DebugIndex() {
  static int32_t index = 0;
  return index;
}

}  // namespace kv
