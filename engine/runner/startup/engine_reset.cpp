#include "engine/runner/startup/engine_reset.h"

#include "engine/audio/audio_reset.h"
#include "engine/base/base_reset.h"
#include "engine/core/core_reset.h"
#include "engine/data/data_reset.h"
#include "engine/graphics/graphics_reset.h"
#include "engine/objects/objects_reset.h"
#include "engine/resources/resources_reset.h"
#include "engine/runner/runner_reset.h"
#include "engine/services/services_reset.h"
#include "engine/vm/vm_reset.h"
#include "engine/world/world_reset.h"
#include "platform/window/main_window.h"
#include "platform/window/window_services.h"

namespace kv {

void Engine_Reset() {
  Runner_ResetState();
  Vm_ResetState();
  Services_ResetState();
  Objects_ResetState();
  Audio_ResetState();
  Resources_ResetState();
  Graphics_ResetState();
  World_ResetState();
  Data_ResetState();
  Base_ResetState();
  Core_ResetState();
  if (window::MainWindowHandle() != nullptr) window::DestroyMainWindow();
  window::WindowServices_Reset();
  window::Window_ResetState();
}

}  // namespace kv
