// A 64 x 64 headless OpenGL back end with a frame begun, for sprite tests
// that read pixels back; skipped when no OpenGL device can be made. Each
// suite registers the built-in families it calls.
#pragma once
#include <gtest/gtest.h>

#include "engine/core/builtin_function.h"
#include "engine/graphics/gr_clear.h"
#include "engine/graphics/gr_frame.h"
#include "engine/graphics/gr_view_area.h"
#include "engine/graphics/surface.h"
#include "engine/resources/resources_reset.h"
#include "engine/resources/sprite_registry.h"
#include "tests/engine/graphics/gr_fixture.h"

namespace kv::test {

class SpriteDeviceTest : public ::testing::Test {
 protected:
  virtual void RegisterBuiltins() = 0;
  void SetUp() override {
    Resources_Reset();
    GraphicsTest::StartBackEnd(false, 64, 64);
    if (!GR_Device()) GTEST_SKIP() << "no OpenGL device";
    RegisterBuiltins();
    Start_Frame();
    GR_D3D_SetViewport(0, 0, 64, 64);
    GR_SetViewArea(0, 0, 64, 64, 0);
  }
  void TearDown() override {
    if (GR_Device()) End_Frame(false);
    Resources_Reset();
  }
};

}  // namespace kv::test
