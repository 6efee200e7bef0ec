// Choosing a voice: free and finished voices first, new ones up to the
// channel count, then stealing by priority (Ogg voices only for Ogg sounds).
#include "tests/engine/audio/sound/audio_fixture.h"

namespace kv::audio_test {
namespace {

// A stand-in for the Ogg channels: every start succeeds; stops are noted.
struct FakeOgg {
  static inline std::vector<int32_t> stopped;
  static int32_t Play(const OggPlayRequest&) { return 0; }
  static void Stop(int32_t source) { stopped.push_back(source); }
  static void Install() {
    stopped.clear();
    Audio_Hooks().oggPlay = &Play;
    Audio_Hooks().oggStopChannel = &Stop;
  }
};

using VoiceAllocTest = AudioTest;

TEST_F(VoiceAllocTest, StartUpMakes128SourcesAndVoicesOnDemand) {
  StartDefault();
  EXPECT_EQ(Audio_SourceCount(), 128);
  EXPECT_EQ(AudioSystem().channelCount, 128);
  EXPECT_EQ(AudioSystem().voices.Count(), 0);
  const double first = Call("audio_play_sound", {N(0), N(1), N(0)});
  const double second = Call("audio_play_sound", {N(1), N(1), N(0)});
  EXPECT_GT(first, 400000);
  EXPECT_EQ(second, first + 1) << "voice ids are handed out in order";
  EXPECT_EQ(AudioSystem().voices.Count(), 2);
  EXPECT_EQ(State(SourceOfVoice(static_cast<int32_t>(first))), AL_PLAYING);
}

TEST_F(VoiceAllocTest, FullTableStealsOnlyStrictlyLowerPriority) {
  StartDefault();
  std::vector<int32_t> ids;
  for (int i = 0; i < 128; ++i) ids.push_back(static_cast<int32_t>(Call("audio_play_sound", {N(0), N(5), N(1)})));
  EXPECT_EQ(Call("audio_play_sound", {N(1), N(5), N(0)}), -1) << "equal priority steals nothing";
  EXPECT_EQ(Call("audio_is_playing", {N(ids[0])}), 1);

  const double stolen = Call("audio_play_sound", {N(1), N(6), N(0)});
  ASSERT_GT(stolen, 400000);
  const AudioVoice* first = AudioSystem().voices.Get(0);
  EXPECT_EQ(first->voiceId, stolen) << "the first voice of the lowest priority is reused";
  EXPECT_EQ(first->soundId, 1);
  EXPECT_EQ(Call("audio_is_playing", {N(ids[0])}), 0);
  EXPECT_EQ(Call("audio_is_playing", {N(ids[1])}), 1);
}

TEST_F(VoiceAllocTest, SoftStoppedVoiceIsStolenFirst) {
  StartDefault();
  std::vector<int32_t> ids;
  for (int i = 0; i < 128; ++i) ids.push_back(static_cast<int32_t>(Call("audio_play_sound", {N(0), N(5), N(1)})));
  Call("audio_stop_sound", {N(ids[40])});
  const double id = Call("audio_play_sound", {N(1), N(0), N(0)});
  ASSERT_GT(id, 400000);
  EXPECT_EQ(AudioSystem().voices.Get(40)->voiceId, id);
}

TEST_F(VoiceAllocTest, BufferSoundNeverStealsAnOggVoice) {
  FakeOgg::Install();
  StartDefault();
  for (int i = 0; i < 128; ++i) ASSERT_GT(Call("audio_play_sound", {N(2), N(1), N(0)}), 400000);
  EXPECT_EQ(Call("audio_play_sound", {N(0), N(100), N(0)}), -1);
  EXPECT_TRUE(FakeOgg::stopped.empty());

  const double ogg = Call("audio_play_sound", {N(2), N(100), N(0)});
  ASSERT_GT(ogg, 400000);
  EXPECT_EQ(FakeOgg::stopped, std::vector<int32_t>{0}) << "the Ogg channel of voice 0 is asked to stop";
  EXPECT_EQ(AudioSystem().voices.Get(0)->voiceId, ogg);
}

TEST_F(VoiceAllocTest, OggSoundMayStealABufferVoice) {
  FakeOgg::Install();
  StartDefault();
  for (int i = 0; i < 128; ++i) Call("audio_play_sound", {N(0), N(1), N(1)});
  const double ogg = Call("audio_play_sound", {N(2), N(2), N(0)});
  ASSERT_GT(ogg, 400000);
  const AudioVoice* v = AudioSystem().voices.Get(0);
  EXPECT_TRUE(v->oggPlayed);
  EXPECT_EQ(State(Audio_SourceOf(v)), AL_STOPPED) << "the buffer voice's source was stopped";
}

TEST_F(VoiceAllocTest, FinishedBufferVoiceIsReleasedAndReused) {
  StartDefault();
  const double shortId = Call("audio_play_sound", {N(1), N(1), N(0)});
  for (int i = 0; i < 4; ++i) ManualOutput::Mix();  // 6400 frames: the 4800-frame sound ends
  EXPECT_EQ(Call("audio_is_playing", {N(shortId)}), 0);
  const double next = Call("audio_play_sound", {N(0), N(1), N(0)});
  EXPECT_EQ(AudioSystem().voices.Count(), 1);
  EXPECT_EQ(AudioSystem().voices.Get(0)->voiceId, next);
}

TEST_F(VoiceAllocTest, PlayFailuresReportAndReturnTheirValues) {
  StartDefault();
  struct Case {
    const char* what;
    double sound;
    double result;
    const char* line;
  };
  const Case cases[] = {
      {"no such sound", 77, 0, "Error: no sound exists for soundid 77\n"},
      {"a voice id is no sound", 400001, 0, "Error: no sound exists for soundid 400001\n"},
      {"a queue slot that holds nothing", 200003, 0, "Error: no sound exists for soundid 200003\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Captured().clear();
    EXPECT_EQ(Call("audio_play_sound", {N(c.sound), N(1), N(0)}), c.result);
    EXPECT_EQ(Captured(), c.line);
  }
  // A sound of a group that is not loaded.
  AudioSystem().assets.Get(0)->group = 3;
  Captured().clear();
  EXPECT_EQ(Call("audio_play_sound", {N(0), N(1), N(0)}), -1);
  EXPECT_EQ(Captured(), "snd_long: Audio Group 3 is not loaded\n");
  EXPECT_EQ(Call("audio_play_sound_at", {N(0), N(0), N(0), N(0), N(1), N(2), N(1), N(0), N(1)}), 0);
}

}  // namespace
}  // namespace kv::audio_test
