// The global controller's begin step: every frame, first in the begin-step
// pass, its sections in one fixed order, each behind its gate. A later
// section reads what the earlier ones wrote in the same frame. Four
// sections may end the whole event for the frame (the stuck-enemy rescue,
// the editor's palette pick, the objective check, the autosave's danger
// scan); the next frame starts again from the top.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/begin_step_stages.h"

using namespace kv::game;
using namespace kv::game::controller;

namespace {

// The level-start checkpoint is taken on the room's third counted frame of
// a playable room that has no checkpoint yet.
bool LevelStartCheckpointDue(Ctx& c) {
  return c[v::viewStartTimer] == 2 && !truthy(c[v::levelEditor]) && !exists(c, global[v::checkpoint]) &&
         exists(c, c[v::player1]) && c[gv::room] != rm::room_title && c[gv::room] != rm::room_init &&
         c[gv::room] != rm::room_performance;
}

// The bobcats are ordered while the game runs without a menu, some enemy is
// alert and two or more bobcats are about.
bool FireDistanceOrderDue(Ctx& c) {
  return !truthy(c[v::paused]) && !truthy(c[v::menu]) && is_positive(c[v::alertedEnemies]) &&
         exists(c, obj::obj_enemy_fast) && bi::instance_number(c, obj::obj_enemy_fast) >= 2;
}

}  // namespace

GAME_EVENT(obj_global_controller, Step, 1) {
  BeginStepLocals l;
  GAME_STAGE(StageEntry, c, l);
  GAME_STAGE(StageFrameCounters, c, l);
  if (c[v::viewStartTimer] == 0) {
    GAME_STAGE(StageFirstFramePass, c, l);
  }
  if (LevelStartCheckpointDue(c)) {
    GAME_STAGE(StageLevelStartCheckpoint, c, l);
    GAME_STAGE(StageRejuvenationBurn, c, l);
  }
  if (c[v::viewStartTimer] < c[v::viewStartTimerMax]) {
    GAME_STAGE(StageSettleWindow, c, l);
  }
  GAME_STAGE(StageGlowDistanceWindow, c, l);
  if (!truthy(c[v::paused])) {
    GAME_STUB(culling_pass);
    GAME_STAGE(StageStuckBodies, c, l);
    GAME_STUB(smoke_cleanup);
  }
  GAME_STUB(frame_rate_zoom_keys_and_play_time);
  if (truthy(c[v::levelEditor])) {
    GAME_STUB(editor_mode_switch_and_play_test);
    GAME_STAGE(StageEditorKeysViewAndPalette, c, l);
    GAME_STUB(editor_cursor_cell_and_links);
    GAME_STUB(editor_placement_validity);
    GAME_STUB(editor_placement);
    GAME_STUB(editor_deletion);
  }
  GAME_STAGE(StageDynamicMusicSafetyRecount, c, l);
  if (!truthy(c[v::paused])) {
    GAME_STAGE(StageObjectiveCheck, c, l);
  }
  GAME_STUB(background_snow_drift);
  GAME_STUB(mouse_cursor_and_sampling);
  GAME_STUB(impaled_walls_and_icon_counters);
  GAME_STUB(master_reset);
  GAME_STUB(falling_leaves);
  GAME_STAGE(StageQuicksaveKeys, c, l);
  GAME_STAGE(StageAutosave, c, l);
  GAME_STAGE(StageInteractiveRefresh, c, l);
  if (FireDistanceOrderDue(c)) {
    GAME_STAGE(StageFireDistanceOrder, c, l);
  }
  GAME_STUB(control_rebinding);
  GAME_STUB(seagulls_audio_groups_and_paused_loops);
}
