#include "engine/graphics/gr_clear.h"
#include "engine/graphics/gr_frame.h"
#include "engine/graphics/gr_image_decode.h"
#include "engine/graphics/gr_texture.h"
#include "tests/engine/graphics/gr_fixture.h"

namespace kv::test {
namespace {

class DeviceTest : public GraphicsTest {};

std::vector<GR_DisplayModeRecord> Modes(std::initializer_list<std::array<int, 4>> list) {
  std::vector<GR_DisplayModeRecord> out;
  for (const auto& m : list)
    out.push_back({static_cast<uint16_t>(m[0]), static_cast<uint16_t>(m[1]), static_cast<uint8_t>(m[2]),
                   static_cast<uint8_t>(m[3]), 0, 0});
  return out;
}

TEST(DisplayModes, ClosestCoveringModeThenClosestArea) {
  auto modes = Modes({{1024, 768, 32, 60}, {1152, 864, 32, 60}, {1280, 720, 32, 60}});
  const GR_DisplayModeRecord* m = GR_FindDisplayModeIn(modes, 1000, 700);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->width, 1024);
  m = GR_FindDisplayModeIn(modes, 1000, 2000);  // taller than every mode
  EXPECT_EQ(m->width, 1152);
  auto ties = Modes({{800, 600, 16, 60}, {800, 600, 32, 75}, {800, 600, 32, 59}, {800, 600, 32, 61}});
  m = GR_FindDisplayModeIn(ties, 4000, 4000);
  EXPECT_EQ(m->refreshRate, 59);
  EXPECT_EQ(GR_FindDisplayModeIn({}, 640, 480), nullptr);
}

TEST(DisplayModes, SizesAtTheEndsOfTheIntRangeDoNotOverflow) {
  // Every mode covers a negative size: the smallest covering one is taken
  // (the differences overflowed and the area rule chose instead).
  auto modes = Modes({{1024, 768, 32, 60}, {1152, 864, 32, 60}, {1280, 720, 32, 60}});
  const GR_DisplayModeRecord* m = GR_FindDisplayModeIn(modes, INT32_MIN, INT32_MIN);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->width, 1024);
  m = GR_FindDisplayModeIn(modes, INT32_MAX, INT32_MAX);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->width, 1152);  // the largest area
}

TEST_F(DeviceTest, ABackBufferNeverExceedsTheLargestTextureSide) {
  StopBackEnd();
  StartBackEnd(true, INT32_MAX, 100000);
  EXPECT_EQ(GR_State().backBufferWidth, kMaxDecodedSide);
  EXPECT_EQ(GR_State().backBufferHeight, kMaxDecodedSide);
}

TEST_F(DeviceTest, StartUpLogsAndSetsTheDefaults) {
  StopBackEnd();
  StartBackEnd(true);
  GR_State().manualClears = false;
  EXPECT_EQ(GR_State().backBufferWidth, 640);
  EXPECT_EQ(GR_State().renderTargetCount, 4);
  EXPECT_TRUE(GR_ShadersSupported());
  ASSERT_NE(GR_State().whiteTexture, nullptr);
  EXPECT_EQ(GR_State().whiteTexture->width, 1);
  EXPECT_EQ(RenderStates().GetRenderState(kRS_AlphaBlendEnable), 1u);
}

TEST_F(DeviceTest, AnIntelRendererSwitchesToManualClears) {
  StopBackEnd();
  GR_SetDeviceFactory(+[](SDL_Window*, const gfx::PresentParams& p, std::string*) -> std::unique_ptr<gfx::Device> {
    auto d = std::make_unique<gfx::RecordingDevice>();
    d->description = "Mesa Intel(R) UHD Graphics";
    d->Reset(p);
    return d;
  });
  GraphicsServices services;
  services.debugOutput = +[](const char* t) { Capture().log.push_back(t); };
  SetGraphicsServices(services);
  Capture() = Captured{};
  GR_State() = GR_DeviceState{};
  ASSERT_TRUE(GR_D3D_Init(nullptr, 320, 240, 0));
  EXPECT_TRUE(GR_State().manualClears);
  EXPECT_TRUE(Capture().CountLine("Switching to manual clears\n", 1));
  EXPECT_TRUE(Capture().CountLine("Selected Resolution: 320x240\n", 1));
  EXPECT_TRUE(Capture().CountLine("Graphics initialisation end...\n", 1));
}

