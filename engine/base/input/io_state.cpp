#include "engine/base/input/io_state.h"

#include <algorithm>
#include <cstring>

#include "engine/core/utf8.h"
#include "engine/base/input/io_record.h"
#include "engine/base/input/io_services.h"
#include "engine/base/input/virtual_buttons.h"

namespace kv {

namespace {

struct IoState {
  StepBank step;
  WindowBank window;
  int textLength = 0;
  std::array<int32_t, kIoKeyCount> keyMap{};
  std::array<PointerSlot, kIoPointerSlots> liveSlots{};
  std::array<PointerSlot, kIoPointerSlots> stepSlots{};
  bool firstUpdateDone = false;
  std::string keyboardStringUtf8;
};

IoState& S() {
  static IoState state;
  return state;
}

bool ValidKey(int key) { return static_cast<unsigned>(key) < static_cast<unsigned>(kIoKeyCount); }
bool ValidDevice(int d) { return static_cast<unsigned>(d) < static_cast<unsigned>(kIoMouseDevices); }
bool ValidButton(int b) { return b >= 1 && b <= kIoMouseButtons; }
size_t MouseIndex(int button, int device) { return static_cast<size_t>(device * kIoMouseButtons + button - 1); }

// The code a reported key stands for after the key map, or -1 when none.
int MapKey(int vk) {
  if (vk < 0) return -1;
  const int k = vk < kIoKeyCount ? S().keyMap[static_cast<size_t>(vk)] : vk;
  return ValidKey(k) ? k : -1;
}

void ClearText(std::array<uint16_t, kIoTypedTextCapacity + 1>& text) { text.fill(0); }

}  // namespace

StepBank& IO_StepBank() { return S().step; }
WindowBank& IO_WindowBank() { return S().window; }
int& IO_TypedTextLength() { return S().textLength; }
std::array<PointerSlot, kIoPointerSlots>& IO_LivePointerSlots() { return S().liveSlots; }
std::array<PointerSlot, kIoPointerSlots>& IO_StepPointerSlots() { return S().stepSlots; }

// --- Window procedure -----------------------------------------------------------

void IO_OnKeyDown(int vk, bool repeat) {
  const int k = MapKey(vk);
  if (k < 0) return;
  WindowBank& w = S().window;
  w.keyBefore = w.currentKey;
  w.lastKey = k;
  w.currentKey = k;
  const auto i = static_cast<size_t>(k);
  if (w.held[i] != 1 && !repeat) w.pressed[i] = 1;
  w.held[i] = 1;
}

void IO_OnKeyUp(int vk) {
  const int k = MapKey(vk);
  if (k < 0) return;
  WindowBank& w = S().window;
  if (k == w.currentKey) {
    const int before = w.keyBefore;
    w.currentKey = (ValidKey(before) && before != k && w.held[static_cast<size_t>(before)] != 0) ? before : 0;
  }
  w.held[static_cast<size_t>(k)] = 0;
  w.released[static_cast<size_t>(k)] = 1;
}

void IO_OnChar(uint16_t c) {
  WindowBank& w = S().window;
  int& length = S().textLength;
  w.lastChar = c;
  if (c == 8) {
    if (length > 0) {
      --length;
      w.text[static_cast<size_t>(length)] = 0;
    }
    return;
  }
  if (c < 32) {
    w.text[static_cast<size_t>(length)] = 0;
    return;
  }
  if (length >= kIoTypedTextCapacity) {
    // Full: the oldest character makes room, so the text keeps the newest
    // 1,024 characters.
    std::memmove(&w.text[0], &w.text[1], (kIoTypedTextCapacity - 1) * sizeof(uint16_t));
    length = kIoTypedTextCapacity - 1;
  }
  w.text[static_cast<size_t>(length)] = c;
  ++length;
  w.text[static_cast<size_t>(length)] = 0;
}

void IO_OnMouseDown(int button, int x, int y) {
  if (!ValidButton(button)) return;
  WindowBank& w = S().window;
  const auto i = static_cast<size_t>(button - 1);
  w.lastButton = button;
  w.button = button;
  if (w.mouseHeld[i] == 0) w.mousePressed[i] = 1;
  w.mouseHeld[i] = 1;
  if (button == 1) {
    S().liveSlots[0] = PointerSlot{kPointerMousePressed, x, y, {0, 0}};
  }
}

void IO_OnMouseUp(int button, int x, int y) {
  if (!ValidButton(button)) return;
  WindowBank& w = S().window;
  const auto i = static_cast<size_t>(button - 1);
  w.button = 0;
  w.mouseHeld[i] = 0;
  // A press earlier in the same step stays visible next to the release.
  w.mouseReleased[i] = 1;
  if (button == 1) S().liveSlots[0] = PointerSlot{0, x, y, {0, 0}};
}

void IO_OnMouseMove(int x, int y) {
  S().window.mouseX = x;
  S().window.mouseY = y;
}

void IO_OnWheelUp(bool* handled) {
  S().window.wheelUp = 1;
  if (handled != nullptr) *handled = true;
}

void IO_OnWheelDown(bool* handled) {
  S().window.wheelDown = 1;
  if (handled != nullptr) *handled = true;
}

// --- Runner ------------------------------------------------------------------------

void IO_Init(const InputInitOptions& options) {
  IoState& s = S();
  s.stepSlots.fill(PointerSlot{});
  s.liveSlots.fill(PointerSlot{});
  s.step = StepBank{};
  s.window = WindowBank{};
  s.firstUpdateDone = false;
  IO_Clear();
  IO_ResetKeyMap();
  IO_OpenRecordFiles(options);
  IO_AllocVirtualButtonTable();
}

void IO_Shutdown() {
  if (IO_Services().gamepadShutdown != nullptr) IO_Services().gamepadShutdown();
  IO_CloseRecordFiles();
  IO_FreeVirtualButtonTable();
}

void IO_ResetState() {
  IO_CloseRecordFiles();
  IO_FreeVirtualButtonTable();
  S() = IoState{};
}

void IO_CopyPointerSlots() { S().stepSlots = S().liveSlots; }

void IO_UpdateFromWindow() {
  IoState& s = S();
  StepBank& st = s.step;
  WindowBank& w = s.window;
  if (!s.firstUpdateDone) {
    s.firstUpdateDone = true;
    w.lastKey = st.lastKey;
    w.currentKey = st.currentKey;
    w.held = st.held;
    w.pressed = st.pressed;
    w.released = st.released;
    w.lastChar = st.lastChar;
    w.text = st.text;
    w.button = st.button[0];
    w.lastButton = st.lastButton[0];
    for (int b = 0; b < kIoMouseButtons; ++b) {
      w.mouseHeld[static_cast<size_t>(b)] = st.mouseHeld[static_cast<size_t>(b)];
      w.mousePressed[static_cast<size_t>(b)] = st.mousePressed[static_cast<size_t>(b)];
      w.mouseReleased[static_cast<size_t>(b)] = st.mouseReleased[static_cast<size_t>(b)];
    }
    w.wheelUp = st.wheelUp[0];
    w.wheelDown = st.wheelDown[0];
  }

  if (IO_Services().cursorScreenPosition != nullptr) IO_Services().cursorScreenPosition(&st.cursorX, &st.cursorY);

  st.mouseX[0] = w.mouseX;
  st.mouseY[0] = w.mouseY;
  st.windowMouseX = w.mouseX;
  st.windowMouseY = w.mouseY;
  s.stepSlots[0].x = w.mouseX;
  s.stepSlots[0].y = w.mouseY;
  s.stepSlots[0].reserved[1] = 0;

  // The key events report only Shift (16); its two sides come from the
  // direct key state.
  for (int key : {160, 161}) {
    const auto i = static_cast<size_t>(key);
    const bool down = IO_Services().directKeyDown != nullptr && IO_Services().directKeyDown(key);
    if (down) {
      w.held[i] = 1;
      if (st.held[i] == 0) w.pressed[i] = 1;
      w.released[i] = 0;
    } else {
      w.held[i] = 0;
      w.pressed[i] = 0;
      if (st.held[i] == 1) w.released[i] = 1;
    }
  }

  st.text = w.text;
  st.lastChar = w.lastChar;
  st.currentKey = w.currentKey;
  st.lastKey = w.lastKey;
  st.held = w.held;
  for (size_t i = 0; i < static_cast<size_t>(kIoKeyCount); ++i) {
    if (w.pressed[i] != 0) st.pressed[i] = 1;
    if (w.released[i] != 0) st.released[i] = 1;
  }
  st.button[0] = w.button;
  st.lastButton[0] = w.lastButton;
  for (size_t b = 0; b < static_cast<size_t>(kIoMouseButtons); ++b) {
    st.mouseHeld[b] = w.mouseHeld[b];
    if (w.mousePressed[b] != 0) st.mousePressed[b] = 1;
    if (w.mouseReleased[b] != 0) st.mouseReleased[b] = 1;
  }
  st.wheelUp[0] = w.wheelUp;
  st.wheelDown[0] = w.wheelDown;

  w.pressed.fill(0);
  w.released.fill(0);
  w.wheelUp = w.wheelDown = 0;
  w.mousePressed.fill(0);
  w.mouseReleased.fill(0);
}

void IO_StartStep() {
  StepBank& st = S().step;
  st.pressed.fill(0);
  st.released.fill(0);
  st.wheelUp.fill(0);
  st.wheelDown.fill(0);
  st.mousePressed.fill(0);
  st.mouseReleased.fill(0);
  if (IO_IsPlayingBack()) {
    IO_ReadRecordedStep();
  } else {
    IO_UpdateFromWindow();
    if (IO_Services().touchUpdate != nullptr) IO_Services().touchUpdate();
    if (IO_Services().gamepadPoll != nullptr) IO_Services().gamepadPoll();
    IO_UpdateVirtualButtons();
  }
  if (IO_IsRecording()) IO_WriteRecordedStep();
}

void IO_Clear() {
  IoState& s = S();
  ClearText(s.step.text);
  ClearText(s.window.text);
  s.textLength = 0;
  IO_ClearKeys();
  s.step.button[0] = s.step.lastButton[0] = 0;
  s.window.button = s.window.lastButton = 0;
  s.step.wheelUp[0] = s.step.wheelDown[0] = 0;
  s.window.wheelUp = s.window.wheelDown = 0;
  for (size_t b = 0; b < static_cast<size_t>(kIoMouseButtons); ++b) {
    s.step.mouseHeld[b] = s.step.mousePressed[b] = s.step.mouseReleased[b] = 0;
  }
  s.window.mouseHeld.fill(0);
  s.window.mousePressed.fill(0);
  s.window.mouseReleased.fill(0);
}

// --- Keys ----------------------------------------------------------------------------

bool IO_KeyDown(int key) { return ValidKey(key) && S().step.held[static_cast<size_t>(key)] != 0; }
bool IO_KeyPressed(int key) { return ValidKey(key) && S().step.pressed[static_cast<size_t>(key)] != 0; }
bool IO_KeyReleased(int key) { return ValidKey(key) && S().step.released[static_cast<size_t>(key)] != 0; }

void IO_ClearKey(int key) {
  if (!ValidKey(key)) return;
  const auto i = static_cast<size_t>(key);
  IoState& s = S();
  s.step.held[i] = s.step.pressed[i] = s.step.released[i] = 0;
  s.window.held[i] = s.window.pressed[i] = s.window.released[i] = 0;
}

void IO_ClearKeys() {
  IoState& s = S();
  s.step.lastKey = s.step.currentKey = 0;
  s.step.lastChar = 0;
  s.window.lastKey = s.window.currentKey = s.window.keyBefore = 0;
  s.window.lastChar = 0;
  s.step.anyHeld = s.step.anyPressed = s.step.anyReleased = false;
  s.step.held.fill(0);
  s.step.pressed.fill(0);
  s.step.released.fill(0);
  s.window.held.fill(0);
  s.window.pressed.fill(0);
  s.window.released.fill(0);
}

int IO_GetLastKey() { return S().step.lastKey; }
void IO_SetLastKey(int key) {
  S().step.lastKey = key;
  S().window.lastKey = key;
  S().window.currentKey = 0;
}
int IO_GetCurrentKey() { return S().step.currentKey; }
void IO_SetCurrentKey(int key) {
  if (ValidKey(key)) S().step.currentKey = key;
}
int IO_WindowLastKey() { return S().window.lastKey; }
int IO_GetLastChar() { return S().step.lastChar; }
void IO_SetLastChar(int value) {
  const auto c = static_cast<uint16_t>(static_cast<int16_t>(static_cast<int8_t>(value & 0xFF)));
  S().step.lastChar = c;
  S().window.lastChar = c;
}

const char* IO_GetKeyboardString() {
  IoState& s = S();
  std::string& out = s.keyboardStringUtf8;
  out.clear();
  char bytes[4];
  for (uint16_t unit : s.step.text) {
    if (unit == 0) break;
    char* cursor = bytes;
    const int n = Utf8_EncodeChar(&cursor, unit);
    out.append(bytes, static_cast<size_t>(n));
  }
  return out.c_str();
}

void IO_SetKeyboardString(const char* text) {
  IoState& s = S();
  ClearText(s.step.text);
  int n = 0;
  if (text != nullptr) {
    const char* cursor = text;
    while (n < kIoTypedTextCapacity && *cursor != 0) {
      s.step.text[static_cast<size_t>(n++)] = Utf8_DecodeChar(&cursor);
    }
  }
  s.textLength = n;
  s.window.text = s.step.text;
}

int IO_GetKeyMap(int key) { return ValidKey(key) ? S().keyMap[static_cast<size_t>(key)] : key; }
void IO_SetKeyMap(int key, int value) {
  if (ValidKey(key)) S().keyMap[static_cast<size_t>(key)] = value;
}
void IO_ResetKeyMap() {
  for (int k = 0; k < kIoKeyCount; ++k) S().keyMap[static_cast<size_t>(k)] = k;
}

bool IO_AnyKeyHeldFlag() { return S().step.anyHeld; }
bool IO_AnyKeyPressedFlag() { return S().step.anyPressed; }
bool IO_AnyKeyReleasedFlag() { return S().step.anyReleased; }

// --- Mouse ---------------------------------------------------------------------------

int IO_GetMouseButton(int device) { return ValidDevice(device) ? S().step.button[static_cast<size_t>(device)] : 0; }
int IO_GetMouseLastButton(int device) {
  return ValidDevice(device) ? S().step.lastButton[static_cast<size_t>(device)] : 0;
}
void IO_SetMouseButton(int button, int device) {
  if (ValidButton(button) && ValidDevice(device)) S().step.button[static_cast<size_t>(device)] = button;
}
void IO_SetMouseLastButton(int button, int device) {
  if (ValidButton(button) && ValidDevice(device)) S().step.lastButton[static_cast<size_t>(device)] = button;
}
void IO_SetWindowMouseLastButton(int button) { S().window.lastButton = button; }
int IO_WindowMouseLastButton() { return S().window.lastButton; }

bool IO_MouseDown(int b, int d) {
  return ValidButton(b) && ValidDevice(d) && S().step.mouseHeld[MouseIndex(b, d)] != 0;
}
bool IO_MousePressed(int b, int d) {
  return ValidButton(b) && ValidDevice(d) && S().step.mousePressed[MouseIndex(b, d)] != 0;
}
bool IO_MouseReleased(int b, int d) {
  return ValidButton(b) && ValidDevice(d) && S().step.mouseReleased[MouseIndex(b, d)] != 0;
}

void IO_ClearMouseButton(int b, int d) {
  if (!ValidButton(b) || !ValidDevice(d)) return;
  StepBank& st = S().step;
  const size_t i = MouseIndex(b, d);
  st.mouseHeld[i] = st.mousePressed[i] = st.mouseReleased[i] = 0;
  if (d == 0) {
    WindowBank& w = S().window;
    const auto j = static_cast<size_t>(b - 1);
    w.mouseHeld[j] = w.mousePressed[j] = w.mouseReleased[j] = 0;
  }
}

bool IO_WheelUp(int d) { return ValidDevice(d) && S().step.wheelUp[static_cast<size_t>(d)] != 0; }
bool IO_WheelDown(int d) { return ValidDevice(d) && S().step.wheelDown[static_cast<size_t>(d)] != 0; }
int IO_MouseX(int d) { return ValidDevice(d) ? S().step.mouseX[static_cast<size_t>(d)] : 0; }
int IO_MouseY(int d) { return ValidDevice(d) ? S().step.mouseY[static_cast<size_t>(d)] : 0; }

bool IO_MouseCheck(int button, int device, MouseArray which) {
  if (!ValidDevice(device)) return false;
  const StepBank& st = S().step;
  const auto& array = which == MouseArray::Held      ? st.mouseHeld
                      : which == MouseArray::Pressed ? st.mousePressed
                                                     : st.mouseReleased;
  bool any = false;
  for (int b = 1; b <= kIoMouseButtons; ++b) any = any || array[MouseIndex(b, device)] != 0;
  if (button == 0) return !any;
  if (button == -1) return any;
  if (ValidButton(button)) return array[MouseIndex(button, device)] != 0;
  return false;
}

}  // namespace kv
