// The audio debug overlays through a recording painter.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/sync/audio_debug_overlays.h"
#include "engine/audio/sync/sync_groups.h"
#include "tests/engine/audio/mixer_fixture.h"

namespace kv::test {
namespace {

struct Drawn {
  float x, y;
  std::string text;
  uint32_t colour;
};
std::vector<Drawn> g_texts;
int g_boxes = 0;

AudioOverlayPainter Recorder() {
  AudioOverlayPainter p;
  p.textWidth = [](const char* t) { return 8.0f * static_cast<float>(std::strlen(t)); };
  p.text = [](float x, float y, const char* t, uint32_t c) { g_texts.push_back({x, y, t, c}); };
  p.rect = [](float, float, float, float, uint32_t, bool outline) { g_boxes += outline ? 1 : 0; };
  return p;
}

class AudioOverlayTest : public MixerTest {
 protected:
  void SetUp() override {
    MixerTest::SetUp();
    g_texts.clear();
    g_boxes = 0;
    SyncGroup_SetThreadsRun(false);
  }
};

TEST_F(AudioOverlayTest, SourcesListTheirQueues) {
  const int32_t playing = NewSource(), idle = NewSource();
  const int32_t b[2] = {ConstantMono16(1000, 10), ConstantMono16(1000, 10)};
  alSourceQueueBuffers(playing, 2, b);
  alSourcePlay(playing);
  alSourcePause(playing);
  AudioDebug_DrawSources(Recorder());
  ASSERT_GE(g_texts.size(), 2u);
  EXPECT_EQ(g_texts[0].text, "Audio Debug!");
  EXPECT_EQ(g_texts[0].y, 100.0f);
  EXPECT_EQ(g_texts[1].text, "Active Sources");
  EXPECT_EQ(g_texts[1].y, 114.0f);
  bool sawPlaying = false, sawIdle = false;
  for (const Drawn& d : g_texts) {
    if (d.x == 10.0f && d.y == 128.0f) {
      sawPlaying = d.text == std::to_string(playing);
      EXPECT_EQ(d.colour, 0xFF00FFFFu);  // paused
    }
    if (d.x == 10.0f && d.text == std::to_string(idle) && d.y >= 128.0f) sawIdle = true;
  }
  EXPECT_TRUE(sawPlaying);
  EXPECT_FALSE(sawIdle) << "a source that never played is not listed";
  EXPECT_EQ(g_boxes, 2);
  alSourceStop(playing);
}

TEST_F(AudioOverlayTest, SyncGroupHeader) {
  AudioDebug_DrawSyncGroup(Recorder());
  ASSERT_EQ(g_texts.size(), 1u);
  EXPECT_EQ(g_texts[0].text, "Audio Sync Count 0");
  g_texts.clear();
  const int32_t g = Audio_CreateSyncGroup(true);
  AudioAsset a;
  a.fileName = "stem.ogg";
  a.sampleRate = 22050;
  SyncGroup_AddSound(g, &a);
  SyncGroup_AddSound(g, &a);
  SyncGroup_DebugIndex() = g;
  AudioDebug_DrawSyncGroup(Recorder());
  ASSERT_GE(g_texts.size(), 4u);
  EXPECT_EQ(g_texts[0].text, "Audio Sync Count 1 Debug 0, 2 channels, 0 fails");
  EXPECT_EQ(g_texts[1].text, "0 buffers queued");
  EXPECT_EQ(g_texts[2].text, "Channel 0 : stem.ogg : 0 bytes 1 channels 22050 hz synclen 0 (0)");
  EXPECT_EQ(g_texts[2].colour, 0xFF00FFFFu);  // the group's source is initial
}

}  // namespace
}  // namespace kv::test
