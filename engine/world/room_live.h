// Rooms being played. The live room table holds, by room index, the live
// copy of each room that has been entered and kept (persistent rooms); one
// live room is current. Entering a room makes a live copy of its
// definition (or reuses the kept one), carries the persistent instances of
// the previous room into it and runs the creation of its placed instances;
// ending a room copies its persistent instances aside and keeps or
// destroys the room. Main thread only.
//
// The frame loop's room start is, in order:
//   made = Room_Enter(n, starting);   // live room, carried instances,
//                                     // placed instances' creation, game start
//   if (made) Room_RunCreationCode(World_CurrentRoom());
//   Room_StartEvent();                // room-start event
// and a room change is Room_End(false) followed by that room start.
#pragma once
#include <memory>
#include <vector>

namespace kv {

class CRoom;
class CInstance;

// --- The live room table ------------------------------------------------------
CRoom* Room_Live(int index);  // null when the slot is empty or out of range
int Room_LiveCount();
// Makes the room current: World_CurrentRoom, its instance lists and the
// current room index. Null: no current room.
void Room_SetCurrent(CRoom* room, int index);
// Destroys every live room (with its instances) and every carried copy; no
// room is current afterwards.
void Room_ResetLiveRooms();
// Game load: every live room and carried copy is destroyed as by
// Room_ResetLiveRooms, then slot i of the table holds rooms[i] (null: an
// empty slot). No room is current afterwards.
void Room_ReplaceLiveRooms(std::vector<std::unique_ptr<CRoom>> rooms);

// A live copy of a definition room: its settings, backgrounds, views and
// records copied; an instance for every instance record whose object index
// is 0 or more (the record's id, position, scales, angle, blend and alpha,
// creation codes from the code table), inserted by depth into the copy's
// active list, entered in the id hash, its id listed in createdIds; the
// live tiles made from the tile records. No events run.
std::unique_ptr<CRoom> Room_MakeLive(const CRoom& definition);

// --- Room start and end -----------------------------------------------------------
// Makes room `index` current: the kept live room (its instances rejoin
// their object lists and the id hash) or a new live copy of the
// definition; then the carried instances come in (an instance of the room
// with the same id takes the carried values, otherwise a new instance is
// made; both get the carried_over mark); then, for a new copy, each
// placed instance in creation order gets its pre-create event, pre-create
// code, create event and creation code (carried ones are passed over, once,
// and so are instances already destroyed); marked instances are removed;
// when `starting`, the game-start event follows (and another removal).
// The pending room code becomes -1. True when the live room was made now;
// false also for a room that does not exist (nothing changes then).
bool Room_Enter(int index, bool starting);
// The room's creation code, with a temporary instance at (0, 0) as self and
// other that is deleted afterwards. False when the room has none.
bool Room_RunCreationCode(CRoom* room);
// The room-start event for every instance, then marked instances removed.
void Room_StartEvent();
// Enter, creation code (for a new copy) and room-start event.
void Room_Start(int index, bool starting);

// The current room ends: marked instances removed; the room-end event with
// the pending room code held at -1 (with `gameEnd` also the clean-up event
// of every persistent instance and the game-end event); each persistent,
// live instance is copied aside (same id, object and state) and the
// original removed; a persistent room keeps its other instances (out of
// their object lists and the id hash) for the next visit, any other room
// is destroyed. No room is current afterwards.
void Room_End(bool gameEnd);
// Game end and restart: Room_End(true), then every live room destroyed.
void Run_EndAllRooms();
// The current room ends and room `index` starts.
void Room_SwitchTo(int index);

// Instances copied aside by the last room end, until the next room start.
int Room_CarriedCount();

// --- Pending room changes ------------------------------------------------------------
// The next room: a missing room is the fatal error "Unexisting room number:
// %d" and the pending code -400.
void Room_Goto(int index);
// The room after / before the current one in the room order; from the last
// / first room the fatal errors "Moving to next room after the last
// room." / "Moving to previous room before the first room." and -400.
void Room_GotoNext();
void Room_GotoPrevious();
// The current room again.
void Room_Restart();

// --- Per-step room work ----------------------------------------------------------------
// Every background slot moves by its speed.
void Room_ScrollBackgrounds(CRoom* room);
// The clean-up event of every persistent instance of the active list.
void Room_CleanUpPersistentInstances(CRoom* room);

}  // namespace kv