TEST_F(DeviceTest, AFailedDeviceShowsTheDriverMessageAndExits) {
  StopBackEnd();
  static int exitCode = 0;
  GR_SetDeviceFactory(
      +[](SDL_Window*, const gfx::PresentParams&, std::string*) -> std::unique_ptr<gfx::Device> { return nullptr; });
  GraphicsServices services;
  services.messageBox = +[](const char* t) {
    Capture().errors.push_back(t);
    return 1;
  };
  services.exitProcess = +[](int code) { exitCode = code; };
  SetGraphicsServices(services);
  Capture() = Captured{};
  GR_State() = GR_DeviceState{};
  EXPECT_FALSE(GR_D3D_Init(nullptr, 320, 240, 0));
  EXPECT_EQ(exitCode, -1);
  ASSERT_EQ(Capture().errors.size(), 1u);
  EXPECT_EQ(Capture().errors[0].rfind("Failed to create Direct3D Device.", 0), 0u);
}

TEST_F(DeviceTest, ResetResizesTheBackBufferAndFreesSurfaces) {
  static int freed;
  freed = 0;
  GraphicsServices services = GR_Services();
  services.freeAllSurfaces = +[] { ++freed; };
  SetGraphicsServices(services);
  GR_State().pendingWidth = 800;
  GR_State().pendingHeight = 600;
  ASSERT_TRUE(GR_D3D_ResetDevice());
  EXPECT_EQ(freed, 1);
  EXPECT_EQ(GR_State().backBufferWidth, 800);
  EXPECT_EQ(GR_State().pendingWidth, -1);
  EXPECT_EQ(Dev().GetTextureDesc(Dev().BackBuffer()).height, 600);
  int w, h;
  GR_GetDisplaySize(&w, &h);
  EXPECT_EQ(w, 800);
}

TEST_F(DeviceTest, AntialiasLevelsAndDisplaySizeClamp) {
  GR_SetAntialias(3);
  EXPECT_EQ(GR_State().antialias, 0);
  EXPECT_FALSE(GR_State().swapDiscardAfterReset);
  // The device takes up to 8 samples: display_aa's mask has 2, 4 and 8.
  EXPECT_EQ(GR_State().antialiasSupport, 2u | 4u | 8u);
  GR_SetAntialias(8);
  EXPECT_EQ(GR_State().antialias, 8);
  ASSERT_TRUE(GR_D3D_Reset());
  EXPECT_EQ(GR_State().antialias, 8) << "a level the device has stays";
  // A level it does not have: the reset falls back to none silently.
  GR_SetAntialias(16);
  ASSERT_TRUE(GR_D3D_Reset());
  EXPECT_EQ(GR_State().antialias, 0);
  // A level the mask promised but the device then refuses: the second
  // fall-back drops it too.
  Dev().caps.maxMultiSample = 4;
  GR_SetAntialias(8);
  ASSERT_TRUE(GR_D3D_Reset());
  EXPECT_EQ(GR_State().antialias, 0);
  EXPECT_TRUE(GR_State().swapDiscardAfterReset);
  Dev().caps.maxMultiSample = 8;

  GR_SetDisplaySize(100000, 100);
  int w, h;
  GR_GetDisplaySize(&w, &h);
  EXPECT_EQ(w, Display_GetWidth());
  EXPECT_EQ(h, 100);
  Dev().ClearLog();
  GR_SetDisplaySize(100000, 100);  // unchanged: nothing
  EXPECT_EQ(Dev().CountOf("SetViewport"), 0);
}

TEST_F(DeviceTest, HeadlessDisplayIsA32BitDesktop) {
  EXPECT_EQ(Display_GetColourDepth(), 32);
  EXPECT_GT(Display_GetWidth(), 0);
  EXPECT_EQ(Display_GetFrequency(), 60);
  EXPECT_TRUE(Display_TestMode(Display_GetWidth(), Display_GetHeight(), 0, 32));
  EXPECT_FALSE(Display_TestMode(12345, 0, 0, 0));
}

TEST_F(DeviceTest, ShutdownReleasesTheDevice) {
  GR_AllocVerts(4, nullptr, 16, 3);
  GraphicsFlush();
  GR_D3D_Shutdown();
  EXPECT_EQ(GR_Device(), nullptr);
  EXPECT_EQ(GR_State().whiteTexture, nullptr);
  StartBackEnd(true);
}

}  // namespace
}  // namespace kv::test
