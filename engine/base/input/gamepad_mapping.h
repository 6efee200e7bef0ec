// Controller mappings in the SDL game-controller mapping format: one line of
// comma-separated fields, "GUID,name,key:value,...". A mapping rearranges a
// device's raw buttons, axes and hats into the mapped layout: buttons 0..15
// are the slots "a" to "dpright" in slot order, button 16 is "back", axes
// 0..3 are "leftx", "lefty", "rightx", "righty"; unmapped raw buttons and
// axes follow in raw order.
//
// The list keeps the newest mapping first, so a later mapping for the same
// GUID and platform wins. Main thread only.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kv {

constexpr int kMappingSlots = 21;
enum MappingSlot : int {
  kSlotA = 0,
  kSlotB,
  kSlotX,
  kSlotY,
  kSlotLeftShoulder,
  kSlotRightShoulder,
  kSlotLeftTrigger,
  kSlotRightTrigger,
  kSlotGuide,
  kSlotStart,
  kSlotLeftStick,
  kSlotRightStick,
  kSlotDpadUp,
  kSlotDpadDown,
  kSlotDpadLeft,
  kSlotDpadRight,
  kSlotLeftX,
  kSlotLeftY,
  kSlotRightX,
  kSlotRightY,
  kSlotBack,
};
// "a", "b", ... "back".
const char* MappingSlotName(int slot);

enum class MappingKind : int { Unmapped = 0, Axis = 1, Button = 2, Hat = 3 };

struct MappingBinding {
  MappingKind kind = MappingKind::Unmapped;
  int index = -1;
  int hatMask = -1;
};

// Platforms as os_type values.
constexpr int kMappingPlatformNone = -1;
constexpr int kMappingPlatformWindows = 0;
constexpr int kMappingPlatformMac = 1;
constexpr int kMappingPlatformLinux = 6;

struct GamepadMapping {
  std::string guid;
  std::string name;
  int platform = kMappingPlatformNone;
  std::array<MappingBinding, kMappingSlots> slots{};
};

// Parses one mapping line and puts it at the head of the list. False when
// the text has no first and second comma (nothing added); a value that
// begins with neither a, b nor h writes "Unable to parse gamepad mapping
// value - %s" and leaves its slot alone, the line still counts.
bool Gamepad_AddMapping(const char* text);
// Parses a text of many lines (ended by any run of CR and LF); lines
// beginning with '#' are skipped, a rejected line writes "Unable to parse
// mapping string - %s\n". Returns the number of lines parsed.
int Gamepad_AddMappingText(const char* text, size_t length);
// The mapping of a device identifier (compared without case) for the
// platform, the newest first; null when none.
const GamepadMapping* Gamepad_FindMapping(const std::string& guid, int platform);
// Every mapping from the head of the list, one line each:
// "GUID,name,platform:P," then "slot:value," for every mapped slot in slot
// order, then "\n".
std::string Gamepad_MappingsText();
int Gamepad_MappingCount();
// Forgets every mapping (shut-down of the process, tests).
void Gamepad_ClearMappings();

// The built-in set of mapping lines, preceded by a comment line.
const char* Gamepad_BuiltinMappingText();

// A device's raw input, as the mapping reads it.
struct RawPadValues {
  std::vector<float> buttons;  // 0 or 1
  std::vector<float> axes;     // -1..1
  std::vector<uint8_t> hats;   // up 1, right 2, down 4, left 8
};
// The pad values through a mapping; without one (null), the raw buttons
// followed by four values (up, right, down, left) per hat, and the raw axes.
void Gamepad_ApplyMapping(const GamepadMapping* mapping, const RawPadValues& raw, std::vector<float>* buttons,
                          std::vector<float>* axes);

}  // namespace kv
