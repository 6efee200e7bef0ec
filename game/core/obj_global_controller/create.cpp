// The global controller's Create event: one pass from top to bottom. The
// start-up room gives the game-wide values their first start; any other
// room sets itself up and takes the per-room globals; then every room's
// controller sets its working state and does the room-start housekeeping,
// seeds its snapshot copies and tables, lets the room pick its
// environment, stops the sounds left from the previous room and may flush
// the textures.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/create_stages.h"

using namespace kv::game;
using namespace kv::game::controller;

GAME_EVENT(obj_global_controller, Create, 0) {
  CreateLocals l;
  if (c[gv::room] == rm::room_init) {
    GAME_STAGE(StageFirstStart, c, l);
  } else {
    GAME_STAGE(StageLaterRoom, c, l);
  }
  GAME_STAGE(StageWorkingState, c, l);
  GAME_STAGE(StageMenuAndRoomHousekeeping, c, l);
  GAME_STAGE(StageCutsceneAndSaveTimers, c, l);
  GAME_STAGE(StageDialogueCameraAndFades, c, l);
  GAME_STAGE(StageIconsObjectivesAndEditor, c, l);
  GAME_STAGE(StageAmbientAndWorld, c, l);
  GAME_STAGE(StageStealthFireAndMusic, c, l);
  GAME_STAGE(StageFollowerSnapshotsAndCharms, c, l);
  GAME_STAGE(StageMusicHandlesAndEnvironment, c, l);
  GAME_STAGE(StageSnapshotCopies, c, l);
  GAME_STAGE(StageVineAndIceTables, c, l);
  GAME_STAGE(StageRoomStartSoundReset, c, l);
  GAME_STAGE(StageClosing, c, l);
}
