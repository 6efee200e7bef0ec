// The global built-in variables are installed by family, each family in the
// module that owns its values; this installs every family.
#include "engine/runner/startup/global_variables.h"

#include "engine/base/input/io_state.h"
#include "engine/base/save_area.h"
#include "engine/core/error_report.h"
#include "engine/graphics/gr_device.h"
#include "engine/resources/fonts/font_builtins.h"
#include "engine/resources/room_draw/room_draw.h"
#include "engine/resources/sprite_registry.h"
#include "engine/runner/archive/loader_state.h"
#include "engine/runner/builtins/display_settings.h"
#include "engine/runner/commands/game_values.h"
#include "engine/runner/loop/main_loop.h"
#include "engine/services/purchase/iap_requests.h"
#include "engine/world/date_builtins.h"
#include "engine/world/event_dispatch.h"
#include "engine/world/room_record.h"
#include "engine/world/script_registry.h"

namespace kv {

int GlobalVariables_Install() {
  int (*const families[])() = {
      ErrorVariables_Install,     InputVariables_Install,    FolderVariables_Install,
      ArgumentVariables_Install,  RoomVariables_Install,     EventVariables_Install,
      DateVariables_Install,      DisplayVariables_Install,  RoomViewVariables_Install,
      SpriteVariables_Install,    FontVariables_Install,     PurchaseVariables_Install,
      GameValueVariables_Install, LoopVariables_Install,     GameInfoVariables_Install,
      ViewMouseVariables_Install,
  };
  int installed = 0;
  for (auto install : families) installed += install();
  return installed;
}

}  // namespace kv
