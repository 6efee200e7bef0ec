// Keyboard and mouse state: what the window procedure reports, the per-step
// update, recording and playing back, and the accessors the built-ins, the
// built-in variables and the event passes read (all of the step bank unless
// stated). Key codes are Windows virtual-key codes 0..255; 0 and 1 stand for
// no key and any key in queries. Accessors check their index: keys outside
// 0..255, devices outside 0..9 and buttons outside 1..3 read 0 and write
// nothing. Main thread only.
#pragma once
#include <cstdint>
#include <string>

#include "engine/base/input/io_banks.h"

namespace kv {

// --- What the window procedure calls (window bank) ---------------------------
void IO_OnKeyDown(int vk, bool repeat);
void IO_OnKeyUp(int vk);
void IO_OnChar(uint16_t unit);
void IO_OnMouseDown(int button, int x, int y);
void IO_OnMouseUp(int button, int x, int y);
void IO_OnMouseMove(int x, int y);
void IO_OnWheelUp(bool* handled);
void IO_OnWheelDown(bool* handled);

// --- The runner ----------------------------------------------------------------
struct InputInitOptions {
  // "-record" / "-playback" file names (empty: not asked for). Playing back
  // wins over recording.
  std::string recordFile;
  std::string playbackFile;
};
// Start-up: clears the state, the step pointer slots and the key map, opens
// the record or playback file, allocates the virtual-button table.
void IO_Init(const InputInitOptions& options = {});
// Shut-down: the gamepad layer's shut-down hook, closes the file, frees the
// virtual-button table.
void IO_Shutdown();
// Closes the record files, frees the virtual buttons and empties every
// bank, the key map and the pointer slots, as at process start (engine
// reset; the key map is filled again by IO_Init).
void IO_ResetState();
// Once per step, before the begin-step pass: clears the step's edges, then
// reads a recorded step (playing back) or folds the window bank in, polls the
// gamepads and updates the virtual buttons; then records the step.
void IO_StartStep();
// The fold of the window bank into the step bank (part of IO_StartStep).
void IO_UpdateFromWindow();
// Before every frame: the live pointer slots to the step copy.
void IO_CopyPointerSlots();
// All keyboard and mouse state of both banks (focus change, io_clear).
void IO_Clear();

bool IO_IsRecording();
bool IO_IsPlayingBack();

// --- Keys --------------------------------------------------------------------------
bool IO_KeyDown(int key);
bool IO_KeyPressed(int key);
bool IO_KeyReleased(int key);
// Zeroes the key in held, pressed and released of both banks.
void IO_ClearKey(int key);
// Zeroes last key, current key and last character of both banks, the any-key
// flags and every per-key array.
void IO_ClearKeys();
int IO_GetLastKey();
void IO_SetLastKey(int key);  // both banks; the window bank's current key becomes 0
int IO_GetCurrentKey();
void IO_SetCurrentKey(int key);  // 0..255, step bank only
int IO_WindowLastKey();
int IO_GetLastChar();
void IO_SetLastChar(int value);  // low byte, sign-extended to 16 bits, both banks
// The typed text as UTF-8; valid until the next call.
const char* IO_GetKeyboardString();
// At most 1,024 characters of the UTF-8 text (null: empty) into both banks.
void IO_SetKeyboardString(const char* text);

// The key map: entry k is the code key k is reported as (identity at start).
int IO_GetKeyMap(int key);            // keys outside 0..255 give the key itself
void IO_SetKeyMap(int key, int value);  // keys outside 0..255 are ignored
void IO_ResetKeyMap();

// The any-key flags of the keyboard pass.
bool IO_AnyKeyHeldFlag();
bool IO_AnyKeyPressedFlag();
bool IO_AnyKeyReleasedFlag();

// --- Mouse ------------------------------------------------------------------------
int IO_GetMouseButton(int device);
int IO_GetMouseLastButton(int device);
void IO_SetMouseButton(int button, int device);      // buttons 1..3 only
void IO_SetMouseLastButton(int button, int device);  // buttons 1..3 only
void IO_SetWindowMouseLastButton(int button);        // the window bank's (mouse_wait)
int IO_WindowMouseLastButton();
bool IO_MouseDown(int button, int device);
bool IO_MousePressed(int button, int device);
bool IO_MouseReleased(int button, int device);
void IO_ClearMouseButton(int button, int device);  // device 0 also in the window bank
bool IO_WheelUp(int device);
bool IO_WheelDown(int device);
// Device positions in window client coordinates.
int IO_MouseX(int device);
int IO_MouseY(int device);

// The mouse-button test of the built-ins over one of the three arrays:
// button 0 is true when none of 1..3 is set, -1 when any is, 1..3 that
// button, anything else false.
enum class MouseArray { Held, Pressed, Released };
bool IO_MouseCheck(int button, int device, MouseArray which);

// Global built-in variables of this module (mouse_button, mouse_lastbutton
// and the keyboard_ variables): installs their accessors where the variable
// is registered and still a placeholder; returns the number installed (one
// family of GlobalVariables_Install).
int InputVariables_Install();

}  // namespace kv
