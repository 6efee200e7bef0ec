// The stages of the global controller's Create event, each in its own file,
// run in order by the event (create.cpp). Every room that places a
// controller makes a fresh one, so these run at the start of each such
// room: the first-start values in the start-up room or the set-up of any
// later room, then the controller's working state, the room-start
// housekeeping, the snapshot copies and tables, and the closing steps.
#pragma once
#include "game/core/api/ctx.h"
#include "game/core/api/flow.h"

namespace kv::game::controller {

// What the stages of one Create share (nothing yet).
struct CreateLocals {};

// Start-up room only: the game-wide values given once per run.
Flow StageFirstStart(Ctx& c, CreateLocals& l);
// Every later room: heat haze, key names, thumbnails, the cold flag, the
// missing effect controllers, the spark system, then the global copies.
Flow StageLaterRoom(Ctx& c, CreateLocals& l);
// Conversation characters, checkpoint flags, working timers, players, the
// pause list and the room's quicksave buffer.
Flow StageWorkingState(Ctx& c, CreateLocals& l);
// Menu background and vignette, control remapping, title and map entry,
// the music watchdog, close grass, single-screen views, the room speed.
Flow StageMenuAndRoomHousekeeping(Ctx& c, CreateLocals& l);
// Cutscene flags, reset and quicksave holds, save timers, pause glow and
// embers, the element-capture check, grass counts, reconnection flags.
Flow StageCutsceneAndSaveTimers(Ctx& c, CreateLocals& l);
// Conversation and dialogue state, last-known-position copies, screen
// shake, camera offsets, mouse check, fades, death and level timers.
Flow StageDialogueCameraAndFades(Ctx& c, CreateLocals& l);
// Element icons, snow layers, objectives and their copies, challenge
// flags, ally counts, the level editor's palette and cursor, the upgrade
// button.
Flow StageIconsObjectivesAndEditor(Ctx& c, CreateLocals& l);
// The glows and the stealth vignette, the cursor, the room's lockets,
// falling particles, seagulls, gravity and the room-start gates.
Flow StageAmbientAndWorld(Ctx& c, CreateLocals& l);
// Stealth counters and the controller's copies, smoke, fire and music
// bookkeeping, zoom, the frame-rate meter and the followers list.
Flow StageStealthFireAndMusic(Ctx& c, CreateLocals& l);
// The followers' snapshot copies, pause resume, the restart count, the
// level's upgrade points and charm slots with their copies.
Flow StageFollowerSnapshotsAndCharms(Ctx& c, CreateLocals& l);
// The music stem handles, the map's music variant and (not in room_init)
// the room's environment.
Flow StageMusicHandlesAndEnvironment(Ctx& c, CreateLocals& l);
// The first checkpoint and quicksave copies of the capturable element,
// the dialogue state and the enemy awareness.
Flow StageSnapshotCopies(Ctx& c, CreateLocals& l);
// One empty row in each slot's vine and ice table.
Flow StageVineAndIceTables(Ctx& c, CreateLocals& l);
// The sounds that must not carry over from the previous room.
Flow StageRoomStartSoundReset(Ctx& c, CreateLocals& l);
// The vine and ice counters, the texture flush, the popup bookkeeping and
// the upgrade points' snapshot copies.
Flow StageClosing(Ctx& c, CreateLocals& l);

}  // namespace kv::game::controller
