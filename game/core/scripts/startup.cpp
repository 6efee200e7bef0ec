// The game's start-up, run once by the start-up room's creation code: reads
// the profile file, the active save slot and the defaults file, gives every
// game-wide global its first value, deals the lockets, applies the display
// options and ends by leaving the start-up room. The steps run in this
// exact order (game/core/startup/ holds the longer ones).
#include "game/core/api/api.h"
#include "game/core/settings/save_files.h"
#include "game/core/startup/startup_steps.h"

using namespace kv::game;

// Any argument is ignored; the result is 0.
GAME_SCRIPT(scr_init) {
  // The profile: the active slot, the platform and the store client.
  bi::ini_open(c, settings::ProfileFileName(c));
  global[v::profile] = bi::ini_read_real(c, "profile", "defaultProfile", 0);
  global[v::platform] = bi::ini_read_real(c, "profile", "platform", 5);
  global[v::clientPC] = bi::ini_read_real(c, "profile", "clientPC", 2);
  bi::ini_close(c);

  startup::BuildSwitchesAndScreen(c);
  scr::scr_init_button_enum(c);
  scr::scr_init_colours(c);
  global[v::autoResolvePS4Controller] = 1;
  global[v::surfaceCollisions] = 0;

  scr::scr_save_file_open(c);
  global[v::tutorialType] = bi::ini_read_real(c, "options_gameplay", "tutorialLength", 2);
  bi::ini_close(c);

  scr::scr_init_levels(c);
  startup::Lockets(c);
  scr::scr_charms_init(c);
  startup::DebugAndRelease(c);
  startup::FlowEditorAndCamera(c);
  startup::TutorialProgress(c);
  startup::RoomStateAndCopies(c);
  scr::scr_init_options_enums(c);
  startup::MenuNavigation(c);
  startup::Cursor(c);
  startup::Players(c);
  startup::SlotOptions(c);
  startup::VisualOptions(c);
  startup::AudioTutorialsAndProgress(c);
  scr::scr_init_abilities(c);
  startup::AbilityTuningAndGamepads(c);
  startup::AnchorsAndMusic(c);

  // A build without the heavy effects overrides the player's choices.
  if (truthy(global[v::bnp])) {
    global[v::fluidDynamics] = 0;
    global[v::shaders] = 0;
    global[v::heatHaze] = 0;
  }
  global[v::steam] = 0;
  scr::scr_init_client_pc(c);
  scr::scr_init_achievements(c);
  scr::scr_init_next_room(c);
  return 0;
}
