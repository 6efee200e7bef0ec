// Shared set-up for the graphics back-end tests: the back end started on a
// recording device (or headless OpenGL), with the debug output, errors and
// the clock captured.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_render_state.h"
#include "engine/graphics/gr_services.h"
#include "engine/graphics/gr_texture_table.h"
#include "platform/gfx/recording_device.h"

namespace kv::test {

struct Captured {
  std::vector<std::string> log;
  std::vector<std::string> errors;
  std::vector<int64_t> sleeps;
  int64_t now = 1000000;
  bool CountLine(const std::string& line, int times) const {
    int n = 0;
    for (const auto& l : log) n += l == line;
    return n == times;
  }
};
Captured& Capture();

// Caps the next recording device starts with (the default ones again after
// each test).
gfx::DeviceCaps DefaultRecordingCaps();
gfx::DeviceCaps& NextRecordingCaps();

class GraphicsTest : public ::testing::Test {
 public:
  // Starts the back end on a recording device, or on OpenGL (on `window`,
  // or headless), with the debug output, errors and clock captured; without
  // OpenGL the device stays null. StopBackEnd puts the graphics layer back
  // to its start state (a test that starts the back end again).
  static void StartBackEnd(bool recording, int width = 640, int height = 480, SDL_Window* window = nullptr);
  static void StopBackEnd();

 protected:
  // The graphics layer's reset; fixtures of higher layers reset theirs.
  virtual void ResetEngine();
  void SetUp() override;
  void TearDown() override;
  gfx::RecordingDevice& Dev() { return *static_cast<gfx::RecordingDevice*>(GR_Device()); }
};

}  // namespace kv::test
