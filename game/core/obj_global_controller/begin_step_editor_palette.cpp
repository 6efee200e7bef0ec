// The level editor's keys, view scrolling and palette, a stage of the
// controller's begin step inside its editor block. Picking a palette entry
// with a digit key ends the whole begin step for the frame.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/begin_step_stages.h"

namespace kv::game::controller {

Flow StageEditorKeysViewAndPalette(Ctx& c, BeginStepLocals&) {
  GAME_STUB(editor_keys_view_and_palette);
  return Flow::kContinue;
}

}  // namespace kv::game::controller
