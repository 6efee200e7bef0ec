// Emitters, the listener and the falloff models as the mixer applies them.
#include "engine/data/ds/ds_entries.h"
#include "engine/data/ds/ds_map.h"
#include "tests/engine/audio/sound/audio_fixture.h"

namespace kv::audio_test {
namespace {

class EmitterTest : public AudioTest {
 protected:
  // The gain factor the mixer gives a source of the current falloff model at
  // `distance` straight ahead of the listener.
  float FalloffAt(double model, double distance, double reference, double maximum) {
    Call("audio_falloff_set_model", {N(model)});
    const double id = Call("audio_play_sound_at",
                           {N(0), N(0), N(0), N(distance), N(reference), N(maximum), N(1), N(1), N(1)});
    ALsource_struct* s = ManualOutput::Source(SourceOfVoice(static_cast<int32_t>(id)));
    s->direct = true;  // no panning: every speaker gets the plain gain
    float gains[kMaxOutputChannels];
    ALu_SourceGains(s, ManualOutput::context, ManualOutput::device, s->gain, gains);
    return gains[0];
  }
};

TEST_F(EmitterTest, SlotsAreReusedAndTheTableGrowsByEight) {
  StartDefault();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Call("audio_emitter_create", {}), i);
  EXPECT_EQ(Audio_EmitterSlotCount(), 8);
  Call("audio_emitter_gain", {N(1), N(0.25)});
  Call("audio_emitter_position", {N(1), N(5), N(6), N(7)});
  Call("audio_emitter_free", {N(1)});
  EXPECT_EQ(Call("audio_emitter_exists", {N(1)}), 0);
  EXPECT_EQ(Call("audio_emitter_create", {}), 1);
  EXPECT_EQ(Call("audio_emitter_get_gain", {N(1)}), 1.0) << "reset values";
  EXPECT_EQ(Call("audio_emitter_get_x", {N(1)}), 0.0);
  for (int i = 3; i < 8; ++i) EXPECT_EQ(Call("audio_emitter_create", {}), i);
  EXPECT_EQ(Call("audio_emitter_create", {}), 8);
  EXPECT_EQ(Audio_EmitterSlotCount(), 16);
}

TEST_F(EmitterTest, GettersAndSettersOutsideTheTable) {
  StartDefault();
  Call("audio_emitter_gain", {N(40), N(0.5)});  // ignored
  const struct {
    const char* name;
    double empty;
  } getters[] = {{"audio_emitter_get_gain", 0},  {"audio_emitter_get_pitch", 1}, {"audio_emitter_get_x", 0},
                 {"audio_emitter_get_vz", 0},    {"audio_emitter_get_listener_mask", 1}, {"audio_emitter_exists", 0}};
  for (const auto& g : getters) EXPECT_EQ(Call(g.name, {N(40)}), g.empty) << g.name;
  const double e = Call("audio_emitter_create", {});
  Call("audio_emitter_gain", {N(e), N(-1)});
  Call("audio_emitter_pitch", {N(e), N(-1)});
  EXPECT_EQ(Call("audio_emitter_get_gain", {N(e)}), 1.0) << "negative gain ignored";
  EXPECT_EQ(Call("audio_emitter_get_pitch", {N(e)}), 1.0) << "negative pitch ignored";
}

TEST_F(EmitterTest, VoicesFollowTheirEmitterAndLeaveWhenFinished) {
  StartDefault();
  const double e = Call("audio_emitter_create", {});
  Call("audio_emitter_position", {N(e), N(10), N(20), N(30)});
  Call("audio_emitter_gain", {N(e), N(0.5)});
  const double id = Call("audio_play_sound_on", {N(e), N(1), N(0), N(1)});  // 0.1 s, asset gain 0.5
  const int32_t source = SourceOfVoice(static_cast<int32_t>(id));
  const ALsource_struct* s = ManualOutput::Source(source);
  EXPECT_FLOAT_EQ(s->gain, 0.25f);
  EXPECT_FALSE(s->relative);
  EXPECT_FLOAT_EQ(s->position[2], 30.0f);

  Call("audio_emitter_position", {N(e), N(-1), N(-2), N(-3)});
  EXPECT_FLOAT_EQ(s->position[0], 10.0f) << "positions reach the voices on the tick";
  SoundTick();
  EXPECT_FLOAT_EQ(s->position[0], -1.0f);
  ASSERT_EQ(Audio_GetEmitter(static_cast<int32_t>(e))->voices.size(), 1u);

  for (int i = 0; i < 4; ++i) ManualOutput::Mix();
  SoundTick();
  EXPECT_EQ(Audio_GetEmitter(static_cast<int32_t>(e))->voices[0], nullptr);
  EXPECT_FALSE(AudioSystem().voices.Get(0)->active);
  EXPECT_EQ(AudioSystem().voices.Get(0)->emitter, nullptr);
}

TEST_F(EmitterTest, ListenerMaskOfAnEmitterReachesOnlyLaterVoices) {
  StartDefault();
  const double e = Call("audio_emitter_create", {});
  Call("audio_emitter_set_listener_mask", {N(e), N(2)});
  const double first = Call("audio_play_sound_on", {N(e), N(0), N(1), N(1)});
  Call("audio_emitter_set_listener_mask", {N(e), N(4)});
  const double second = Call("audio_play_sound_on", {N(e), N(0), N(1), N(1)});
  EXPECT_EQ(Call("audio_sound_get_listener_mask", {N(first)}), 2);
  EXPECT_EQ(Call("audio_sound_get_listener_mask", {N(second)}), 4);
}

TEST_F(EmitterTest, FreeingAnEmitterSoftStopsItsVoices) {
  StartDefault();
  const double e = Call("audio_emitter_create", {});
  const double id = Call("audio_play_sound_on", {N(e), N(0), N(1), N(1)});
  Call("audio_emitter_free", {N(e)});
  EXPECT_EQ(Call("audio_is_playing", {N(id)}), 0);
  Captured().clear();
  EXPECT_EQ(Call("audio_play_sound_on", {N(e), N(0), N(1), N(1)}), -1);
  EXPECT_EQ(Captured(), "Audio_PlaySound Attempting to play sound on inactive emitter 0\n");
  EXPECT_EQ(Call("audio_play_sound_on", {N(99), N(0), N(1), N(1)}), -1);
}

TEST_F(EmitterTest, EmitterPitchAndFalloffReachPlayingVoicesAtOnce) {
  StartDefault();
  const double e = Call("audio_emitter_create", {});
  Call("audio_sound_pitch", {N(0), N(2)});
  const double id = Call("audio_play_sound_on", {N(e), N(0), N(1), N(1)});
  const ALsource_struct* s = ManualOutput::Source(SourceOfVoice(static_cast<int32_t>(id)));
  Call("audio_emitter_pitch", {N(e), N(0.5)});
  EXPECT_FLOAT_EQ(s->pitch, 1.0f);
  Call("audio_emitter_falloff", {N(e), N(10), N(300), N(2)});
  EXPECT_FLOAT_EQ(s->referenceDistance, 10.0f);
  EXPECT_FLOAT_EQ(s->maxDistance, 300.0f);
  EXPECT_FLOAT_EQ(s->rolloffFactor, 2.0f);
}

TEST_F(EmitterTest, FalloffModelsAsTheMixerAppliesThem) {
  StartDefault();
  const struct {
    const char* what;
    double model, distance, reference, maximum;
    float gain;
  } cases[] = {
      {"linear halfway", 3, 550, 100, 1000, 0.5f},
      {"linear past the maximum", 3, 2000, 100, 1000, 0.0f},
      {"none", 0, 2000, 100, 1000, 1.0f},
      {"inverse", 1, 200, 100, 1000, 0.5f},
      {"inverse clamped, maximum below reference", 2, 5000, 100, 50, 1.0f},
      {"exponent", 5, 400, 100, 1000, 0.25f},
      {"unknown model: no attenuation", 9, 2000, 100, 1000, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(FalloffAt(c.model, c.distance, c.reference, c.maximum), c.gain, 1e-5);
  }
  Captured().clear();
  FalloffAt(9, 10, 100, 1000);
  EXPECT_NE(Captured().find("Attempting to set audio falloff to unknown model\n"), std::string::npos);
  EXPECT_NE(Captured().find("Audio falloff is an unknown model\n"), std::string::npos);
}

TEST_F(EmitterTest, ListenerIndexZeroOnly) {
  StartDefault();
  Call("audio_listener_set_position", {N(1), N(9), N(9), N(9)});
  Call("audio_listener_position", {N(1), N(2), N(3)});
  EXPECT_EQ(Call("audio_listener_get_data", {N(1)}), -1);
  const double map = Call("audio_listener_get_data", {N(0)});
  ASSERT_GE(map, 0);
  EXPECT_EQ(DsMap_Find(static_cast<int32_t>(map))->Size(), 12);
  DsMap_Destroy(static_cast<int32_t>(map));
  SoundTick();
  EXPECT_FLOAT_EQ(ManualOutput::context->listenerPosition[0], 1.0f) << "handed over on the tick";
  EXPECT_FLOAT_EQ(ManualOutput::context->listenerAt[2], 1.0f);

  Call("audio_master_gain", {N(-2)});
  EXPECT_EQ(Call("audio_get_master_gain", {N(0)}), 0.0);
  Call("audio_set_master_gain", {N(0), N(0.75)});
  EXPECT_FLOAT_EQ(ManualOutput::context->listenerGain, 0.75f);
  EXPECT_EQ(Call("audio_get_master_gain", {N(3)}), 0.0);
  EXPECT_EQ(Call("audio_get_listener_count", {}), 1);
  EXPECT_EQ(Call("audio_get_listener_info", {N(1)}), -1);
}

}  // namespace
}  // namespace kv::audio_test
