#include "engine/audio/ogg/ogg_channel.h"

#include "engine/audio/mixer/mixer.h"
#include "engine/audio/ogg/ogg_threads.h"
#include "engine/audio/sound/audio_system.h"
#include "engine/core/console.h"

namespace kv {

SOggChannel::SOggChannel() {
  Audio_CheckError("SOggChannel before alGenBuffers");
  alGenBuffers(2, buffers);
  Audio_CheckError("SOggChannel alGenBuffers");
}

SOggChannel::~SOggChannel() {
  Close();
  if (alcGetCurrentContext() != nullptr) {
    for (int32_t b : buffers) {
      if (b > 0 && alIsBuffer(b)) alDeleteBuffers(1, &b);
    }
  }
}

void SOggChannel::ClearBusy() {
  if (owner == nullptr) {
    busy = 0;
    return;
  }
  MutexLock hold(owner->lock);
  busy = 0;
}

bool SOggChannel::Open() {
  if (asset == nullptr) return false;
  if (asset->streamed) {
    const int r = stream.OpenFile(asset->resolvedPath);
    if (r == -1 && !stream.IsOpen()) {
      if (owner != nullptr) owner->Message("Could not open Ogg file %s\n", asset->resolvedPath.c_str());
      return false;
    }
    if (r != 0) {
      if (owner != nullptr) owner->Message("ov_open error %d\n", r);
      return false;
    }
    return true;
  }
  const int r = stream.OpenMemory(asset->data, asset->dataLength);
  if (r != 0) {
    if (owner != nullptr) owner->Message("ov_open_callbacks error %d\n", r);
    return false;
  }
  return true;
}

int32_t SOggChannel::Decode(bool loop) {
  uint8_t* half = pcm + nextHalf * kOggHalfBytes;
  int32_t done = 0;
  bool rewoundEmpty = false;  // an end right after a rewind: nothing to loop
  while (done < kOggHalfBytes) {
    const long n = ov_read(stream.File(), reinterpret_cast<char*>(half) + done, kOggHalfBytes - done, nullptr);
    if (n > 0) {
      done += static_cast<int32_t>(n);
      rewoundEmpty = false;
      continue;
    }
    if (n < 0) {
      if (owner != nullptr) owner->Message("ov_read error: %d\n", static_cast<int>(n));
      return 0;
    }
    if (!loop || rewoundEmpty) break;
    const int r = ov_raw_seek(stream.File(), 0);
    if (r != 0) {
      if (owner != nullptr) owner->Message("ov_raw_seek error %d\n", r);
      break;
    }
    rewoundEmpty = true;
  }
  return done;
}

int32_t SOggChannel::Fill(int32_t buffer, bool loop) {
  const uint8_t* half = pcm + nextHalf * kOggHalfBytes;
  const int32_t done = Decode(loop);
  if (done > 0) {
    const int32_t format = stream.Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    alBufferData(buffer, format, half, done, stream.Rate());
  }
  nextHalf ^= 1;
  return done;
}

bool SOggChannel::Prime(bool loop) {
  const int32_t first = Fill(buffers[0], loop);
  if (first == 0) return false;
  const int32_t second = Fill(buffers[1], loop);
  alSourceQueueBuffers(source, second > 0 ? 2 : 1, buffers);
  return true;
}

void SOggChannel::Start(bool loop, int32_t startMs) {
  if (!Open()) {
    state = kOggClosed;
    ClearBusy();
    return;
  }
  state = loop ? kOggLooping : kOggPlaying;
  totalSamples = ov_pcm_total(stream.File(), -1);
  buffersPlayed = 0;
  nextHalf = 0;
  alSourcei(source, AL_BUFFER, 0);
  if (int32_t e = alGetError(); e != AL_NO_ERROR && owner != nullptr) owner->Message("AL Error %x detaching buffer", e);
  alSourcei(source, AL_LOOPING, 0);
  if (int32_t e = alGetError(); e != AL_NO_ERROR && owner != nullptr) owner->Message("AL Error %x set looping to false", e);
  if (startMs > 0) ov_time_seek(stream.File(), startMs);
  if (!Prime(loop)) {
    Close();
    ClearBusy();
    return;
  }
  CurrentContextLock hold;  // the play mask and the play in one step
  alSetPlayListenerMask(listenerMask);
  alSourcePlay(source);
}

void SOggChannel::Service(bool loop) {
  int32_t processed = 0;
  alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
  for (int32_t i = 0; i < processed; ++i) {
    int32_t buffer = 0;
    alSourceUnqueueBuffers(source, 1, &buffer);
    if (buffer <= 0) break;
    ++buffersPlayed;
    if (state == kOggEnded || Fill(buffer, loop) == 0) {
      state = kOggEnded;
    } else {
      alSourceQueueBuffers(source, 1, &buffer);
    }
  }
  int32_t sourceState = 0;
  alGetSourcei(source, AL_SOURCE_STATE, &sourceState);
  if (sourceState == AL_STOPPED) {
    if (state == kOggEnded) {
      Close();
      ClearBusy();
    } else {
      alSourcePlay(source);  // ran dry before the refill
    }
  }
}

void SOggChannel::Seek(int32_t ms) {
  if (!IsOpen()) return;
  int32_t sourceState = 0;
  alGetSourcei(source, AL_SOURCE_STATE, &sourceState);
  const bool paused = sourceState == AL_PAUSED;
  alSourceStop(source);
  int32_t queued = 0;
  alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
  for (int32_t i = 0; i < queued; ++i) {
    int32_t b = 0;
    alSourceUnqueueBuffers(source, 1, &b);
  }
  buffersPlayed = 0;
  nextHalf = 0;
  ov_time_seek(stream.File(), ms);
  if (state == kOggEnded) state = kOggPlaying;
  if (!Prime(state == kOggLooping)) {
    Close();
    ClearBusy();
    return;
  }
  alSourcePlay(source);
  alSourcei(source, AL_SAMPLE_OFFSET, 0);
  alGetError();  // the offset is informative only
  if (paused) alSourcePause(source);
}

void SOggChannel::Close() {
  if (!IsOpen()) return;
  alSourceStop(source);
  int32_t queued = 0;
  alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
  for (int32_t i = 0; i < queued; ++i) {
    int32_t b = 0;
    alSourceUnqueueBuffers(source, 1, &b);
  }
  stream.Close();
  state = kOggClosed;
  buffersPlayed = 0;
}

}  // namespace kv
