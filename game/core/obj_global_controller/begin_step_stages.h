// The stages of the global controller's begin step, each in its own file,
// run in order by the event (begin_step.cpp). A stage that ends the event
// for this frame returns Flow::kExitEvent.
#pragma once
#include "game/core/api/ctx.h"
#include "game/core/api/flow.h"

namespace kv::game::controller {

// What the stages of one begin step share (nothing yet).
struct BeginStepLocals {};

// Every frame, first: the frame length, the focus mute and the controller's
// per-frame copies of the global options and states, the existence flags,
// the client check of the title room. In room_init only the copies' reset.
Flow StageEntry(Ctx& c, BeginStepLocals& l);

// Every frame: the restart guard, the pause-resume window and the
// menu-activation delay.
Flow StageFrameCounters(Ctx& c, BeginStepLocals& l);

// The room's first frame (viewStartTimer 0): the set-up that needs the
// room's instances in place, in its fixed order.
Flow StageFirstFramePass(Ctx& c, BeginStepLocals& l);

// The first frame's opening: player 1 falls back to the first player, fires
// test their parents again, random-level mode draws night or day, and back
// grass goes (in the village farm) or shows its burnt frame.
Flow StageFirstFramePlayersAndNight(Ctx& c, BeginStepLocals& l);

// The first frame's doors: unlinked doors paired in instance order, then
// every door's sprite, frame and front piece.
Flow StageFirstFrameDoors(Ctx& c, BeginStepLocals& l);

// The first frame's mantle points of crates, city houses and every wall.
Flow StageFirstFrameMantlePoints(Ctx& c, BeginStepLocals& l);

// The first frame's tiling outside the level editor: interior stone, snow
// (loose blocks fall), bridges, scaffolding, interior platforms, ice and
// ladder tops, then the ladders' facing and the scaffolding tops.
Flow StageFirstFrameTerrainTiling(Ctx& c, BeginStepLocals& l);

// The first frame's grass-topped blocks split into a grass tile on a stone
// block, stone and dirt tiling, the dark temple's top corners, and the
// leftover bridge chunks and particles removed.
Flow StageFirstFrameStoneGrassAndDirt(Ctx& c, BeginStepLocals& l);

// The first frame's vine pieces linked and framed.
Flow StageFirstFrameSideVines(Ctx& c, BeginStepLocals& l);

// A level the editor loaded to be played (global levelEditorLoadAndPlay)
// starts play mode: one obj_editor_play, and the request is cleared. Runs
// in the level room's first step, after the room's set-up has imported it.
Flow StageEditorPlayStart(Ctx& c, BeginStepLocals& l);

// The room's third counted frame (viewStartTimer 2) in a playable room
// with player 1 and no checkpoint yet: player 1 becomes its own checkpoint
// and the level is snapshot silently into the checkpoint slot, unless the
// room forbids saving.
Flow StageLevelStartCheckpoint(Ctx& c, BeginStepLocals& l);

// Under the same gate: the rejuvenation trial's request to start on burnt
// ground (obj_tutorial_rejuvenate's burnItems 1) burns every grass tile, its
// grass and every vine, removes every fire and particle, and is cleared.
Flow StageRejuvenationBurn(Ctx& c, BeginStepLocals& l);

// While viewStartTimer is below viewStartTimerMax: the village fade-in, the
// level-start hold (or the direct start of rooms without one), the counter,
// then the world-map token and the snow and checkpoint-lock set-up.
Flow StageSettleWindow(Ctx& c, BeginStepLocals& l);

// In the world map, on every frame of the settle window: the token on the
// node of the current level (only its destination at a game's start) and
// the reveal of that region reset.
Flow StageMapToken(Ctx& c, BeginStepLocals& l);

// On every frame of the settle window: snow blocks no filler wall holds
// are set falling, and every snow block is tiled from its neighbours.
Flow StageSnowSettling(Ctx& c, BeginStepLocals& l);

// On the window's frames at which viewStartTimer is 3: the checkpoint
// shrines are locked with new locks, bound to the locks placed over them or
// freed of them, as global.checkpointLock (1, 2, 0) asks.
Flow StageCheckpointLocks(Ctx& c, BeginStepLocals& l);

// Every frame after the settle window: a raised checkGlowDistances is
// lowered on the tenth frame it is counted.
Flow StageGlowDistanceWindow(Ctx& c, BeginStepLocals& l);

// About every ten seconds: stranded fish back into water and one stuck
// enemy out of a wall; moving an enemy ends the event for this frame.
Flow StageStuckBodies(Ctx& c, BeginStepLocals& l);

// The level editor's keys, view scrolling and palette; picking a palette
// entry with a digit key ends the event for this frame.
Flow StageEditorKeysViewAndPalette(Ctx& c, BeginStepLocals& l);

// Every frame: once every dynamicMusicSafetyTimerMax + 1 frames the
// searching and alerted enemies are counted afresh into searchingEnemies
// and alertedEnemies.
Flow StageDynamicMusicSafetyRecount(Ctx& c, BeginStepLocals& l);

// While not paused: the objective check and the exit doors; a failed or
// pending objective ends the event for this frame.
Flow StageObjectiveCheck(Ctx& c, BeginStepLocals& l);

// The quicksave and quickload keys of player 1, in the manual save mode
// only (quicksaveIsAutosave false).
Flow StageQuicksaveKeys(Ctx& c, BeginStepLocals& l);

// In snow-mountain rooms while the game runs (not in the snow-transition
// test room): background layers 1, 4 and 6 drift towards target speeds
// drawn anew every few seconds.
Flow StageSnowDrift(Ctx& c, BeginStepLocals& l);

// Every frame: the menus' mouse sample and the grey cursor in menus; in
// play the cursor hidden for gamepad players and aiming mouse players and
// shown again for a mouse player who does not aim.
Flow StageMouseCursor(Ctx& c, BeginStepLocals& l);

// While not paused: once every impaledWallTimerMax + 1 frames the passable
// wall pieces of impaled bodies are put back under their bodies.
Flow StageImpaledWalls(Ctx& c, BeginStepLocals& l);

// Behind the animation gate (play, and the paused screens that show them):
// the target symbol's shared frame and the four element-ball icon frames.
Flow StageIconCounters(Ctx& c, BeginStepLocals& l);

// Armed in debug mode or the expo build while player 1 has a connected
// gamepad: holding its select button for 181 frames erases the slot's
// progress and goes back to room_init.
Flow StageMasterReset(Ctx& c, BeginStepLocals& l);

// In forest rooms while the game runs without a menu after the settle
// window (not in seven rooms): one to three leaves fall from above view 0
// at random intervals while few chunks exist.
Flow StageFallingLeaves(Ctx& c, BeginStepLocals& l);

// The time-since-save counters and the autosave; a danger found when the
// autosave is due ends the event for this frame.
Flow StageAutosave(Ctx& c, BeginStepLocals& l);

// Every frame that gets this far: once every interactiveCheckTimerMax + 1
// frames every enemy works out its isInteractive again.
Flow StageInteractiveRefresh(Ctx& c, BeginStepLocals& l);

// While not paused, no menu, some enemy alert and two or more bobcats: once
// every orderTimerMax + 1 such frames the alert bobcats hunting a player
// who carries fire are numbered on each side of their target and their
// fire-distance bands staggered by number.
Flow StageFireDistanceOrder(Ctx& c, BeginStepLocals& l);

// In six village rooms (village environment, no enemy tutorial, no camera
// cutscene) while seagullTimer is above -1: a flock of one to five birds
// flies into view 0 at random intervals.
Flow StageSeagulls(Ctx& c, BeginStepLocals& l);

// While not paused and the check is on: the fast enemies' voice group is
// loaded on the room's sixth such frame, then the check goes off.
Flow StageAudioGroupCheck(Ctx& c, BeginStepLocals& l);

// While paused: the looping effect sounds are paused again.
Flow StagePausedSoundLoops(Ctx& c, BeginStepLocals& l);

}  // namespace kv::game::controller
