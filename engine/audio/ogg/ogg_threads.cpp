#include "engine/audio/ogg/ogg_threads.h"

#include <chrono>
#include <cstdarg>
#include <cstdio>

#include "engine/audio/mixer/mixer.h"
#include "engine/audio/sound/audio.h"
#include "engine/audio/sync/sync_groups.h"
#include "engine/audio/sound/audio_system.h"
#include "engine/core/console.h"

namespace kv {
namespace {

struct OggAudioState {
  std::vector<std::unique_ptr<OggThread>> threads;
  int32_t threadCount = 0;
  int32_t channelTotal = 0;
  bool threadsRun = true;
};
OggAudioState& Ogg() {
  static OggAudioState state;
  return state;
}

int64_t NowMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch()).count();
}

int RunThread(Thread* thread) {
  auto* t = static_cast<OggThread*>(thread->UserData());
  for (;;) {
    const int64_t start = NowMicros();
    if (!t->Pass()) break;
    const int64_t tookMs = (NowMicros() - start) / 1000;
    if (16 - tookMs > 0) Thread_Sleep(static_cast<uint32_t>(16 - tookMs));
  }
  for (auto& c : t->channels) {
    c->Close();
    c->ClearBusy();
  }
  t->created = false;
  return 0;
}

void FreeThread(OggThread* t) {
  t->channels.clear();
  t->snapshot.clear();
  t->thread.reset();
  t->created = false;
}

// The thread serving `sourceIndex`, started on first use; null when it has
// no channel for that source or could not start.
OggThread* ThreadFor(int32_t sourceIndex) {
  int32_t ti = 0, ci = 0;
  if (!OggAudio_Locate(sourceIndex, &ti, &ci)) return nullptr;
  OggThread* t = Ogg().threads[static_cast<size_t>(ti)].get();
  if (t->created) return t;
  const int32_t perThread = Ogg().channelTotal / Ogg().threadCount;
  const auto& sources = AudioSystem().sources;
  if (t->index + Ogg().threadCount * (perThread - 1) >= static_cast<int32_t>(sources.size())) return nullptr;
  t->channels.clear();
  for (int32_t i = 0; i < perThread; ++i) {
    auto c = std::make_unique<SOggChannel>();
    c->source = sources[static_cast<size_t>(t->index + Ogg().threadCount * i)];
    c->owner = t;
    t->channels.push_back(std::move(c));
  }
  t->snapshot.assign(static_cast<size_t>(perThread), 0);
  t->quit = false;
  t->created = true;
  if (Ogg().threadsRun) {
    t->thread = std::make_unique<Thread>();
    if (!t->thread->Start(&RunThread, t, Thread::kPriorityNormal)) {
      DebugConsole().Output("Error %d creating ogg thread\n", static_cast<int>(t->thread->LastError()));
      FreeThread(t);
      return nullptr;
    }
  }
  return t;
}

SOggChannel* ChannelFor(int32_t sourceIndex, OggThread** owner) {
  OggThread* t = ThreadFor(sourceIndex);
  if (t == nullptr) return nullptr;
  *owner = t;
  return t->channels[static_cast<size_t>(sourceIndex / Ogg().threadCount)].get();
}

// The existing channel of a source (never starts a thread).
SOggChannel* ExistingChannel(int32_t sourceIndex, OggThread** owner) {
  int32_t ti = 0, ci = 0;
  if (!OggAudio_Locate(sourceIndex, &ti, &ci)) return nullptr;
  OggThread* t = Ogg().threads[static_cast<size_t>(ti)].get();
  if (!t->created || ci >= static_cast<int32_t>(t->channels.size())) return nullptr;
  *owner = t;
  return t->channels[static_cast<size_t>(ci)].get();
}

}  // namespace

