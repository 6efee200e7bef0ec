#include <cmath>
#include <thread>

#include "engine/core/memory.h"
#include "tests/engine/audio/mixer_fixture.h"

namespace kv::test {
namespace {

using SourceTest = MixerTest;

struct ParamCase {
  const char* what;
  int32_t param;
  float value;
  int32_t error;
  float stored;  // value read back with alGetSourcef (ignored on error)
};

TEST_F(SourceTest, FloatParametersCheckTheirRanges) {
  const ParamCase cases[] = {
      {"pitch 0 becomes the floor", AL_PITCH, 0.0f, AL_NO_ERROR, 0.001f},
      {"pitch below the floor", AL_PITCH, 0.0004f, AL_NO_ERROR, 0.001f},
      {"pitch 2", AL_PITCH, 2.0f, AL_NO_ERROR, 2.0f},
      {"negative pitch", AL_PITCH, -1.0f, AL_INVALID_VALUE, 0},
      {"NaN pitch", AL_PITCH, NAN, AL_INVALID_VALUE, 0},
      {"negative gain", AL_GAIN, -0.5f, AL_INVALID_VALUE, 0},
      {"min gain above 1", AL_MIN_GAIN, 1.5f, AL_INVALID_VALUE, 0},
      {"max gain 0.5", AL_MAX_GAIN, 0.5f, AL_NO_ERROR, 0.5f},
      {"cone angle above 360", AL_CONE_INNER_ANGLE, 361.0f, AL_INVALID_VALUE, 0},
      {"cone outer gain 0.25", AL_CONE_OUTER_GAIN, 0.25f, AL_NO_ERROR, 0.25f},
      {"doppler above 1", AL_SOURCE_DOPPLER_FACTOR, 2.0f, AL_INVALID_VALUE, 0},
      {"reference distance 5", AL_REFERENCE_DISTANCE, 5.0f, AL_NO_ERROR, 5.0f},
      {"unknown parameter", 0x1234, 1.0f, AL_INVALID_ENUM, 0},
  };
  for (const ParamCase& c : cases) {
    SCOPED_TRACE(c.what);
    const int32_t id = NewSource();
    const float before = Getf(id, c.param == 0x1234 ? AL_PITCH : c.param);
    alSourcef(id, c.param, c.value);
    EXPECT_EQ(alGetError(), c.error);
    if (c.param == 0x1234) continue;
    const float after = Getf(id, c.param);
    if (c.error == AL_NO_ERROR) EXPECT_FLOAT_EQ(after, c.stored);
    else EXPECT_FLOAT_EQ(after, before);
    ASSERT_EQ(alGetError(), AL_NO_ERROR);
  }
}

TEST_F(SourceTest, IntegerParameters) {
  const int32_t id = NewSource();
  alSourcei(id, AL_LOOPING, 2);
  EXPECT_EQ(alGetError(), AL_INVALID_VALUE);
  alSourcei(id, AL_LOOPING, 1);
  alSourcei(id, AL_SOURCE_RELATIVE, 1);
  alSourcei(id, AL_SOURCE_DISTANCE_MODEL, AL_LINEAR_DISTANCE);
  alSourcei(id, 0x4321, 0);
  EXPECT_EQ(alGetError(), AL_INVALID_ENUM);
  EXPECT_EQ(Geti(id, AL_LOOPING), 1);
  EXPECT_EQ(Geti(id, AL_SOURCE_RELATIVE), 1);
  EXPECT_EQ(Geti(id, AL_SOURCE_DISTANCE_MODEL), AL_LINEAR_DISTANCE);
  EXPECT_EQ(Geti(id, AL_SOURCE_TYPE), AL_UNDETERMINED);
  EXPECT_EQ(Geti(id, AL_MAX_DISTANCE), INT32_MAX);  // FLT_MAX saturates
  // Queries of an unknown source or into a null pointer.
  int32_t v = 0;
  alGetSourcei(id + 100, AL_LOOPING, &v);
  EXPECT_EQ(alGetError(), AL_INVALID_NAME);
  alGetSourcei(id, AL_LOOPING, nullptr);
  EXPECT_EQ(alGetError(), AL_INVALID_VALUE);
}

TEST_F(SourceTest, BufferCanOnlyBeSetOnAnInitialOrStoppedSource) {
  const int32_t a = ConstantMono16(4800, 1000);
  const int32_t b = ConstantMono16(4800, 2000);
  const int32_t id = NewSource();
  alSourcei(id, AL_BUFFER, a);
  alSourcePlay(id);
  alSourcei(id, AL_BUFFER, b);
  EXPECT_EQ(alGetError(), AL_INVALID_VALUE);
  EXPECT_EQ(Source(id)->currentBuffer->id, static_cast<uint32_t>(a));
  alSourcePause(id);
  alSourcei(id, AL_BUFFER, b);
  EXPECT_EQ(alGetError(), AL_INVALID_VALUE);
  alSourceStop(id);
  alSourcei(id, AL_BUFFER, b);
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
  EXPECT_EQ(Source(id)->currentBuffer->id, static_cast<uint32_t>(b));
}

TEST_F(SourceTest, PauseFromStoppedThenPlayResumesAtTheKeptPosition) {
  const int32_t id = NewSource();
  alSourcei(id, AL_BUFFER, ConstantMono16(48000, 1000));
  alSourcePlay(id);
  MixAndAdvance();
  alSourceStop(id);
  alSourcePause(id);
  EXPECT_EQ(Geti(id, AL_SOURCE_STATE), AL_PAUSED);
  alSourcePlay(id);
  EXPECT_EQ(Geti(id, AL_SOURCE_STATE), AL_PLAYING);
  EXPECT_EQ(Geti(id, AL_SAMPLE_OFFSET), 1600);
  alSourceStop(id);
  alSourcePlay(id);  // from stopped: back to the start
  EXPECT_EQ(Geti(id, AL_SAMPLE_OFFSET), 0);
}

TEST_F(SourceTest, QueueStopAndUnqueue) {
  const int32_t id = NewSource();
  const int32_t bufs[3] = {ConstantMono16(1600, 1), ConstantMono16(1600, 2), ConstantMono16(1600, 3)};
  alSourceQueueBuffers(id, 1, bufs);
  EXPECT_EQ(Geti(id, AL_BUFFER), 1) << "first queued buffer becomes current";
  alSourceQueueBuffers(id, 2, bufs + 1);
  EXPECT_EQ(Geti(id, AL_BUFFERS_QUEUED), 3);
  alSourcePlay(id);
  MixAndAdvance();
  EXPECT_EQ(Geti(id, AL_BUFFERS_PROCESSED), 1);

  int32_t out[3] = {};
  alSourceUnqueueBuffers(id, 2, out);
  EXPECT_EQ(alGetError(), AL_INVALID_VALUE);
  EXPECT_EQ(Geti(id, AL_BUFFERS_QUEUED), 3) << "a refused unqueue leaves the queue alone";

  alSourceStop(id);
  EXPECT_EQ(Geti(id, AL_BUFFERS_PROCESSED), 3);
  alSourceUnqueueBuffers(id, 3, out);
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
  EXPECT_EQ(out[0], bufs[0]);
  EXPECT_EQ(out[1], bufs[1]);
  EXPECT_EQ(out[2], bufs[2]);
  EXPECT_EQ(Geti(id, AL_BUFFERS_QUEUED), 0);
  EXPECT_EQ(Geti(id, AL_BUFFER), 0);
}

// The queue links live in the buffer: queueing a buffer that a queue
// holds moves it, and the queue it leaves stays whole.
TEST_F(SourceTest, QueueingABufferHeldByAQueueMovesIt) {
  const int32_t a = NewSource(), b = NewSource();
  const int32_t q[3] = {ConstantMono16(100, 1), ConstantMono16(100, 2), ConstantMono16(100, 3)};
  alSourceQueueBuffers(a, 3, q);
  alSourceQueueBuffers(b, 1, &q[1]);  // from the middle of a's queue
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
  EXPECT_EQ(Geti(a, AL_BUFFERS_QUEUED), 2);
  EXPECT_EQ(Geti(b, AL_BUFFERS_QUEUED), 1);
  ASSERT_NE(Source(a)->queueHead, nullptr);
  EXPECT_EQ(Source(a)->queueHead->id, static_cast<uint32_t>(q[0]));
  EXPECT_EQ(Source(a)->queueHead->queueNext->id, static_cast<uint32_t>(q[2]));
  EXPECT_EQ(Source(b)->currentBuffer->id, static_cast<uint32_t>(q[1]));

  alSourceQueueBuffers(a, 1, &q[0]);  // its own head goes to its tail
  EXPECT_EQ(Geti(a, AL_BUFFERS_QUEUED), 2);
  EXPECT_EQ(Source(a)->queueHead->id, static_cast<uint32_t>(q[2]));
  EXPECT_EQ(Source(a)->queueTail->id, static_cast<uint32_t>(q[0]));
  EXPECT_EQ(Source(a)->queueTail->queueNext, nullptr);

  // Both queues still play to their ends.
  alSourcePlay(a);
  alSourcePlay(b);
  MixAndAdvance();
  EXPECT_EQ(Geti(a, AL_SOURCE_STATE), AL_STOPPED);
  EXPECT_EQ(Geti(b, AL_SOURCE_STATE), AL_STOPPED);
  EXPECT_EQ(Geti(a, AL_BUFFERS_PROCESSED), 2);
  EXPECT_EQ(Geti(b, AL_BUFFERS_PROCESSED), 1);
}

// A deleted source keeps every field while it waits, unmixed, and a reused
// one comes back with them all.
TEST_F(SourceTest, ReusedSourceKeepsEveryFieldItHad) {
  const int32_t first = NewSource();
  const int32_t kept = NewSource();
  const int32_t buf = ConstantMono16(4800, 1);
  alSourcef(first, AL_GAIN, 0.25f);
  alSourcei(first, AL_LOOPING, 1);
  alSourcef(first, AL_PITCH, 2.0f);
  alSource3f(first, AL_POSITION, 1, 2, 3);
  alSourceQueueBuffers(first, 1, &buf);
  alSourcePlay(first);
  MixAndAdvance(100);
  alSourcePause(first);
  const int32_t position = Geti(first, AL_SAMPLE_OFFSET);
  ASSERT_GT(position, 0);
  alDeleteSources(1, &first);
  EXPECT_EQ(Geti(kept, AL_SOURCE_STATE), AL_INITIAL);
  alGetSourcei(first, AL_SOURCE_STATE, nullptr);
  EXPECT_EQ(alGetError(), AL_INVALID_VALUE);
  int32_t state = 0;
  alGetSourcei(first, AL_SOURCE_STATE, &state);
  EXPECT_EQ(alGetError(), AL_INVALID_NAME) << "a deleted source is no name";

  const int32_t again = NewSource();
  ASSERT_EQ(again, first);
  const ALsource_struct* s = Source(again);
  ASSERT_NE(s, nullptr);
  struct Field {
    const char* what;
    double got, want;
  } fields[] = {
      {"gain", s->gain, 0.25},
      {"looping", Geti(again, AL_LOOPING) * 1.0, 1},
      {"pitch", Getf(again, AL_PITCH), 2},
      {"position z", s->position[2], 3},
      {"state", Geti(again, AL_SOURCE_STATE) * 1.0, AL_PAUSED},
      {"sample offset", Geti(again, AL_SAMPLE_OFFSET) * 1.0, position * 1.0},
      {"buffers queued", Geti(again, AL_BUFFERS_QUEUED) * 1.0, 1},
  };
  for (const Field& f : fields) EXPECT_DOUBLE_EQ(f.got, f.want) << f.what;
  EXPECT_EQ(NewSource(), kept + 1) << "new ids continue after the highest";
}

TEST_F(SourceTest, DeletingABufferADeletedSourceHoldsDetachesItThere) {
  const int32_t id = NewSource();
  const int32_t current = ConstantMono16(100, 1);
  const int32_t queued = NewSource();
  const int32_t q[2] = {ConstantMono16(100, 1), ConstantMono16(100, 2)};
  alSourcei(id, AL_BUFFER, current);
  alSourceQueueBuffers(queued, 2, q);
  alDeleteSources(1, &id);
  alDeleteSources(1, &queued);
  alDeleteBuffers(1, &current);
  alDeleteBuffers(1, &q[0]);
  EXPECT_EQ(NewSource(), queued);  // last deleted first
  EXPECT_EQ(NewSource(), id);
  EXPECT_EQ(Geti(id, AL_BUFFER), 0);
  EXPECT_EQ(Geti(queued, AL_BUFFERS_QUEUED), 1);
  EXPECT_EQ(Source(queued)->queueHead->id, static_cast<uint32_t>(q[1]));
}

TEST_F(SourceTest, DeletingAnAttachedBufferDetachesIt) {
  const int32_t playing = NewSource();
  const int32_t queued = NewSource();
  const int32_t current = ConstantMono16(48000, 1000);
  alSourcei(playing, AL_BUFFER, current);
  alSourcePlay(playing);
  const int32_t q[3] = {ConstantMono16(1600, 1), ConstantMono16(1600, 2), ConstantMono16(1600, 3)};
  alSourceQueueBuffers(queued, 3, q);
  alSourcePlay(queued);
  MixAndAdvance();  // q[0] processed, q[1] current

  alDeleteBuffers(1, &current);
  alDeleteBuffers(1, &q[0]);
  EXPECT_EQ(Geti(playing, AL_SOURCE_STATE), AL_STOPPED);
  EXPECT_EQ(Geti(playing, AL_BUFFER), 0);
  EXPECT_EQ(Geti(queued, AL_BUFFERS_QUEUED), 2);
  EXPECT_EQ(Geti(queued, AL_BUFFERS_PROCESSED), 0);
  EXPECT_EQ(Geti(queued, AL_SOURCE_STATE), AL_PLAYING);

  alDeleteBuffers(1, &q[1]);  // the queued source's current buffer
  EXPECT_EQ(Geti(queued, AL_SOURCE_STATE), AL_STOPPED);
  EXPECT_EQ(Geti(queued, AL_BUFFERS_QUEUED), 1);
  EXPECT_FALSE(alIsBuffer(q[1]));
  MixAndAdvance();  // nothing left pointing at freed records
}

// Playing with nothing to play is playing: the mixer passes the source
// over until a buffer comes.
TEST_F(SourceTest, PlayWithNothingQueuedIsPlaying) {
  const int32_t id = NewSource();
  alSourcePlay(id);
  EXPECT_EQ(Geti(id, AL_SOURCE_STATE), AL_PLAYING);
  MixAndAdvance();
  EXPECT_EQ(Geti(id, AL_SOURCE_STATE), AL_PLAYING);
  const int32_t buf = ConstantMono16(400, 1);
  alSourceQueueBuffers(id, 1, &buf);
  EXPECT_EQ(Geti(id, AL_BUFFER), 1);
  MixAndAdvance();
  EXPECT_EQ(Geti(id, AL_SOURCE_STATE), AL_STOPPED);
}

TEST_F(SourceTest, PlayingADrainedQueueWaitsForItsBuffersToBeQueuedAgain) {
  const int32_t id = NewSource();
  const int32_t q[2] = {ConstantMono16(1000, 1), ConstantMono16(400, 2)};
  alSourceQueueBuffers(id, 2, q);
  alSourcePlay(id);
  MixAndAdvance();
  ASSERT_EQ(Geti(id, AL_SOURCE_STATE), AL_STOPPED);
  ASSERT_EQ(Geti(id, AL_BUFFER), 0);
  alSourcePlay(id);
  EXPECT_EQ(Geti(id, AL_SOURCE_STATE), AL_PLAYING);
  EXPECT_EQ(Geti(id, AL_BUFFER), 0);
  EXPECT_EQ(Geti(id, AL_BUFFERS_PROCESSED), 2);
  int32_t out[2] = {};
  alSourceUnqueueBuffers(id, 2, out);
  alSourceQueueBuffers(id, 2, out);  // what a streaming channel does with its played buffers
  EXPECT_EQ(Source(id)->currentBuffer->id, static_cast<uint32_t>(q[0]));
  MixAndAdvance();
  EXPECT_EQ(Geti(id, AL_SOURCE_STATE), AL_STOPPED);
}

TEST_F(SourceTest, OffsetsAreReportedOnlyWhilePlayingOrPaused) {
  const int32_t id = NewSource();
  alSourcei(id, AL_BUFFER, ConstantMono16(96000, 1, 48000));
  alSourcef(id, AL_SEC_OFFSET, 1.5f);
  EXPECT_EQ(Geti(id, AL_SAMPLE_OFFSET), 0) << "initial state reports 0";
  alSourcePause(id);
  EXPECT_EQ(Geti(id, AL_SAMPLE_OFFSET), 72000);
  EXPECT_FLOAT_EQ(Getf(id, AL_SEC_OFFSET), 1.5f);
  EXPECT_EQ(Geti(id, AL_BYTE_OFFSET), 0);
}

// One pending code for the process: a streaming thread's error reaches
// the main thread's next check, and a read clears it for every thread.
TEST_F(SourceTest, ErrorIsOneForTheProcessAndReadOnce) {
  alDistanceModel(0x1234);
  std::thread other([] {
    EXPECT_EQ(alGetError(), AL_INVALID_VALUE) << "the main thread's error";
    alListenerf(AL_POSITION, 1.0f);
  });
  other.join();
  EXPECT_EQ(alGetError(), AL_INVALID_ENUM) << "the other thread's error";
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST_F(SourceTest, ListenerParameters) {
  alListenerf(AL_POSITION, 1.0f);
  EXPECT_EQ(alGetError(), AL_INVALID_ENUM);
  alListener3f(AL_GAIN, 1, 2, 3);
  EXPECT_EQ(alGetError(), AL_INVALID_ENUM);
  const float orientation[6] = {1, 0, 0, 0, 0, 1};
  alListenerfv(AL_ORIENTATION, orientation);
  EXPECT_EQ(context_->listenerAt[0], 1.0f);
  EXPECT_EQ(context_->listenerUp[2], 1.0f);
  alListenerf(AL_GAIN, 0.5f);
  EXPECT_EQ(context_->listenerGain, 0.5f);
}

TEST_F(SourceTest, BufferDataChecks) {
  int32_t id = 0;
  alGenBuffers(1, &id);
  const uint8_t bytes[16] = {};
  alBufferData(id, AL_FORMAT_STEREO16, bytes, 10, 48000);
  EXPECT_EQ(alGetError(), AL_INVALID_VALUE) << "not whole frames";
  alBufferData(id, AL_FORMAT_STEREO16, bytes, 0, 48000);
  EXPECT_EQ(alGetError(), AL_INVALID_VALUE);
  alBufferData(id, AL_FORMAT_QUAD16, bytes, 16, 48000);
  EXPECT_EQ(alGetError(), AL_INVALID_ENUM);
  alBufferData(id, AL_FORMAT_STEREO16, nullptr, 16, 48000);
  EXPECT_EQ(alGetError(), AL_INVALID_VALUE);
  alBufferData(id, AL_FORMAT_STEREO_DOUBLE, bytes, 16, 22050);
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
  int32_t v = 0;
  alGetBufferi(id, AL_BITS, &v);
  EXPECT_EQ(v, 64);
  alGetBufferi(id, AL_CHANNELS, &v);
  EXPECT_EQ(v, 2);
  alGetBufferi(id, AL_FREQUENCY, &v);
  EXPECT_EQ(v, 22050);
  alGetBufferi(id + 1, AL_SIZE, &v);
  EXPECT_EQ(alGetError(), AL_INVALID_NAME);
  EXPECT_FALSE(alIsBuffer(0));
  int32_t next = 0;
  alDeleteBuffers(1, &id);
  alGenBuffers(1, &next);
  EXPECT_EQ(next, id + 1) << "buffer ids are never reused";
}

TEST_F(SourceTest, OwnedDataIsFreedWithTheBuffer) {
  const int64_t before = MemBytesInUse();
  int32_t ids[2] = {};
  alGenBuffers(2, ids);
  for (int32_t id : ids) {
    void* samples = KV_ALLOC_CLEAR(100000);
    alBufferData(id, AL_FORMAT_MONO16, samples, 100000, 48000);
    alBufferOwnsData(id);
  }
  EXPECT_EQ(MemBytesInUse() - before, 200000);
  // New data on an owning buffer releases the old samples.
  static const int16_t borrowed[4] = {};
  alBufferData(ids[0], AL_FORMAT_MONO16, borrowed, sizeof borrowed, 48000);
  EXPECT_EQ(MemBytesInUse() - before, 100000);
  alDeleteBuffers(2, ids);
  EXPECT_EQ(MemBytesInUse(), before);
}

}  // namespace
}  // namespace kv::test
