// The GUI layer's size as the speech boxes read it: the display
// controller's guiWidth and guiHeight (the first instance's), or the GUI
// layer's own size while no display controller exists.
#pragma once
#include "game/core/api/api.h"

namespace kv::game::ui {

inline Val GuiWidth(Ctx& c) {
  if (!exists(c, obj::obj_display_controller)) return bi::display_get_gui_width(c);
  return inst(c, obj::obj_display_controller)[v::guiWidth];
}

inline Val GuiHeight(Ctx& c) {
  if (!exists(c, obj::obj_display_controller)) return bi::display_get_gui_height(c);
  return inst(c, obj::obj_display_controller)[v::guiHeight];
}

}  // namespace kv::game::ui
