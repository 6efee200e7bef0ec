// The GUI layer's size as the speech boxes and the controller's GUI events
// read it: the display controller's guiWidth and guiHeight (the first
// instance's) and their halves, or the GUI layer's own size while no
// display controller exists.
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

// The size and the centre, read together (a GUI event's copies).
struct GuiSize {
  Val width, height, widthHalf, heightHalf;
};

inline GuiSize GuiSizeNow(Ctx& c) {
  if (!exists(c, obj::obj_display_controller)) {
    const Val width = bi::display_get_gui_width(c);
    const Val height = bi::display_get_gui_height(c);
    return {width, height, width * 0.5, height * 0.5};
  }
  auto display = inst(c, obj::obj_display_controller);
  return {display[v::guiWidth], display[v::guiHeight], display[v::guiWidthHalf], display[v::guiHeightHalf]};
}

}  // namespace kv::game::ui
