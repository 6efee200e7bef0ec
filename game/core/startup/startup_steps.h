// The steps of the game's start-up (scr_init), in the files named for what
// they set. scr_init runs them in a fixed order: the order decides which
// settings file is open for each read and which values exist when each
// called script runs. Every step that opens a file closes it before it
// returns; the steps without a file read none.
#pragma once
#include "game/core/api/ctx.h"

namespace kv::game::startup {

// Build switches and the single-screen geometry; the GUI layer's size.
void BuildSwitchesAndScreen(Ctx& c);
// The lockets lists, dealt from the defaults into a slot that has none yet.
void Lockets(Ctx& c);
// Debug messages, the release switches and the engine's debug overlay.
void DebugAndRelease(Ctx& c);
// Flow gates, level-editor defaults, capture and cast constants, camera
// offsets, effect handles, speaking state and the tutorial start point.
void FlowEditorAndCamera(Ctx& c);
// The tutorial progress from the slot, and whether the village holds enemies.
void TutorialProgress(Ctx& c);
// Camera defaults, shader uniforms, the removal point, background offsets,
// objectives, text and icon handles, the editor cursor, the throw display,
// the menu and the quicksave copies of the speaking and awareness state.
void RoomStateAndCopies(Ctx& c);
// Menu navigation timers and positions.
void MenuNavigation(Ctx& c);
// The game's own cursor sprite and no system cursor.
void Cursor(Ctx& c);
// Player handles, carried objects and chicken colours.
void Players(Ctx& c);
// The fire life time from the defaults file (written into a slot without
// progress); the slot's gameplay options with the gameplay constants, its
// control options, the controller icons (the platform's own off the PC) and
// the input-assignment and menu-control defaults.
void SlotOptions(Ctx& c);
// The visual options of the defaults file, applied to the window and the
// display device.
void VisualOptions(Ctx& c);
// Fonts, voices, volumes, tutorial flags, play time and story progress.
void AudioTutorialsAndProgress(Ctx& c);
// Ability costs and tuning constants; gamepad state, the gamepad scan and
// the control bindings.
void AbilityTuningAndGamepads(Ctx& c);
// Checkpoint and quicksave anchors, the horizon, room counts and music.
void AnchorsAndMusic(Ctx& c);

}  // namespace kv::game::startup
