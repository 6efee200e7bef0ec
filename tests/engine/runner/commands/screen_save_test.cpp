// The screen snapshot read back from a recording device and decoded.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/error_report.h"
#include "engine/graphics/gr_clear.h"
#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_frame.h"
#include "engine/graphics/gr_image_decode.h"
#include "engine/graphics/gr_targets.h"
#include "engine/graphics/gr_services.h"
#include "engine/base/file_io.h"
#include "engine/runner/commands/screen_save.h"
#include "platform/gfx/recording_device.h"
#include "tests/engine/base/save_area_fixture.h"
#include "engine/runner/startup/engine_reset.h"

namespace kv::testing {
namespace {

std::unique_ptr<gfx::Device> MakeRecording(SDL_Window*, const gfx::PresentParams& p, std::string*) {
  auto d = std::make_unique<gfx::RecordingDevice>();
  d->Reset(p);
  return d;
}

class ScreenSaveTest : public SaveAreaTest {
 protected:
  void ResetEngine() override { Engine_Reset(); }
  void SetUp() override {
    SaveAreaTest::SetUp();
    GraphicsServices s;
    s.exitProcess = +[](int) {};
    SetGraphicsServices(s);
    GR_SetDeviceFactory(MakeRecording);
    ASSERT_TRUE(GR_D3D_Init(nullptr, 24, 16, 0));
  }
};

TEST_F(ScreenSaveTest, WindowPixelsBecomeAnRgbaPngInTheSaveArea) {
  Start_Frame();
  GR_D3D_Clear(0xFF3366CC, 1.0f, 0, 1);
  int w = 1, h = 1;
  const uint32_t held = GR_D3D_GrabScreenRect(24, 16, 0, 0, &w, &h).at(0);
  ASSERT_TRUE(Screen_Save("shots/screen.png"));
  End_Frame(false);
  const auto bytes = LoadSave_ReadFile(P("save/shots/screen.png"));
  ASSERT_TRUE(bytes.has_value());
  DecodedImage image;
  ASSERT_TRUE(GR_DecodePng(bytes->data(), bytes->size(), false, &image));
  EXPECT_EQ(image.width, 24);
  EXPECT_EQ(image.height, 16);
  // What the device holds comes back unchanged: red, green and blue each in
  // their own place.
  EXPECT_EQ(held, 0xFFCC6633u);
  for (uint32_t p : image.pixels) ASSERT_EQ(p, held);
}

TEST_F(ScreenSaveTest, EmptyNameIsANonFatalError) {
  EXPECT_FALSE(Screen_Save(""));
  EXPECT_FALSE(Screen_Save(nullptr));
  EXPECT_NE(LastErrorText().find("Trying to save screen to empty image file name."), std::string::npos);
}

}  // namespace
}  // namespace kv::testing
