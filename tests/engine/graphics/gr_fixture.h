// Shared set-up for the graphics back-end tests: the back end started on a
// recording device (or headless OpenGL), with the debug output, errors and
// the clock captured.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/graphics/draw_state.h"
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
  // For fixtures on headless OpenGL: ResetEngine and the back end started
  // on a width x height screen; false when no OpenGL device can be made.
  bool StartOnOpenGl(int width = 64, int height = 64);
  void SetUp() override;
  void TearDown() override;
  gfx::RecordingDevice& Dev() { return *static_cast<gfx::RecordingDevice*>(GR_Device()); }
};

// The vertices of the recording device's last draw, as `V`, after the batch
// is flushed; `forget` clears them, so that a draw of nothing reads as none.
template <typename V>
std::vector<V> RecordedVertices(bool forget = false) {
  GraphicsFlush();
  auto& device = *static_cast<gfx::RecordingDevice*>(GR_Device());
  std::vector<V> out(device.lastVertices.size() / sizeof(V));
  if (!out.empty()) std::memcpy(out.data(), device.lastVertices.data(), out.size() * sizeof(V));
  if (forget) device.lastVertices.clear();
  return out;
}
// Those of sprites, text and particles.
inline std::vector<TexturedVertex> RecordedTexturedVertices(bool forget = false) {
  return RecordedVertices<TexturedVertex>(forget);
}

}  // namespace kv::test