void OggThread::Message(const char* format, ...) {
  char line[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  MutexLock hold(lock);
  text += line;
  if (text.size() > kOggTextMax) text.resize(kOggTextMax);
}

bool OggThread::Pass() {
  {
    MutexLock hold(lock);
    if (quit) return false;
    for (size_t i = 0; i < channels.size(); ++i) {
      SOggChannel& c = *channels[i];
      snapshot[i] = c.request;
      if (c.request != 0) {
        c.asset = c.requestedAsset;
        c.positionMs = static_cast<int32_t>(c.positionSeconds * 1000.0f);
      }
      c.request = 0;
    }
  }
  for (size_t i = 0; i < channels.size(); ++i) {
    SOggChannel& c = *channels[i];
    const uint8_t b = snapshot[i];
    if (b == 0 && !c.IsOpen()) continue;
    if (((b & kOggRequestPlay) != 0 || b == kOggRequestStop) && c.IsOpen()) {
      c.Close();
    }
    if (b == kOggRequestStop) c.ClearBusy();
    if ((b & kOggRequestPlay) != 0) {
      c.Start((b & kOggRequestLoop) != 0, (b & kOggRequestSeek) != 0 ? c.positionMs : 0);
    } else if ((b & kOggRequestSeek) != 0) {
      c.Seek(c.positionMs);
    }
    if (c.IsOpen()) c.Service(c.state == kOggLooping);
  }
  return true;
}

bool OggAudio_Locate(int32_t sourceIndex, int32_t* thread, int32_t* channel) {
  const OggAudioState& s = Ogg();
  // Sources past the channel total have no streaming channel.
  if (s.threadCount <= 0 || sourceIndex < 0 || sourceIndex >= s.channelTotal) return false;
  *thread = sourceIndex % s.threadCount;
  *channel = sourceIndex / s.threadCount;
  return true;
}

void OggAudio_Init(int32_t threads, int32_t channels) {
  OggAudio_StopAll();
  OggAudioState& s = Ogg();
  s.threadCount = threads > 0 ? threads : kOggThreadCount;
  s.channelTotal = s.threadCount * (channels > 0 ? channels / s.threadCount : 0);
  for (int32_t i = 0; i < s.threadCount; ++i) {
    auto t = std::make_unique<OggThread>();
    t->index = i;
    s.threads.push_back(std::move(t));
  }
}

int32_t OggAudio_PlaySound(const OggPlayRequest& request) {
  AudioAsset* asset = request.asset;
  if (asset == nullptr) return -1;
  if (asset->streamed && asset->resolvedPath.empty()) {
    DebugConsole().Output("COggAudio::PlaySound- could not find audio file for sound %s\n", asset->fileName.c_str());
    return -1;
  }
  if (request.syncGroup >= 0) return SyncGroup_AddSound(request.syncGroup, asset);
  OggThread* t = nullptr;
  SOggChannel* c = ChannelFor(request.sourceIndex, &t);
  if (c == nullptr) return -1;
  MutexLock hold(t->lock);
  uint8_t r = kOggRequestPlay;
  if (request.loop) r |= kOggRequestLoop;
  if (request.startOffset > 0.0f) r |= kOggRequestSeek;
  c->request = r;
  c->positionSeconds = request.startOffset > 0.0f ? request.startOffset : 0.0f;
  c->requestedAsset = asset;
  c->listenerMask = request.listenerMask;
  c->busy = 1;
  c->buffersPlayed = 0;
  return request.sourceIndex / Ogg().threadCount;
}

void OggAudio_StopChannel(int32_t sourceIndex) {
  OggThread* t = nullptr;
  if (SOggChannel* c = ExistingChannel(sourceIndex, &t)) {
    MutexLock hold(t->lock);
    c->request = kOggRequestStop;
  }
}

void OggAudio_SeekChannel(int32_t sourceIndex, float seconds) {
  OggThread* t = nullptr;
  if (SOggChannel* c = ExistingChannel(sourceIndex, &t)) {
    MutexLock hold(t->lock);
    c->request |= kOggRequestSeek;
    c->positionSeconds = seconds > 0.0f ? seconds : 0.0f;
  }
}

void OggAudio_PauseChannel(int32_t sourceIndex) {
  OggThread* t = nullptr;
  SOggChannel* c = ExistingChannel(sourceIndex, &t);
  if (c == nullptr) return;
  int32_t state = 0;
  alGetSourcei(c->source, AL_SOURCE_STATE, &state);
  if (state == AL_PLAYING) {
    alSourcePause(c->source);
  } else if (state != AL_PAUSED) {
    MutexLock hold(t->lock);
    if ((c->request & kOggRequestPlay) != 0) c->request |= kOggRequestPaused;
  }
}

void OggAudio_ResumeChannel(int32_t sourceIndex) {
  OggThread* t = nullptr;
  SOggChannel* c = ExistingChannel(sourceIndex, &t);
  if (c == nullptr) return;
  int32_t state = 0;
  alGetSourcei(c->source, AL_SOURCE_STATE, &state);
  if (state == AL_PAUSED) {
    alSourcePlay(c->source);
  } else if (state != AL_PLAYING) {
    MutexLock hold(t->lock);
    c->request &= static_cast<uint8_t>(~kOggRequestPaused);
  }
}

bool OggAudio_FindChannel(int32_t sourceIndex, OggChannelInfo* info) {
  OggThread* t = nullptr;
  SOggChannel* c = ExistingChannel(sourceIndex, &t);
  if (c == nullptr) return false;
  if (info != nullptr) {
    MutexLock hold(t->lock);
    info->buffersPlayed = c->buffersPlayed;
    info->startSeconds = c->positionSeconds;
  }
  return true;
}

void OggAudio_Update() {
  auto& voices = AudioSystem().voices;
  for (auto& tp : Ogg().threads) {
    OggThread* t = tp.get();
    if (!t->created) continue;
    std::string text;
    {
      MutexLock hold(t->lock);
      text.swap(t->text);
    }
    if (!text.empty()) DebugConsole().Output("(%d): %s", t->index, text.c_str());
    for (size_t i = 0; i < t->channels.size(); ++i) {
      const int32_t sourceIndex = t->index + Ogg().threadCount * static_cast<int32_t>(i);
      if (sourceIndex >= voices.Count()) break;
      AudioVoice* v = voices.Get(sourceIndex);
      if (v == nullptr || !v->active || !v->oggPlayed) continue;
      uint8_t busy = 0;
      {
        MutexLock hold(t->lock);
        busy = t->channels[i]->busy;
      }
      if (busy == 0) Audio_ReleaseVoice(v);
    }
  }
  // Destroyed streams leave once no busy channel plays them.
  auto& streams = AudioSystem().streams;
  for (int32_t slot = streams.Count() - 1; slot >= 0; --slot) {
    AudioAsset* a = streams.Get(slot);
    if (a == nullptr || !a->destroyed) continue;
    bool inUse = false;
    for (auto& tp : Ogg().threads) {
      if (!tp->created) continue;
      MutexLock hold(tp->lock);
      for (auto& c : tp->channels) {
        if (c->busy != 0 && (c->asset == a || c->requestedAsset == a)) inUse = true;
      }
    }
    if (!inUse) streams.Set(slot, nullptr);
  }
  SyncGroup_Update();
}

void OggAudio_StopAll() {
  for (auto& tp : Ogg().threads) {
    OggThread* t = tp.get();
    if (!t->created) continue;
    {
      MutexLock hold(t->lock);
      t->quit = true;
    }
    if (t->thread) t->thread->WaitForExit();
    for (auto& c : t->channels) c->Close();
    FreeThread(t);
  }
  Ogg().threads.clear();
  SyncGroup_DestroyAll();
  Ogg().threadCount = 0;
  Ogg().channelTotal = 0;
}

OggThread* OggAudio_Thread(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(Ogg().threads.size())) return nullptr;
  OggThread* t = Ogg().threads[static_cast<size_t>(index)].get();
  return t->created ? t : nullptr;
}

int32_t OggAudio_ChannelTotal() { return Ogg().channelTotal; }
void OggAudio_SetThreadsRun(bool run) { Ogg().threadsRun = run; }

void OggAudio_InstallHooks() {
  AudioHooks& h = Audio_Hooks();
  h.oggInit = &OggAudio_Init;
  h.oggPlay = &OggAudio_PlaySound;
  h.oggStopChannel = &OggAudio_StopChannel;
  h.oggPauseChannel = &OggAudio_PauseChannel;
  h.oggResumeChannel = &OggAudio_ResumeChannel;
  h.oggSeekChannel = &OggAudio_SeekChannel;
  h.oggUpdate = &OggAudio_Update;
  h.oggStopAll = &OggAudio_StopAll;
  h.oggSoundInfo = &Ogg_SoundInfo;
  h.oggFindChannel = &OggAudio_FindChannel;
  h.oggDecodeWhole = Ogg_DecodeWhole;
}

}  // namespace kv
