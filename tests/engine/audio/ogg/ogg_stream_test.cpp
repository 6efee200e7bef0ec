// Ogg decoding and the streaming channels, driven by hand (no thread runs,
// the mixer moves only when a test mixes).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/ogg/ogg_decoder.h"
#include "engine/audio/ogg/ogg_threads.h"
#include "engine/audio/sound/audio.h"
#include "engine/audio/sound/audio_system.h"
#include "engine/core/console.h"
#include "tests/engine/audio/mixer_fixture.h"

namespace kv::test {
namespace {

std::vector<uint8_t> Fixture(const char* name) {
  const char* root = std::getenv("KV_SOURCE_DIR");
  std::string path = std::string(root != nullptr ? root : ".") + "/tests/engine/audio/fixtures/" + name;
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::string g_console;

class OggTest : public MixerTest {
 protected:
  void SetUp() override {
    MixerTest::SetUp();
    g_console.clear();
    GetConsoleSettings().headless = true;
    GetConsoleSettings().debuggerSink = [](const char* text) { g_console += text; };
    mono_ = Fixture("tone_mono.ogg");
    stereo_ = Fixture("sweep_stereo.ogg");
    ASSERT_FALSE(mono_.empty());
    ASSERT_FALSE(stereo_.empty());
  }
  // n mixer sources as the audio system's sources, and the Ogg channels
  // over them (threads made but not started).
  void MakeSources(int32_t n) {
    AudioSystem().sources.clear();
    for (int32_t i = 0; i < n; ++i) AudioSystem().sources.push_back(NewSource());
    OggAudio_SetThreadsRun(false);
    OggAudio_Init(4, n);
  }
  void Asset(AudioAsset* a, const std::vector<uint8_t>& bytes) {
    a->compressed = true;
    a->data = bytes.data();
    a->dataLength = static_cast<int32_t>(bytes.size());
    a->fileName = "snd.ogg";
  }
  // Every frame of a whole decode, as 16-bit samples.
  std::vector<int16_t> Whole(const std::vector<uint8_t>& bytes) {
    OggStream s;
    EXPECT_EQ(s.OpenMemory(bytes.data(), static_cast<int64_t>(bytes.size())), 0);
    std::vector<int16_t> out;
    char buf[4096];
    long n = 0;
    while ((n = ov_read(s.File(), buf, sizeof buf, nullptr)) > 0) {
      out.insert(out.end(), reinterpret_cast<int16_t*>(buf), reinterpret_cast<int16_t*>(buf + n));
    }
    return out;
  }

  std::vector<uint8_t> mono_, stereo_;
};

TEST_F(OggTest, DecodeWholeYieldsTheFrameTotal) {
  struct Case { const std::vector<uint8_t>* bytes; int32_t frames, channels; };
  for (const Case& c : {Case{&mono_, 11025, 1}, Case{&stereo_, 22050, 2}}) {
    const int32_t buffer = Ogg_DecodeWhole(c.bytes->data(), static_cast<int32_t>(c.bytes->size()), "x.ogg");
    ASSERT_GT(buffer, 0);
    alBufferOwnsData(buffer);
    int32_t size = 0, channels = 0, rate = 0;
    alGetBufferi(buffer, AL_SIZE, &size);
    alGetBufferi(buffer, AL_CHANNELS, &channels);
    alGetBufferi(buffer, AL_FREQUENCY, &rate);
    EXPECT_EQ(size, c.frames * 2 * c.channels);
    EXPECT_EQ(channels, c.channels);
    EXPECT_EQ(rate, 22050);
    alDeleteBuffers(1, &buffer);
  }
  EXPECT_NE(g_console.find("Decoding ogg x.ogg ...\n"), std::string::npos);
}

// A sound decoded whole when the audio is prepared: the messages name its
// file, and the samples land in a mixer buffer of the asset's own.
TEST_F(OggTest, PreparingADecodeOnLoadSoundNamesItsFile) {
  OggAudio_InstallHooks();
  AudioAsset a;
  a.fileName = "snd_tone.ogg";
  a.entryData = mono_.data();
  a.entryLength = static_cast<uint32_t>(mono_.size());
  a.hasEntry = true;
  a.compressed = true;
  a.decodeOnLoad = true;
  Audio_PrepareAsset(&a, 0);
  EXPECT_NE(g_console.find("Decoding ogg snd_tone.ogg ...\n"), std::string::npos) << g_console;
  ASSERT_GT(a.mixerBuffer, 0);
  int32_t size = 0;
  alGetBufferi(a.mixerBuffer, AL_SIZE, &size);
  EXPECT_EQ(size, 11025 * 2);
  a.DropMixerBuffer();
}

TEST_F(OggTest, BadBytesAreRefusedWithAMessage) {
  const std::vector<uint8_t> junk = {'n', 'o', 't', ' ', 'o', 'g', 'g', 0, 1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(Ogg_DecodeWhole(junk.data(), static_cast<int32_t>(junk.size()), "bad.ogg"), 0);
  EXPECT_NE(g_console.find("opening ogg stream for bad.ogg\n"), std::string::npos);
  // A truncated stream decodes what it has or is refused; never more.
  const std::vector<uint8_t> cut(mono_.begin(), mono_.begin() + 200);
  const int32_t b = Ogg_DecodeWhole(cut.data(), static_cast<int32_t>(cut.size()), "cut.ogg");
  if (b > 0) {
    alBufferOwnsData(b);
    alDeleteBuffers(1, &b);
  }
  EXPECT_EQ(Ogg_DecodeWhole(nullptr, 0, "none.ogg"), 0);
}

TEST_F(OggTest, SoundInfoFromMemory) {
  AudioAsset a;
  Asset(&a, stereo_);
  Ogg_SoundInfo(&a);
  EXPECT_FLOAT_EQ(a.length, 1.0f);
  EXPECT_EQ(a.sampleRate, 22050);
  EXPECT_EQ(a.channels, 2);
  EXPECT_EQ(a.sampleCount, 22050);
}

TEST_F(OggTest, SourcesMapToThreadAndChannel) {
  MakeSources(10);  // channel total 8: sources 8 and 9 have none
  EXPECT_EQ(OggAudio_ChannelTotal(), 8);
  struct Case { int32_t source; bool has; int32_t thread, channel; };
  for (const Case& c : {Case{0, true, 0, 0}, Case{5, true, 1, 1}, Case{7, true, 3, 1}, Case{8, false, 0, 0},
                        Case{-1, false, 0, 0}}) {
    int32_t t = -1, ch = -1;
    EXPECT_EQ(OggAudio_Locate(c.source, &t, &ch), c.has) << c.source;
    if (c.has) {
      EXPECT_EQ(t, c.thread);
      EXPECT_EQ(ch, c.channel);
    }
  }
  AudioAsset a;
  Asset(&a, mono_);
  OggPlayRequest r;
  r.asset = &a;
  r.sourceIndex = 8;
  EXPECT_EQ(OggAudio_PlaySound(r), -1);
  r.sourceIndex = 5;
  EXPECT_EQ(OggAudio_PlaySound(r), 1);
  OggThread* t = OggAudio_Thread(1);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(OggAudio_Thread(0), nullptr);  // started on first use only
  EXPECT_EQ(t->channels[1]->source, AudioSystem().sources[5]);
  EXPECT_EQ(t->channels[1]->request, kOggRequestPlay);
  EXPECT_EQ(t->channels[1]->busy, 1);
  ASSERT_TRUE(t->Pass());
  EXPECT_EQ(Geti(AudioSystem().sources[5], AL_SOURCE_STATE), AL_PLAYING);
  EXPECT_EQ(Geti(AudioSystem().sources[5], AL_BUFFERS_QUEUED), 2);
}

TEST_F(OggTest, LoopingStreamIsGaplessAtTheWrap) {
  const std::vector<int16_t> whole = Whole(mono_);
  ASSERT_EQ(whole.size(), 11025u);
  AudioAsset a;
  Asset(&a, mono_);
  SOggChannel c;
  c.asset = &a;
  c.source = NewSource();
  c.Start(true, 0);
  ASSERT_EQ(c.state, kOggLooping);
  // Two pieces are queued; pull more through Fill and compare every sample
  // with the sound repeated (22050 bytes per pass: wraps inside a piece).
  std::vector<int16_t> got;
  for (int piece = 0; piece < 2; ++piece) {
    const int16_t* half = reinterpret_cast<const int16_t*>(c.pcm + piece * kOggHalfBytes);
    got.insert(got.end(), half, half + kOggHalfBytes / 2);
  }
  for (int piece = 0; piece < 3; ++piece) {
    const int32_t half = c.nextHalf;
    ASSERT_EQ(c.Fill(c.buffers[half], true), kOggHalfBytes);
    const int16_t* p = reinterpret_cast<const int16_t*>(c.pcm + half * kOggHalfBytes);
    got.insert(got.end(), p, p + kOggHalfBytes / 2);
  }
  for (size_t i = 0; i < got.size(); ++i) {
    ASSERT_EQ(got[i], whole[i % whole.size()]) << "sample " << i;
  }
  c.Close();
}

TEST_F(OggTest, PlayOnceEndsReleasesBusyAndCountsBuffers) {
  MakeSources(4);
  AudioAsset a;
  Asset(&a, mono_);  // 22050 bytes: one full piece and one partial
  OggPlayRequest r;
  r.asset = &a;
  r.sourceIndex = 2;
  ASSERT_EQ(OggAudio_PlaySound(r), 0);
  OggThread* t = OggAudio_Thread(2);
  ASSERT_NE(t, nullptr);
  SOggChannel& c = *t->channels[0];
  for (int i = 0; i < 200 && c.busy != 0; ++i) {
    ASSERT_TRUE(t->Pass());
    MixAndAdvance();
  }
  EXPECT_EQ(c.busy, 0);
  EXPECT_EQ(c.state, kOggClosed);
  OggChannelInfo info;
  EXPECT_TRUE(OggAudio_FindChannel(2, &info));
  EXPECT_EQ(Geti(AudioSystem().sources[2], AL_BUFFERS_QUEUED), 0);
}

TEST_F(OggTest, SeekWhilePausedStaysPaused) {
  MakeSources(4);
  AudioAsset a;
  Asset(&a, stereo_);
  OggPlayRequest r;
  r.asset = &a;
  r.sourceIndex = 1;
  r.loop = true;
  ASSERT_EQ(OggAudio_PlaySound(r), 0);
  OggThread* t = OggAudio_Thread(1);
  ASSERT_NE(t, nullptr);
  ASSERT_TRUE(t->Pass());
  const int32_t src = AudioSystem().sources[1];
  MixAndAdvance();
  OggAudio_PauseChannel(1);
  EXPECT_EQ(Geti(src, AL_SOURCE_STATE), AL_PAUSED);
  OggAudio_SeekChannel(1, 0.5f);
  ASSERT_TRUE(t->Pass());
  EXPECT_EQ(Geti(src, AL_SOURCE_STATE), AL_PAUSED);
  EXPECT_EQ(Geti(src, AL_BUFFERS_QUEUED), 2);
  EXPECT_EQ(t->channels[0]->positionMs, 500);
  EXPECT_EQ(t->channels[0]->buffersPlayed, 0);
  OggAudio_ResumeChannel(1);
  EXPECT_EQ(Geti(src, AL_SOURCE_STATE), AL_PLAYING);
  // Stop closes at once and clears busy.
  OggAudio_StopChannel(1);
  ASSERT_TRUE(t->Pass());
  EXPECT_EQ(t->channels[0]->busy, 0);
  EXPECT_EQ(t->channels[0]->state, kOggClosed);
}

TEST_F(OggTest, ThreadsRunAndStopCleanly) {
  AudioSystem().sources.clear();
  for (int32_t i = 0; i < 8; ++i) AudioSystem().sources.push_back(NewSource());
  OggAudio_Init(4, 8);  // threads really start
  AudioAsset a;
  Asset(&a, mono_);
  OggPlayRequest r;
  r.asset = &a;
  r.sourceIndex = 3;
  r.loop = true;
  ASSERT_EQ(OggAudio_PlaySound(r), 0);
  // The thread picks the request up within a few passes.
  for (int i = 0; i < 500 && Geti(AudioSystem().sources[3], AL_SOURCE_STATE) != AL_PLAYING; ++i) Thread_Sleep(2);
  EXPECT_EQ(Geti(AudioSystem().sources[3], AL_SOURCE_STATE), AL_PLAYING);
  OggAudio_StopAll();
  EXPECT_EQ(OggAudio_Thread(3), nullptr);
  EXPECT_EQ(Geti(AudioSystem().sources[3], AL_SOURCE_STATE), AL_STOPPED);
}

}  // namespace
}  // namespace kv::test
