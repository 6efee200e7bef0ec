// The start-up splash: letter-boxing, and five presented frames of the
// image over black with filtering on, the texture gone afterwards; nothing
// headless or without the image.
#include "engine/runner/startup/splash.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_image_decode.h"
#include "engine/graphics/gr_render_state.h"
#include "engine/graphics/gr_texture_table.h"
#include "engine/runner/loop/timing.h"
#include "engine/runner/startup/engine_reset.h"
#include "platform/gfx/recording_device.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

TEST(Splash, TheImageIsLetterBoxedIntoTheWindow) {
  struct Case {
    float iw, ih, ww, wh;
    SplashRect expected;
  } cases[] = {
      {100, 100, 200, 100, {50, 0, 100, 100}},    // a wider window: margins left and right
      {200, 100, 200, 200, {0, 50, 200, 100}},    // a narrower one: above and below
      {320, 240, 640, 480, {0, 0, 640, 480}},     // the same shape: the whole window
  };
  for (const Case& c : cases) {
    const SplashRect r = Splash_Fit(c.iw, c.ih, c.ww, c.wh);
    EXPECT_FLOAT_EQ(r.x, c.expected.x) << c.iw << "x" << c.ih << " in " << c.ww << "x" << c.wh;
    EXPECT_FLOAT_EQ(r.y, c.expected.y);
    EXPECT_FLOAT_EQ(r.width, c.expected.width);
    EXPECT_FLOAT_EQ(r.height, c.expected.height);
  }
}

int64_t g_slept = 0;  // microseconds
int64_t g_now = 0;

class SplashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine_Reset();
    GR_SetDeviceFactory([](SDL_Window*, const gfx::PresentParams& p, std::string*) -> std::unique_ptr<gfx::Device> {
      auto d = std::make_unique<gfx::RecordingDevice>();
      d->Reset(p);
      return d;
    });
    ASSERT_TRUE(GR_D3D_Init(nullptr, 640, 480, 0));
    TimingClock clock;  // no real waiting
    clock.now = [] { return g_now; };
    clock.sleepMilliseconds = [](int64_t ms) {
      g_slept += ms * 1000;
      g_now += ms * 1000;
    };
    clock.sleepMicroseconds = [](int64_t us) {
      g_slept += us;
      g_now += us;
    };
    clock.pump = [] { g_now += 100; };
    Timing_SetClock(clock);
    g_slept = 0;
    folder_ = fs::temp_directory_path() / ("kv_splash_" + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override {
    Engine_Reset();
    GR_SetDeviceFactory(nullptr);
    fs::remove_all(folder_);
  }
  gfx::RecordingDevice& Dev() { return *static_cast<gfx::RecordingDevice*>(GR_Device()); }
  std::string Folder() const { return folder_.string() + "/"; }

  fs::path folder_;
};

TEST_F(SplashTest, FivePresentedFramesOfTheImageOverBlack) {
  const std::vector<uint32_t> pixels(8 * 4, 0xFF3366CCu);
  ASSERT_TRUE(GR_WritePngFile((folder_ / "splash.png").c_str(), pixels.data(), 8, 4, 1));
  GR_SetTextureInterpolation(false);
  auto live = [] {
    int n = 0;
    for (int i = 0; i < GR_Texture_Count(); ++i) n += GR_Texture_Exists(i) ? 1 : 0;
    return n;
  };
  const int liveBefore = live();
  Dev().ClearLog();
  ASSERT_TRUE(ShowSplash(Folder(), false));
  EXPECT_EQ(Dev().CountOf("Present"), 5);
  EXPECT_EQ(Dev().CountOf("Clear"), 5);
  EXPECT_GE(Dev().DrawCalls(), 5) << "the image in every frame";
  EXPECT_GE(g_slept, 4 * 490000) << "half a second between the frames";
  EXPECT_FALSE(GR_GetTextureInterpolation()) << "filtering put back";
  EXPECT_EQ(live(), liveBefore) << "the splash texture is gone";
}

TEST_F(SplashTest, NothingHeadlessOrWithoutTheImage) {
  Dev().ClearLog();
  EXPECT_FALSE(ShowSplash(Folder(), false)) << "no splash.png";
  const std::vector<uint32_t> pixels(4, 0xFFFFFFFFu);
  ASSERT_TRUE(GR_WritePngFile((folder_ / "splash.png").c_str(), pixels.data(), 2, 2, 1));
  EXPECT_FALSE(ShowSplash(Folder(), true)) << "headless";
  EXPECT_EQ(Dev().CountOf("Present"), 0);
}

}  // namespace
}  // namespace kv
