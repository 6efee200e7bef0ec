#include "engine/runner/startup/game_start_wiring.h"

#include <string>

#include "engine/audio/legacy/sound_hardware.h"
#include "engine/audio/sound/audio.h"
#include "engine/base/input/io_state.h"
#include "engine/core/collector.h"
#include "engine/core/error_report.h"
#include "engine/core/error.h"
#include "engine/graphics/draw_state.h"
#include "engine/graphics/gr_render_state.h"
#include "engine/resources/fonts/text_draw.h"
#include "engine/runner/archive/extension_packages.h"
#include "engine/runner/archive/game_options.h"
#include "engine/runner/archive/loader_state.h"
#include "engine/runner/loop/loop_services.h"
#include "engine/runner/loop/main_loop.h"
#include "engine/runner/startup/startup_services.h"
#include "engine/world/collision_tree.h"
#include "engine/world/event_dispatch.h"
#include "engine/world/event_names.h"
#include "engine/world/instance.h"
#include "engine/world/object_table.h"
#include "engine/world/room_live.h"
#include "platform/window/main_window.h"
#include "platform/window/window_services.h"

namespace kv {
namespace {

// The extensions' start or end functions with a bare instance as self and
// other; a failure is shown as an aborting error. True when all ran.
bool RunExtensionFunctions(bool start) {
  CInstance self(0, 0, 0, -1, false);
  std::string error;
  const bool ok = start ? Extension_RunInit(&self, &error) : Extension_RunFinal(&self, &error);
  if (!ok) ShowErrorMessage(error.c_str(), true);
  return ok;
}

bool InitExtensions() { return RunExtensionFunctions(true); }

// Draw colour (layer era), cursor and texture filtering at every game start.
void ApplyStartOptions() {
  const GameOptions& o = Options();
  if (Loader_Header().LayerEra() && o.hasDrawColour) Draw_SetColour(o.drawColour & 0xFFFFFFu);
  window::Window_SetCursorKind(o.showCursor ? 0 : -1);
  GR_SetTextureInterpolation(o.interpolatePixels);
}

// What the error report names: the running code (innermost script frame),
// and the event and object being run.
bool ErrorSiteNow(ErrorSite& site) {
  if (const ScriptFrame* f = ScriptFrameHead()) {
    site.codeName = f->name;
    site.line = f->line;
    site.sourceLine = "";
  }
  const int object = Event_CurrentObject();
  if (object >= 0) {
    site.objectName = Object_GetName(object);
    site.eventName = Event_GetName(Event_CurrentKind(), Event_CurrentSub());
  }
  return true;
}

void EndAllRooms() {
  Run_EndAllRooms();
  Runner_EndAllRooms();
}

}  // namespace

void Runner_EndAllRooms() {
  if (!RunExtensionFunctions(false)) return;
  window::Window_SetCursor(0);
  Audio_StopAll(true);
  SoundSlot_StopAll();
  GR_Text_ResetState();
  RenderStates().ResetToDefaults();
  CollisionTree_Reset();
  CollectGarbage();
}

void Runner_InstallGameStart() {
  LoopServices& l = Loop_Services();
  l.initExtensions = InitExtensions;
  l.applyStartOptions = ApplyStartOptions;
  l.endAllRooms = EndAllRooms;
  Startup_Services().endAllRooms = EndAllRooms;
  ErrorFormHooks& e = GetErrorFormHooks();
  e.clearInput = IO_Clear;
  e.site = ErrorSiteNow;
}

}  // namespace kv
