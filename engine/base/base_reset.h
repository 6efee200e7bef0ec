// The base layer's state at process start (see engine/core/core_reset.h).
//
// Base_ResetState empties the save area and its path lists, the high-score
// table, the achievement cache and the temporary folder; sets the input
// banks, key map, pointer slots, virtual buttons, touch and gesture state,
// gamepads and their mappings back to nothing, closes the input record
// files, removes the input and touch sinks from the platform layer and
// clears every hook and service table of the layer (input, gamepad,
// gesture, joystick, window input, message pump, save messages, request
// ids, atomic-write test hook); tuning, the message-box caption and the
// open command get their defaults.
//
// Deliberately kept: the program's path and the "C" locale (fixed for the
// process), the counter that makes temporary file names unique (it only
// grows), and the gamepad built-ins' missing-support note (cleared each
// time the family registers).
#pragma once

namespace kv {

void Base_ResetState();
// Base_ResetState, then Core_Reset.
void Base_Reset();

}  // namespace kv
