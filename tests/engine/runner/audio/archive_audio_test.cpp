// Sound assets from builder-made archives: the SOND kinds, the audio groups
// and the data of group 0, made playable by the sound start-up.
#include "engine/audio/legacy/legacy_sound.h"
#include "tests/engine/audio/sound/audio_fixture.h"
#include "tests/engine/runner/archive/loader_fixture.h"

namespace kv::loader_test {
namespace {

using audio_test::ManualOutput;

SoundDesc Sound(const char* name, int64_t kind, bool data, const char* group = "audiogroup_default") {
  SoundDesc s;
  s.name = name;
  s.kind = kind;
  if (data) {
    s.data.kind = SoundDataDesc::Kind::Tone;
    s.data.samples = 400;
  }
  s.group = Ref(group);
  return s;
}

ArchiveDesc SoundsDesc() {
  ArchiveDesc d;
  d.header.game_name = "sounds";
  d.audio_groups = {"audiogroup_default", "music"};
  d.sounds = {
      Sound("snd_kind5", 5, false),     Sound("snd_kind104", 104, true), Sound("snd_kind0", 0, true),
      Sound("snd_ogg", 102, true),      Sound("snd_wav", 101, true),     Sound("snd_music", 101, true, "music"),
  };
  return d;
}

class ArchiveAudioTest : public LoaderTest {
 protected:
  void SetUp() override {
    LoaderTest::SetUp();
    Sound_OutputHooks().open = &ManualOutput::Open;
    Sound_OutputHooks().close = &ManualOutput::Close;
  }
  // What the runner's sound preparation does after the archive is read.
  void PrepareSounds(bool newAudio) {
    Audio_Configure(false, newAudio);
    Sound_ReadArchive(newAudio);
    Sound_Startup();
    ASSERT_TRUE(Sound_PreloadAll());
    Audio_Prepare();
  }
  static const AudioAsset& Asset(int32_t i) { return *AudioSystem().assets.Get(i); }
};

TEST_F(ArchiveAudioTest, KindsDecideHowEachSoundPlays) {
  ASSERT_TRUE(LoadDesc(SoundsDesc())) << error_;
  PrepareSounds(true);
  ASSERT_EQ(AudioSystem().assets.Count(), 6);
  EXPECT_TRUE(Audio_GroupsDeclared());
  const struct {
    int32_t asset;
    bool streamed, compressed, buffer;
  } cases[] = {
      {0, true, true, false},    // 5 as 100: streamed from its own file
      {1, false, false, true},   // 104 as 101: WAVE data in one mixer buffer
      {2, false, false, true},   // 0 as 101
      {3, false, true, false},   // 102: Ogg bytes kept for decoding
      {4, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Audio_NameAt(c.asset));
    EXPECT_EQ(Asset(c.asset).streamed, c.streamed);
    EXPECT_EQ(Asset(c.asset).compressed, c.compressed);
    EXPECT_EQ(Asset(c.asset).mixerBuffer > 0, c.buffer);
    EXPECT_EQ(Audio_GetType(c.asset), c.streamed ? 1 : 0);
  }
  EXPECT_NE(Asset(3).data, nullptr);
  EXPECT_FLOAT_EQ(static_cast<float>(Audio_SoundLength(1)), 400.0f / 22050.0f);

  // The music group keeps its data in a file of its own, not loaded.
  EXPECT_EQ(Asset(5).group, 1);
  EXPECT_FALSE(Asset(5).hasEntry);
  EXPECT_EQ(Audio_PlaySimpleSound(5, 1, 0), -1);
  EXPECT_NE(Captured().find("snd_music: Audio Group 1 is not loaded\n"), std::string::npos);
  EXPECT_GT(Audio_PlaySimpleSound(1, 1, 0), 400000);
}

TEST_F(ArchiveAudioTest, WithoutAudioGroupsEverySoundIsInGroupZero) {
  BuiltArchive built = BuildArchive(SoundsDesc());
  WriteU32(built.data, FindChunk(built, "AGRP")->offset + 8, 0);  // the list count
  ASSERT_TRUE(Load(built.data)) << error_;
  PrepareSounds(true);
  EXPECT_FALSE(Audio_GroupsDeclared());
  for (int32_t i = 0; i < AudioSystem().assets.Count(); ++i) EXPECT_EQ(Asset(i).group, 0) << i;
  EXPECT_TRUE(Asset(5).hasEntry) << "its index now names an entry of the archive's list";
}

TEST_F(ArchiveAudioTest, LegacyArchiveFillsTheSoundTable) {
  ArchiveDesc d = SoundsDesc();
  d.options.new_audio = false;
  ASSERT_TRUE(LoadDesc(d)) << error_;
  PrepareSounds(false);
  EXPECT_EQ(AudioSystem().assets.Count(), 0);
  ASSERT_EQ(Sound_Count(), 6);
  EXPECT_STREQ(Sound_GetName(4), "snd_wav");
  EXPECT_EQ(Sound_Get(4)->kind, 101) << "the legacy kind is the entry's number";
  EXPECT_NE(Sound_Get(4)->archiveData, nullptr);
}

}  // namespace
}  // namespace kv::loader_test
