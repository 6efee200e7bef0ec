// The driver's identity is read only from a current context.
#include <gtest/gtest.h>

#include <epoxy/egl.h>

#include "platform/gfx/gfx_device.h"
#include "platform/gfx/gl_identity.h"

namespace kv::gfx {
namespace {

TEST(GlIdentityTest, NeedsACurrentContext) {
  if (eglGetCurrentContext() == EGL_NO_CONTEXT) {
    std::string renderer = "stale", vendor = "stale";
    EXPECT_FALSE(Gl_CurrentIdentity(&renderer, &vendor));
    EXPECT_TRUE(renderer.empty());
    EXPECT_TRUE(vendor.empty());
  }
  GlDeviceOptions options;
  std::string error;
  std::unique_ptr<Device> device = CreateGlDevice(options, &error);
  if (!device) GTEST_SKIP() << error;
  std::string renderer, vendor;
  ASSERT_TRUE(Gl_CurrentIdentity(&renderer, &vendor));
  EXPECT_EQ(renderer, device->Description());
  EXPECT_FALSE(vendor.empty());
}

}  // namespace
}  // namespace kv::gfx
