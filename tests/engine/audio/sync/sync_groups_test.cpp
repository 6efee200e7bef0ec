// Sync groups driven by hand: the group's passes run on the test thread and
// the mixer moves only when the test mixes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/audio/ogg/ogg_decoder.h"
#include "engine/audio/sync/sync_groups.h"
#include "engine/core/console.h"
#include "tests/engine/audio/mixer_fixture.h"

namespace kv::test {
namespace {

std::vector<uint8_t> Fixture(const char* name) {
  const char* root = std::getenv("KV_SOURCE_DIR");
  std::ifstream in(std::string(root != nullptr ? root : ".") + "/tests/engine/audio/fixtures/" + name,
                   std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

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

std::string g_console;

class SyncGroupTest : public MixerTest {
 protected:
  void SetUp() override {
    MixerTest::SetUp();
    g_console.clear();
    GetConsoleSettings().headless = true;
    GetConsoleSettings().debuggerSink = [](const char* text) { g_console += text; };
    SyncGroup_SetThreadsRun(false);
    long_ = Fixture("tone_mono.ogg");
    short_ = Fixture("tone_short_mono.ogg");
    longPcm_ = Whole(long_);
    shortPcm_ = Whole(short_);
    ASSERT_EQ(longPcm_.size(), 11025u);
    ASSERT_EQ(shortPcm_.size(), 6615u);
    for (auto* a : {&a_, &b_}) a->compressed = true;
    a_.data = long_.data();
    a_.dataLength = static_cast<int32_t>(long_.size());
    b_.data = short_.data();
    b_.dataLength = static_cast<int32_t>(short_.size());
  }
  // The expected mix at group position p (both stems at gain 1 unless
  // `bGain` is given for sample i of the block).
  int16_t Expected(int64_t p, double bGain = 1.0) const {
    double v = static_cast<double>(longPcm_[static_cast<size_t>(p % 11025)]);
    v = std::trunc(bGain * shortPcm_[static_cast<size_t>(p % 6615)] + v);
    return static_cast<int16_t>(std::fmax(-32767.0, std::fmin(32767.0, v)));
  }
  std::vector<uint8_t> long_, short_;
  std::vector<int16_t> longPcm_, shortPcm_;
  AudioAsset a_, b_;
};

TEST_F(SyncGroupTest, StemsOfDifferentLengthsMixAtTheirOwnPositions) {
  const int32_t g = Audio_CreateSyncGroup(true);
  ASSERT_EQ(g, 0);
  EXPECT_EQ(SyncGroup_AddSound(g, &a_), 0);
  EXPECT_EQ(SyncGroup_AddSound(g, &b_), 1);
  Audio_StartSyncGroup(g);
  OggSyncGroup* group = SyncGroup_Get(g);
  ASSERT_TRUE(group->SyncPass());
  EXPECT_EQ(Geti(group->source, AL_SOURCE_STATE), AL_PLAYING);
  EXPECT_EQ(Geti(group->source, AL_BUFFERS_QUEUED), 2);
  for (int block = 0; block < 2; ++block) {
    for (int i = 0; i < kSyncBlockBytes / 2; ++i) {
      ASSERT_EQ(group->blocks[block][i], Expected(int64_t{block} * 8192 + i)) << block << ":" << i;
    }
  }
  // Starting a playing group only reports it.
  Audio_StartSyncGroup(g);
  ASSERT_TRUE(group->SyncPass());
  EXPECT_NE(group->text.find("OggSyncThread already playing, ignoring new play request\n"), std::string::npos);
  EXPECT_TRUE(group->playing);
}

TEST_F(SyncGroupTest, SilentStemIsNotDecodedAndEntersInStep) {
  b_.gain = 0.0f;
  const int32_t g = Audio_CreateSyncGroup(true);
  SyncGroup_AddSound(g, &a_);
  SyncGroup_AddSound(g, &b_);
  Audio_StartSyncGroup(g);
  OggSyncGroup* group = SyncGroup_Get(g);
  ASSERT_TRUE(group->SyncPass());
  EXPECT_EQ(ov_pcm_tell(group->channels[1]->stream.File()), 0);  // never decoded
  EXPECT_EQ(group->blocks[1][100], Expected(8192 + 100, 0.0));
  b_.gain = 1.0f;
  // Play the first block through, then let the group refill it.
  for (int i = 0; i < 12; ++i) MixAndAdvance();
  ASSERT_EQ(Geti(group->source, AL_BUFFERS_PROCESSED), 1);
  ASSERT_TRUE(group->SyncPass());
  for (int i = 0; i < kSyncBlockBytes / 2; ++i) {
    const double ramp = static_cast<float>(0.0 + (1.0 - 0.0) * i / 8192);
    ASSERT_EQ(group->blocks[0][i], Expected(16384 + i, ramp)) << i;
  }
  EXPECT_EQ(group->channels[1]->lastGain, 1.0f);
}

TEST_F(SyncGroupTest, CapacityStartWithoutSoundsAndTrackPos) {
  const int32_t g = Audio_CreateSyncGroup(false);
  EXPECT_EQ(Audio_SyncGroupTrackPos(g), 0.0);  // no stems: divided by 44100
  EXPECT_EQ(Audio_SyncGroupTrackPos(7), -1.0);
  Audio_StartSyncGroup(g);
  EXPECT_FALSE(SyncGroup_Get(g)->playing);
  for (int i = 0; i < 32; ++i) SyncGroup_AddSound(g, &a_);
  EXPECT_EQ(SyncGroup_AddSound(g, &a_), 32);
  EXPECT_NE(g_console.find("Too many sounds added to sync group, not adding this one.\n"), std::string::npos);
  EXPECT_EQ(SyncGroup_AddSound(5, &a_), 0);
  EXPECT_EQ(Audio_CreateSyncGroup(true), 1);
  Audio_DestroySyncGroup(0);
  EXPECT_EQ(SyncGroup_Get(0), nullptr);
  EXPECT_EQ(Audio_CreateSyncGroup(true), 0);  // the slot is reused
}

TEST_F(SyncGroupTest, FullScaleStemsClamp) {
  OggSyncGroup group;
  SOggChannel stem;
  stem.asset = &a_;
  ASSERT_TRUE(stem.Open());
  stem.lastGain = 1.0f;
  for (auto& v : group.blocks[0]) v = 32000;
  ASSERT_EQ(group.FillMix(stem, 0), kOggHalfBytes);
  for (int i = 0; i < kSyncBlockBytes / 2; ++i) {
    const double want = std::fmin(32767.0, std::trunc(32000.0 + longPcm_[static_cast<size_t>(i)]));
    ASSERT_EQ(group.blocks[0][i], static_cast<int16_t>(want)) << i;
  }
  stem.Close();
}

}  // namespace
}  // namespace kv::test
