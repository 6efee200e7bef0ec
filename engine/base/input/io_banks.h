// The two banks of keyboard and mouse state. The window procedure writes the
// window bank as events arrive between frames; once per step IO_StartStep
// folds it into the step bank, which everything else reads, so game code sees
// the same input for a whole step. Main thread only.
#pragma once
#include <array>
#include <bitset>
#include <cstdint>

namespace kv {

constexpr int kIoKeyCount = 256;           // key codes 0..255
constexpr int kIoMouseDevices = 10;        // device 0 is the system mouse
constexpr int kIoMouseButtons = 3;         // 1 left, 2 right, 3 middle
constexpr int kIoTypedTextCapacity = 1024; // characters of keyboard_string
constexpr int kIoPointerSlots = 128;
constexpr int kIoVirtualButtons = 128;

struct StepBank {
  uint16_t lastChar = 0;
  std::array<uint16_t, kIoTypedTextCapacity + 1> text{};
  int32_t lastKey = 0;
  int32_t currentKey = 0;
  std::array<uint8_t, kIoKeyCount> held{};
  std::array<uint8_t, kIoKeyCount> pressed{};
  std::array<uint8_t, kIoKeyCount> released{};
  std::array<int32_t, kIoMouseDevices> lastButton{};
  std::array<int32_t, kIoMouseDevices> button{};
  // Indexed device * 3 + (button - 1).
  std::array<uint8_t, kIoMouseDevices * kIoMouseButtons> mouseHeld{};
  std::array<uint8_t, kIoMouseDevices * kIoMouseButtons> mousePressed{};
  std::array<uint8_t, kIoMouseDevices * kIoMouseButtons> mouseReleased{};
  std::array<uint8_t, kIoMouseDevices> wheelUp{};
  std::array<uint8_t, kIoMouseDevices> wheelDown{};
  int32_t cursorX = 0, cursorY = 0;  // the cursor on the desktop
  std::array<int32_t, kIoMouseDevices> mouseX{};
  std::array<int32_t, kIoMouseDevices> mouseY{};
  int32_t windowMouseX = 0, windowMouseY = 0;
  // Bit i: virtual button i was touched in the previous step.
  std::bitset<kIoVirtualButtons> virtualTouchMask;
  // The any-key flags of the keyboard pass (only IO_ClearKeys writes them).
  bool anyHeld = false, anyPressed = false, anyReleased = false;
};

struct WindowBank {
  int32_t lastKey = 0;
  int32_t currentKey = 0;
  int32_t keyBefore = 0;  // the key that was current before the current one
  std::array<uint8_t, kIoKeyCount> held{};
  std::array<uint8_t, kIoKeyCount> pressed{};
  std::array<uint8_t, kIoKeyCount> released{};
  uint16_t lastChar = 0;
  std::array<uint16_t, kIoTypedTextCapacity + 1> text{};
  int32_t button = 0;
  int32_t lastButton = 0;
  std::array<uint8_t, kIoMouseButtons> mouseHeld{};
  std::array<uint8_t, kIoMouseButtons> mousePressed{};
  std::array<uint8_t, kIoMouseButtons> mouseReleased{};
  uint8_t wheelUp = 0, wheelDown = 0;
  int32_t mouseX = 0, mouseY = 0;  // from the last mouse move
};

// A touch or mouse pointer: state bit 31 set while it is down. Slot 0 is the
// mouse.
struct PointerSlot {
  uint32_t state = 0;
  int32_t x = 0;
  int32_t y = 0;
  uint32_t reserved[2] = {0, 0};
};
constexpr uint32_t kPointerDown = 0x80000000u;
constexpr uint32_t kPointerMousePressed = 0x80000003u;

StepBank& IO_StepBank();
WindowBank& IO_WindowBank();
// Characters in the typed text (shared by both banks).
int& IO_TypedTextLength();

// The live pointer slots (written between frames) and the step copy.
std::array<PointerSlot, kIoPointerSlots>& IO_LivePointerSlots();
std::array<PointerSlot, kIoPointerSlots>& IO_StepPointerSlots();

}  // namespace kv
