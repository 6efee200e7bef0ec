// Stopping, fades, pitch, length and track position, the channel count and
// the queries on sounds and voices.
#include "tests/engine/audio/sound/audio_fixture.h"

namespace kv::audio_test {
namespace {

using VoiceControlTest = AudioTest;

TEST_F(VoiceControlTest, SoftStopIsSilentAtOnceAndStopsOnTheSecondTick) {
  StartDefault();
  const double id = Call("audio_play_sound", {N(0), N(1), N(1)});
  const int32_t source = SourceOfVoice(static_cast<int32_t>(id));
  Call("audio_stop_sound", {N(id)});
  EXPECT_EQ(Call("audio_is_playing", {N(id)}), 0);
  EXPECT_EQ(Call("audio_is_playing", {N(0)}), 0) << "nor is the sound";
  EXPECT_EQ(Gain(source), 0.0f);
  SoundTick();
  EXPECT_EQ(State(source), AL_PLAYING) << "first tick: still running, silent";
  SoundTick();
  EXPECT_EQ(State(source), AL_STOPPED);
  EXPECT_FALSE(AudioSystem().voices.Get(0)->active);
}

TEST_F(VoiceControlTest, StopBySoundIdStopsEveryVoiceOfIt) {
  StartDefault();
  const double a = Call("audio_play_sound", {N(0), N(1), N(1)});
  const double b = Call("audio_play_sound", {N(0), N(1), N(1)});
  const double other = Call("audio_play_sound", {N(1), N(1), N(1)});
  Call("audio_stop_sound", {N(0)});
  EXPECT_EQ(Call("audio_is_playing", {N(a)}), 0);
  EXPECT_EQ(Call("audio_is_playing", {N(b)}), 0);
  EXPECT_EQ(Call("audio_is_playing", {N(other)}), 1);
}

TEST_F(VoiceControlTest, FadeFramesFollowTheFrameRate) {
  struct Case {
    double fps;
    int32_t ms;
    int32_t frames;
  };
  const Case cases[] = {
      {60, 1000, 62},  // 16 ms per frame
      {60, 1, 1},      // 0 frames become 1
      {30, 1000, 30},  // 33 ms per frame
      {30, 10, 1},
      {2000, 50, 50},  // 0 ms per frame: frames = time
      {0, 40, 40},     // no rate: frames = time
      {60, -500, 1},
  };
  for (const Case& c : cases) {
    g_fps = c.fps;
    EXPECT_EQ(Audio_FadeFrames(c.ms), c.frames) << c.fps << " fps, " << c.ms << " ms";
  }
}

TEST_F(VoiceControlTest, VoiceFadeRunsItsFramesThroughTheTick) {
  StartDefault();
  const double id = Call("audio_play_sound", {N(0), N(1), N(1)});
  const int32_t source = SourceOfVoice(static_cast<int32_t>(id));
  Call("audio_sound_gain", {N(id), N(0.5), N(1000)});
  const AudioVoice* v = Audio_FindVoice(static_cast<int32_t>(id));
  EXPECT_EQ(v->gainTicks, 62);
  EXPECT_FLOAT_EQ(v->gainStep, -0.5f / 62);
  for (int i = 0; i < 61; ++i) SoundTick();
  EXPECT_GT(Call("audio_sound_get_gain", {N(id)}), 0.505);
  SoundTick();
  EXPECT_NEAR(Call("audio_sound_get_gain", {N(id)}), 0.5, 1e-5);
  EXPECT_EQ(v->gainTicks, 0);
  SoundTick();
  EXPECT_NEAR(Gain(source), 0.5f, 1e-5f) << "voice gain x asset gain reaches the source";
}

TEST_F(VoiceControlTest, SoundGainAppliesAtOnceWithoutTime) {
  StartDefault();
  const double id = Call("audio_play_sound", {N(1), N(1), N(1)});  // asset gain 0.5
  const int32_t source = SourceOfVoice(static_cast<int32_t>(id));
  EXPECT_FLOAT_EQ(Gain(source), 0.5f);
  Call("audio_sound_gain", {N(1), N(0.8), N(0)});
  EXPECT_FLOAT_EQ(Gain(source), 0.8f);
  Call("audio_sound_gain", {N(1), N(-3), N(0)});
  EXPECT_EQ(Call("audio_sound_get_gain", {N(1)}), 0.0) << "negative gain becomes 0";
  EXPECT_EQ(Call("audio_sound_get_gain", {N(12345)}), 0.0);
}

TEST_F(VoiceControlTest, PitchIsClamped) {
  StartDefault();
  const double id = Call("audio_play_sound", {N(0), N(1), N(1)});
  const struct {
    double in;
    float out;
  } cases[] = {{0, 0.0039f}, {1000, 256.0f}, {1.5, 1.5f}, {-2, 0.0039f}};
  for (const auto& c : cases) {
    Call("audio_sound_pitch", {N(0), N(c.in)});
    EXPECT_FLOAT_EQ(static_cast<float>(Call("audio_sound_get_pitch", {N(0)})), c.out) << c.in;
    EXPECT_FLOAT_EQ(ManualOutput::Source(SourceOfVoice(static_cast<int32_t>(id)))->pitch, c.out);
  }
  EXPECT_EQ(Call("audio_sound_get_pitch", {N(999)}), 1.0);
}

TEST_F(VoiceControlTest, ChannelCountRoundsUpAndRebuildsTheSources) {
  StartDefault();
  const struct {
    int32_t asked;
    int32_t sources;
  } cases[] = {{3, 6}, {4, 4}, {1, 4}, {7, 10}, {5, 6}, {-9, 4}, {1 << 30, 1024}};
  for (const auto& c : cases) {
    Call("audio_play_sound", {N(0), N(1), N(1)});
    Call("audio_channel_num", {N(c.asked)});
    EXPECT_EQ(Audio_SourceCount(), c.sources) << c.asked;
    EXPECT_EQ(AudioSystem().channelCount, c.sources);
  }
  Call("audio_channel_num", {N(3)});
  EXPECT_EQ(AudioSystem().voices.Count(), 0) << "the voices went with the old sources";
  for (int i = 0; i < 6; ++i) EXPECT_GT(Call("audio_play_sound", {N(0), N(1), N(1)}), 400000);
  EXPECT_EQ(Call("audio_play_sound", {N(0), N(1), N(1)}), -1);
}

TEST_F(VoiceControlTest, ExistsCoversEveryIdRange) {
  StartDefault();
  const double id = Call("audio_play_sound", {N(0), N(1), N(1)});
  const struct {
    double id;
    double exists;
  } cases[] = {{0, 1}, {2, 1}, {3, 0}, {-1, 0}, {250000, 1}, {399999, 1}, {100000, 0}, {id, 1}, {id + 1, 0}};
  for (const auto& c : cases) EXPECT_EQ(Call("audio_exists", {N(c.id)}), c.exists) << c.id;
}

TEST_F(VoiceControlTest, NamesTypesAndLookup) {
  StartDefault();
  const double id = Call("audio_play_sound", {N(1), N(1), N(1)});
  RValue name;
  Call("audio_get_name", {N(id)}, &name);
  EXPECT_STREQ(StringValueText(&name), "snd_short");
  FreeValue(&name);
  Call("audio_get_name", {N(100000)}, &name);
  EXPECT_STREQ(StringValueText(&name), "<undefined>");
  FreeValue(&name);
  EXPECT_EQ(Call("audio_get_type", {N(2)}), 1);
  EXPECT_EQ(Call("audio_get_type", {N(0)}), 0);
  EXPECT_EQ(Call("audio_get_type", {N(id)}), -1);
  EXPECT_EQ(Call("audio_system", {}), 1);

  Audio_Load({Record("a", 101, 0), Record("dup", 101, 0), Record("dup", 101, 0)});
  EXPECT_EQ(Audio_FindByName("dup"), 2) << "the later of two equal names";
  EXPECT_EQ(Audio_FindByName("DUP"), -1);
}

TEST_F(VoiceControlTest, LengthAndTrackPosition) {
  StartDefault();
  EXPECT_FLOAT_EQ(static_cast<float>(Call("audio_sound_length", {N(0)})), 1.0f);
  EXPECT_FLOAT_EQ(static_cast<float>(Call("audio_sound_length", {N(1)})), 0.1f);
  EXPECT_EQ(Call("audio_sound_length", {N(2)}), -1) << "no Ogg channels to ask";

  Call("audio_sound_set_track_position", {N(1), N(0.5)});  // beyond 0.1 s
  EXPECT_EQ(Call("audio_sound_get_track_position", {N(1)}), 0.0);
  Call("audio_sound_set_track_position", {N(0), N(0.25)});
  EXPECT_FLOAT_EQ(static_cast<float>(Call("audio_sound_get_track_position", {N(0)})), 0.25f);

  const double id = Call("audio_play_sound", {N(0), N(1), N(0)});
  const ALsource_struct* s = ManualOutput::Source(SourceOfVoice(static_cast<int32_t>(id)));
  EXPECT_EQ(s->framePosition, 12000) << "a play starts from the start offset";
  Call("audio_sound_set_track_position", {N(id), N(0.5)});
  EXPECT_FLOAT_EQ(static_cast<float>(Call("audio_sound_get_track_position", {N(id)})), 0.5f);

  Captured().clear();
  Call("audio_sound_set_track_position", {N(200001), N(1)});
  EXPECT_EQ(Captured(), "Error: audio_sound_set_track_position not supported on sound queues.\n");
}

TEST_F(VoiceControlTest, PauseAndResume) {
  StartDefault();
  const double a = Call("audio_play_sound", {N(0), N(1), N(1)});
  const double b = Call("audio_play_sound", {N(1), N(1), N(1)});
  Call("audio_pause_sound", {N(a)});
  EXPECT_EQ(Call("audio_is_paused", {N(a)}), 1);
  EXPECT_EQ(Call("audio_is_paused", {N(0)}), 1);
  EXPECT_EQ(Call("audio_is_paused", {N(b)}), 0);
  EXPECT_EQ(Call("audio_is_playing", {N(a)}), 1) << "a paused voice still plays";
  Call("audio_pause_all", {});
  EXPECT_EQ(Call("audio_is_paused", {N(b)}), 1);
  Call("audio_resume_sound", {N(1)});
  EXPECT_EQ(Call("audio_is_paused", {N(b)}), 0);
  Call("audio_resume_all", {});
  EXPECT_EQ(Call("audio_is_paused", {N(a)}), 0);
}

TEST_F(VoiceControlTest, VoiceListenerMask) {
  StartDefault();
  Call("audio_set_listener_mask", {N(6)});
  const double id = Call("audio_play_sound", {N(0), N(1), N(1)});
  EXPECT_EQ(Call("audio_sound_get_listener_mask", {N(id)}), 6);
  Call("audio_sound_set_listener_mask", {N(id), N(-1)});
  EXPECT_EQ(Call("audio_sound_get_listener_mask", {N(id)}), 4294967295.0) << "masks are unsigned";
  EXPECT_EQ(ManualOutput::Source(SourceOfVoice(static_cast<int32_t>(id)))->listenerMask, 0xFFFFFFFFu);
  EXPECT_EQ(Call("audio_sound_get_listener_mask", {N(0)}), 1);
}

TEST_F(VoiceControlTest, TickStampsTheMixerClock) {
  StartDefault();
  g_now = 5000;
  SoundTick();
  EXPECT_EQ(ALu_GetLastMixTime(), 5000);
  EXPECT_EQ(ALu_GetAudioFrameTime(), 5000);
  g_now = 9000;
  SoundTick();
  EXPECT_EQ(ALu_GetLastMixTime(), 5000) << "set on the first tick only";
  EXPECT_EQ(ALu_GetAudioFrameTime(), 9000);
}

TEST_F(VoiceControlTest, NoAudioCreatesNothingAndLeavesResultsAlone) {
  Start({Record("snd", 101, 0)}, {Wave(100)}, /*noAudio=*/true);
  EXPECT_EQ(ManualOutput::context, nullptr) << "the output is not opened";
  EXPECT_EQ(Audio_SourceCount(), 0);
  EXPECT_FALSE(AudioSystem().inUse);
  EXPECT_TRUE(std::isnan(Call("audio_play_sound", {N(0), N(1), N(0)})));
  EXPECT_TRUE(std::isnan(Call("audio_is_playing", {N(0)})));
  EXPECT_TRUE(std::isnan(Call("audio_system", {})));
  EXPECT_FALSE(Audio_Exists(0));
  EXPECT_EQ(Audio_GetType(0), -1);
  SoundTick();
}

}  // namespace
}  // namespace kv::audio_test
