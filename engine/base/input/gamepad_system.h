// The gamepad layer's life: devices found at start-up and on every device
// change, bound to pads, read once per step, and let go at shut-down.
//
// Binding: a device with the standard layout (an SDL game controller) takes
// the lowest free slot pad 0..3 while gamepads are enabled; any other
// device, or a controller when no slot is free, borrows a pool pad (4..11,
// the pad returned last is handed out first). A pool device without the
// standard layout is read raw and rearranged by the mapping found for its
// product identifier (gamepad_mapping.h); a pool controller gets the mapped
// layout directly. Binding sets the pad connected and names it; a device
// that is gone is unbound, its pad disconnected, emptied of its name and
// (pool pads) returned. Every change of a pad's connected flag posts the
// system event (gamepad_pad.h).
//
// Main thread only.
#pragma once

namespace kv {

struct GamepadInitOptions {
  // The archive's feature flags allow gamepads (the slot pads).
  bool enabled = true;
  // "-nodirectinput": only the four slot pads, no pool.
  bool slotPadsOnly = false;
};

// Start-up, with the window: makes the pool and the pad list (12 pads, or 4
// with slotPadsOnly), starts the devices and binds the attached ones. Also
// fills the input state's gamepad hooks (poll, shut-down) and the window's
// device-change hook when that is still empty. A second call starts over.
void Gamepad_Init(const GamepadInitOptions& options = {});
bool Gamepad_Initialised();
// True when the device layer started (gamepad_is_supported).
bool Gamepad_Supported();
bool Gamepad_SlotPadsOnly();

// Once per step, from the input update: reads every bound device into its
// pad (current values become previous ones) and sends the slot pads'
// vibration, every step. While the window is not active the slot pads are
// not read (they keep their values, the previous ones made equal, so no
// edge repeats) and the pool pads are lost ("gamepad
// lost", values zeroed), to be found again ("gamepad discovered") once the
// window is active.
void Gamepad_Poll();

// A device came or went: re-reads the attached devices and binds or
// unbinds them.
void Gamepad_OnDeviceChange();

// Game restart: "gamepad discovered" again for every connected pad, in
// index order.
void Gamepad_PostConnected();

// Shut-down: stops the motors, lets every device go, deletes every pad and
// empties the list, stops the device layer.
void Gamepad_Shutdown();
// Gamepad_Shutdown, then the system, pad list, mappings and services as at
// process start (engine reset).
void Gamepad_ResetState();

// Start-up mappings, in this order: the built-in set, "gamecontrollerdb.txt"
// (from the save area when it is there, else from the program's folder),
// and the environment variable "SDL_GAMECONTROLLERCONFIG" as one line.
void Gamepad_LoadMappings();

}  // namespace kv
