// The older sound system: the sound table, four sources per wave sound,
// fades counted in frames, the gates of its built-ins and music files.
#include <algorithm>
#include <cstdio>

#include "engine/audio/legacy/legacy_sound.h"
#include "engine/audio/legacy/media_control.h"
#include "engine/audio/mixer/al_buffer.h"
#include "tests/engine/audio/sound/audio_fixture.h"

namespace kv::audio_test {
namespace {

SoundRecord Legacy(const char* name, uint32_t kind, const char* file, int32_t audo, float volume = 1.0f) {
  SoundRecord r;
  r.present = true;
  r.name = name;
  r.flags = kind;
  r.fileName = file;
  const char* dot = std::strrchr(file, '.');
  r.type = dot != nullptr ? dot : "";
  r.volume = volume;
  r.group = 1;  // preload
  r.audoIndex = audo;
  return r;
}

std::vector<std::string>& Commands() {
  static std::vector<std::string> list;
  return list;
}

// A media player whose files keep playing once opened.
uint32_t PlayingPlayer(const char* command, char* reply, size_t size) {
  Commands().push_back(command);
  if (reply != nullptr && size > 0) std::snprintf(reply, size, "%s", std::strstr(command, "mode") ? "playing" : "");
  return 0;
}

class LegacySoundTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    Commands().clear();
  }
  void StartLegacy(std::vector<SoundRecord> sounds, std::vector<std::vector<uint8_t>> data) {
    data_ = std::move(data);
    std::vector<AudioDataRecord> entries;
    for (const std::vector<uint8_t>& d : data_) entries.push_back({d.data(), static_cast<uint32_t>(d.size())});
    Audio_Configure(false, false);
    Sound_Clear();
    Sound_Init(sounds);
    Wave_Init(entries);
    Sound_Startup();
    ASSERT_TRUE(Sound_PreloadAll());
  }
  void StartOneWave() { StartLegacy({Legacy("snd_hit", 0, "hit.wav", 0)}, {Wave(48000)}); }
  SoundHardwareRecord* RecordOf(int32_t sound) {
    SoundSlot* slot = SoundSlot_Get(Sound_Get(sound)->hardwareSlot);
    return slot != nullptr ? slot->record.get() : nullptr;
  }

 private:
  std::vector<std::vector<uint8_t>> data_;
};

TEST_F(LegacySoundTest, TableFromTheArchiveRecords) {
  SoundRecord empty;
  StartLegacy({Legacy("snd_a", 0, "a.wav", 0), empty, Legacy("snd_b", 0, "b.wav", 5)}, {Wave(100)});
  EXPECT_EQ(Sound_Count(), 3);
  EXPECT_STREQ(Sound_GetName(0), "snd_a");
  EXPECT_STREQ(Sound_GetName(1), "<undefined>");
  EXPECT_STREQ(Sound_GetName(7), "<undefined>");
  EXPECT_EQ(Sound_FindByName("snd_b"), 2);
  EXPECT_NE(Sound_Get(0)->hardwareSlot, -1) << "preloaded";
  EXPECT_NE(RecordOf(0), nullptr);
  EXPECT_EQ(Sound_Get(2)->archiveData, nullptr) << "an entry index past the list attaches nothing";
  EXPECT_TRUE(Sound_Delete(0));
  EXPECT_FALSE(Sound_Exists(0));
  EXPECT_FALSE(Sound_Delete(0));
}

TEST_F(LegacySoundTest, FifthPlayRestartsTheFirstSource) {
  StartOneWave();
  SoundHardwareRecord* r = RecordOf(0);
  ASSERT_NE(r, nullptr);
  for (int i = 0; i < 4; ++i) {
    Call("sound_play", {N(0)});
    ManualOutput::Mix();
  }
  for (int i = 0; i < 4; ++i) EXPECT_EQ(State(r->sources[i]), AL_PLAYING) << i;
  EXPECT_EQ(ManualOutput::Source(r->sources[0])->framePosition, 6400);
  Call("sound_play", {N(0)});
  EXPECT_EQ(ManualOutput::Source(r->sources[0])->framePosition, 0) << "restarted";
  EXPECT_EQ(ManualOutput::Source(r->sources[1])->framePosition, 4800) << "untouched";
  EXPECT_EQ(r->nextSource, 1);
}

TEST_F(LegacySoundTest, FadeStepsFollowTheRoomSpeed) {
  g_fps = 30;
  StartOneWave();
  SoundHardwareRecord* r = RecordOf(0);
  Call("sound_play", {N(0)});
  SoundTick();  // the play's 1 ms volume step
  Call("sound_fade", {N(0), N(0.5), N(1000)});
  EXPECT_EQ(r->stepsLeft, 30);
  for (int i = 0; i < 30; ++i) SoundTick();
  EXPECT_NEAR(r->volume, 0.5f, 1e-5f);
  EXPECT_NEAR(Gain(r->sources[0]), 0.5f, 1e-5f) << "the playing source follows";
  EXPECT_EQ(Sound_Get(0)->volume, 1.0) << "sound_fade leaves the sound's volume";
  Call("sound_fade", {N(0), N(1), N(10)});
  EXPECT_EQ(r->stepsLeft, 1);
}

