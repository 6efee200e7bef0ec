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

bool SnowDriftDue(Ctx& c) {
  return c[v::roomType] == 3 && !truthy(c[v::paused]) && c[gv::room] != rm::room_test_snow_transition;
}

// The shared icon frames move in play, and while paused on the screens that
// show them: the score screen, the abilities grid and a confirmation opened
// from it, an on-screen message, the title and the world map.
bool IconAnimationDue(Ctx& c) {
  if (!truthy(c[v::paused])) return true;
  if (truthy_int(c[v::paused]) && exists(c, obj::obj_score_screen)) return true;
  if (truthy_int(c[v::paused]) && truthy_int(c[v::menu]) &&
      (global[v::currentMenu] == 8 || (global[v::previousMenu] == 8 && global[v::currentMenu] == 24))) {
    return true;
  }
  if (truthy_int(c[v::paused]) && truthy_int(global[v::debugMessage])) return true;
  return c[gv::room] == rm::room_title || c[gv::room] == rm::room_map;
}

// The master reset is armed in debug mode or the expo build while player 1
// plays with a connected gamepad.
bool MasterResetArmed(Ctx& c) {
  if (!(truthy_int(c[v::debug]) || truthy_int(global[v::ruvBuild]))) return false;
  if (!truthy_int(c[v::player1Exists])) return false;
  if (!(inst(c, c[v::player1])[v::gamepad] > -1)) return false;
  return truthy(bi::gamepad_is_connected(c, inst(c, c[v::player1])[v::gamepad]));
}

// Leaves fall in forest rooms during play, after the settle window, except
// in seven rooms.
bool FallingLeavesDue(Ctx& c) {
  if (truthy(c[v::paused]) || truthy(c[v::menu]) || c[v::viewStartTimer] < c[v::viewStartTimerMax]) return false;
  const Val room = c[gv::room];
  if (room == rm::room_title || room == rm::room_map || room == rm::room_init || room == rm::room_title_crawl ||
      room == rm::room_tut_upgrade || room == rm::room_cutscene_boss_map || room == rm::room_cutscene_end_map) {
    return false;
  }
  return c[v::roomType] == 1;
}

// Seagulls fly in six village rooms, paused or not.
bool SeagullsDue(Ctx& c) {
  if (!(c[v::roomType] == 0) || truthy(global[v::tutorialPopulateEnemies]) ||
      truthy(inst(c, obj::obj_global_controller)[v::cameraCutscene])) {
    return false;
  }
  const Val room = c[gv::room];
  const bool seagullRoom = room == rm::room_village_start_backup || room == rm::room_village_start ||
                           room == rm::room_village_movement2 || room == rm::room_village_townsquare ||
                           room == rm::room_village_farm || room == rm::room_village_cave;
  return seagullRoom && c[v::seagullTimer] > -1;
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
  if (SnowDriftDue(c)) {
    GAME_STAGE(StageSnowDrift, c, l);
  }
  GAME_STAGE(StageMouseCursor, c, l);
  if (!truthy(c[v::paused])) {
    GAME_STAGE(StageImpaledWalls, c, l);
  }
  if (IconAnimationDue(c)) {
    GAME_STAGE(StageIconCounters, c, l);
  }
  if (MasterResetArmed(c)) {
    GAME_STAGE(StageMasterReset, c, l);
  }
  if (FallingLeavesDue(c)) {
    GAME_STAGE(StageFallingLeaves, c, l);
  }
  GAME_STAGE(StageQuicksaveKeys, c, l);
  GAME_STAGE(StageAutosave, c, l);
  GAME_STAGE(StageInteractiveRefresh, c, l);
  if (FireDistanceOrderDue(c)) {
    GAME_STAGE(StageFireDistanceOrder, c, l);
  }
  GAME_STUB(control_rebinding);
  if (SeagullsDue(c)) {
    GAME_STAGE(StageSeagulls, c, l);
  }
  if (!truthy(c[v::paused]) && c[v::audioGroupCheckTimer] > -1) {
    GAME_STAGE(StageAudioGroupCheck, c, l);
  }
  if (truthy(c[v::paused])) {
    GAME_STAGE(StagePausedSoundLoops, c, l);
  }
}
