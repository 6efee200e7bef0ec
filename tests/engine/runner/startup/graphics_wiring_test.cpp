// The runner's graphics wiring: every step starts by sending the whole
// render-state cache to the device again.
#include <gtest/gtest.h>

#include <memory>

#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_render_state.h"
#include "engine/graphics/gr_services.h"
#include "engine/runner/loop/loop_services.h"
#include "engine/runner/loop/main_loop.h"
#include "engine/runner/startup/engine_reset.h"
#include "engine/runner/startup/startup_services.h"
#include "platform/gfx/recording_device.h"

namespace kv {
namespace {

std::unique_ptr<gfx::Device> MakeRecording(SDL_Window*, const gfx::PresentParams& p, std::string*) {
  auto d = std::make_unique<gfx::RecordingDevice>();
  d->Reset(p);
  return d;
}

class GraphicsWiringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine_Reset();
    Runner_InstallServices();
    GraphicsServices s = GR_Services();
    s.exitProcess = +[](int) {};
    SetGraphicsServices(s);
  }
  void TearDown() override {
    GR_D3D_Shutdown();
    GR_SetDeviceFactory(nullptr);
    Engine_Reset();
  }
  static gfx::RecordingDevice& Dev() { return *static_cast<gfx::RecordingDevice*>(GR_Device()); }
};

TEST_F(GraphicsWiringTest, EveryStepStartsByResendingTheRenderStates) {
  ASSERT_NE(Loop_Services().renderStateReset, nullptr);
  Loop_Services().renderStateReset();  // no device yet: nothing to send, no failure

  GR_SetDeviceFactory(MakeRecording);
  ASSERT_TRUE(GR_D3D_Init(nullptr, 32, 32, 0));
  GraphicsFlush();
  Dev().ClearLog();
  // Only the steps' own hooks run: the resend is the first thing a step does.
  LoopServices& s = Loop_Services();
  void (*resend)() = s.renderStateReset;
  s = LoopServices{};
  s.renderStateReset = resend;
  DoAStep();
  EXPECT_EQ(Dev().CountOf("SetRenderState"), 29);  // every id with a device state
  EXPECT_EQ(Dev().CountOf("SetSamplerState"), 4);  // stage 0's four mapped states
  EXPECT_FALSE(RenderStates().AnyDirty());
}

}  // namespace
}  // namespace kv