TEST_F(LegacySoundTest, VolumesMultiplyByTheMasterVolume) {
  StartOneWave();
  SoundHardwareRecord* r = RecordOf(0);
  Call("sound_global_volume", {N(0.5)});
  Call("sound_volume", {N(0), N(0.8)});
  EXPECT_EQ(Sound_Get(0)->volume, 0.8);
  SoundTick();
  Call("sound_play", {N(0)});
  EXPECT_NEAR(Gain(r->sources[0]), 0.4f, 1e-6f);
  EXPECT_EQ(Call("sound_isplaying", {N(0)}), 1);
  Call("sound_stop", {N(0)});
  EXPECT_EQ(Call("sound_isplaying", {N(0)}), 0);
}

TEST_F(LegacySoundTest, UnknownSoundsAndTheNewerAudioGate) {
  StartOneWave();
  Call("sound_play", {N(9)});
  EXPECT_TRUE(ErrorOccurred());
  EXPECT_NE(LastErrorText().find("Sound does not exist."), std::string::npos);
  ResetErrorState();
  EXPECT_EQ(Call("sound_isplaying", {N(9)}), 0);
  EXPECT_FALSE(ErrorOccurred()) << "sound_isplaying raises nothing";
  Call("sound_effect_echo", {N(9), N(1), N(2), N(3), N(4), N(5)});
  EXPECT_TRUE(ErrorOccurred());

  ResetErrorState();
  AudioSystem().inUse = true;  // the archive selects the newer audio system
  Call("sound_play", {N(9)});
  Call("sound_play", {N(0)});
  EXPECT_FALSE(ErrorOccurred());
  EXPECT_TRUE(std::isnan(Call("sound_isplaying", {N(0)})));
  Call("sound_3d_set_sound_position", {N(9), N(1), N(2), N(3)});
  EXPECT_TRUE(ErrorOccurred()) << "the 3D built-ins test only -noaudio";
  AudioSystem().inUse = false;
  EXPECT_EQ(Call("sound_isplaying", {N(0)}), 0);
}

TEST_F(LegacySoundTest, DiscardFreesTheHardwareAndRestoreLoadsAgain) {
  StartOneWave();
  CSound* sound = Sound_Get(0);
  const int32_t slot = sound->hardwareSlot;
  SoundHardwareRecord* r = RecordOf(0);
  ASSERT_NE(r, nullptr);
  const int32_t buffer = r->buffer, source = r->sources[0];
  Call("sound_play", {N(0)});
  ASSERT_EQ(State(source), AL_PLAYING);

  EXPECT_TRUE(sound->Discard());
  EXPECT_EQ(sound->hardwareSlot, -1);
  EXPECT_EQ(ManualOutput::Source(source), nullptr) << "its sources are gone";
  EXPECT_FALSE(alIsBuffer(buffer));
  EXPECT_FALSE(SoundSlot_Get(slot)->inUse);
  EXPECT_FALSE(sound->Discard()) << "nothing left to free";

  EXPECT_TRUE(sound->Restore());
  EXPECT_EQ(sound->hardwareSlot, slot) << "the freed slot is taken again";
  ASSERT_NE(RecordOf(0), nullptr);
  Call("sound_play", {N(0)});
  EXPECT_EQ(State(RecordOf(0)->sources[0]), AL_PLAYING);
  EXPECT_TRUE(sound->Restore()) << "already loaded: kept";
  EXPECT_EQ(SoundHardware().slots.size(), 1u);
}

TEST_F(LegacySoundTest, BadWaveDataLoadsNothing) {
  StartLegacy({Legacy("snd_bad", 0, "bad.wav", 0)}, {{'R', 'I', 'F', 'F', 0, 0}});
  EXPECT_NE(Captured().find("error on loading sfx\n"), std::string::npos);
  EXPECT_EQ(RecordOf(0), nullptr);
  Call("sound_play", {N(0)});
  EXPECT_EQ(Call("sound_isplaying", {N(0)}), 0);
}

TEST_F(LegacySoundTest, MidiSoundsPlayTheirMp3ThroughTheMediaPlayer) {
  Audio_Services().programDirectory = [] { return std::string("/games/"); };
  Mci_SetHandler(&PlayingPlayer);
  StartLegacy({Legacy("mus_theme", 3, "theme.mid", -1), Legacy("mus_b", 3, "b.midi", -1)}, {});
  Call("sound_play", {N(0)});
  ASSERT_GE(Commands().size(), 4u);
  EXPECT_EQ(Commands()[0], "open \"/games/theme.mp3\" type mpegvideo alias MediaFile1");
  EXPECT_EQ(Commands()[3], "play MediaFile1");
  EXPECT_EQ(SoundHardware().currentMusic, "theme.mp3");
  EXPECT_EQ(Call("sound_isplaying", {N(0)}), 1);

  Commands().clear();
  Call("sound_loop", {N(1)});  // music playing: stopped and reopened as alias 1
  const std::vector<std::string> expected = {
      "status MediaFile1 mode",  "seek MediaFile1 to start", "stop MediaFile1",
      "close MediaFile1",        "open \"/games/b.mp3\" type mpegvideo alias MediaFile1",
  };
  ASSERT_GE(Commands().size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(Commands().begin(), Commands().begin() + 5), expected);
  EXPECT_NE(std::find(Commands().begin(), Commands().end(), "play MediaFile1 repeat"), Commands().end());
}

}  // namespace
}  // namespace kv::audio_test
