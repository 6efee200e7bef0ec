// On-screen virtual buttons: rectangles that act as a key or a mouse button
// of device 0 while a pointer touches them. A table of 128 slots is made at
// start-up; the options file, the virtual_key built-ins and saved games fill
// it. Main thread only.
#pragma once
#include <cstdint>
#include <string>

#include "engine/base/input/io_banks.h"

namespace kv {

class IBuffer;

enum VirtualButtonFlags : uint16_t { kVirtualButtonInUse = 1, kVirtualButtonVisible = 2 };

struct VirtualButton {
  uint16_t flags = 0;
  uint16_t id = 0;  // slot index; a script handle is id + 1
  int32_t x = 0, y = 0;
  int32_t right = 0, bottom = 0;  // exclusive
  int32_t width = 0, height = 0;
  int32_t u = 0, v = 0;           // texture position (kept, not drawn)
  int32_t key = 0;                // key code to drive; 0 = none
  int32_t mouseButton = 0;        // mouse button 1..3 to drive when key is 0
};

// The table (made by IO_Init). Null before start-up and after shut-down.
VirtualButton* IO_VirtualButtonTable();
void IO_AllocVirtualButtonTable();
void IO_FreeVirtualButtonTable();
// The texture name read from the options file.
const std::string& IO_VirtualButtonTexture();

// The first slot whose flags are 0, or null.
VirtualButton* IO_AllocVirtualButton();
// Clears the flags of slot 0..127.
void IO_FreeVirtualButton(int slot);
// Clears the flags of every slot (room end).
void IO_FreeAllVirtualButtons();

// Reads the options file's virtual buttons.
class InputIniSource {
 public:
  virtual ~InputIniSource() = default;
  virtual int ReadInt(const char* section, const char* key, int fallback) = 0;
  virtual std::string ReadString(const char* section, const char* key, const char* fallback) = 0;
};
void IO_LoadVirtualButtonsIni(InputIniSource& ini);

// The per-step hit test of the step pointer slots (part of IO_StartStep):
// touched buttons drive their key or mouse button; the slots' down state is
// consumed.
void IO_UpdateVirtualButtons();

// Draws the visible buttons through the drawing hook, scaled from the GUI
// space to the part of the window that shows the application surface.
void IO_DrawVirtualButtons();

// Saved games: marker 851, the count 128, then each button's flags and id
// (signed 16-bit) and ten signed 32-bit fields. Loading returns false and
// leaves the table as it was when the marker is not 851, the count is above
// 128 or negative, or the data is short.
void IO_SaveVirtualButtons(IBuffer* buffer);
bool IO_LoadVirtualButtons(IBuffer* buffer);
constexpr int kVirtualButtonsMarker = 851;

}  // namespace kv
