#include "engine/base/input/virtual_buttons.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/buffer_interface.h"
#include "engine/core/constants.h"
#include "engine/core/utf8.h"
#include "engine/core/value.h"
#include "engine/base/input/io_services.h"
#include "engine/base/input/io_state.h"

namespace kv {

namespace {

constexpr int kBufferS16 = 4;  // the typed buffers' signed 16-bit type
constexpr int kSavedButtonBytes = 2 * 2 + 10 * 4;

std::unique_ptr<VirtualButton[]> g_table;
std::string g_texture;

bool InUse(const VirtualButton& b) { return (b.flags & kVirtualButtonInUse) != 0; }

// A constant's value truncated to 8 bits, 0 for a name not in the table.
int ConstantByte(const std::string& name) {
  const RValue* v = Constant_Find(name.c_str());
  if (v == nullptr) return 0;
  double d = 0;
  switch (KindOf(v)) {
    case KIND_NUMBER:
    case KIND_BOOL: d = v->real; break;
    case KIND_INT32: d = v->i32; break;
    case KIND_INT64: d = static_cast<double>(v->i64); break;
    default: return 0;
  }
  return static_cast<int>(static_cast<uint8_t>(TruncateToInt32(d)));
}

bool StartsWith(const std::string& text, const char* prefix) {
  return text.compare(0, std::strlen(prefix), prefix) == 0;
}

int ParseKey(const std::string& text) {
  if (text.empty()) return 0;
  if (StartsWith(text, "VK_")) return ConstantByte(text);
  if (StartsWith(text, "MB_")) return 0;
  const auto first = static_cast<unsigned char>(text[0]);
  if (first == ' ' || (first >= 9 && first <= 13)) return 0;
  const char* cursor = text.c_str();
  return Utf8_DecodeChar(&cursor);
}

int ParseButton(const std::string& text) { return StartsWith(text, "MB_") ? ConstantByte(text) : 0; }

void Drive(uint8_t* pressed, uint8_t* held, uint8_t* released, bool now, bool changed) {
  if (now && changed) *pressed = 1;
  if (now && !changed) *held = 1;
  if (!now && changed) *released = 1;
}

bool WriteInt(IBuffer* buffer, int type, int32_t value) {
  RValue v;
  MakeReal(&v, value);
  return buffer->Write(type, &v) == 0;
}

bool ReadInt(IBuffer* buffer, int type, int32_t* out) {
  RValue v;
  MakeUndefined(&v);
  const int status = buffer->Read(type, &v);
  double d = 0;
  switch (KindOf(&v)) {
    case KIND_NUMBER:
    case KIND_BOOL: d = v.real; break;
    case KIND_INT32: d = v.i32; break;
    case KIND_INT64: d = static_cast<double>(v.i64); break;
    default: break;
  }
  FreeValue(&v);
  *out = TruncateToInt32(d);
  return status == 0;
}

}  // namespace

VirtualButton* IO_VirtualButtonTable() { return g_table.get(); }

void IO_AllocVirtualButtonTable() {
  g_table = std::make_unique<VirtualButton[]>(kIoVirtualButtons);
  for (int i = 0; i < kIoVirtualButtons; ++i) g_table[static_cast<size_t>(i)].id = static_cast<uint16_t>(i);
  g_texture.clear();
}

void IO_FreeVirtualButtonTable() {
  g_table.reset();
  g_texture.clear();
}

const std::string& IO_VirtualButtonTexture() { return g_texture; }

VirtualButton* IO_AllocVirtualButton() {
  if (!g_table) return nullptr;
  for (int i = 0; i < kIoVirtualButtons; ++i) {
    if (g_table[static_cast<size_t>(i)].flags == 0) return &g_table[static_cast<size_t>(i)];
  }
  return nullptr;
}

void IO_FreeVirtualButton(int slot) {
  if (g_table && slot >= 0 && slot < kIoVirtualButtons) g_table[static_cast<size_t>(slot)].flags = 0;
}

void IO_FreeAllVirtualButtons() {
  if (!g_table) return;
  for (int i = 0; i < kIoVirtualButtons; ++i) g_table[static_cast<size_t>(i)].flags = 0;
}

void IO_LoadVirtualButtonsIni(InputIniSource& ini) {
  if (!g_table) return;
  const int count = ini.ReadInt("IO_VIRTUAL_BUTTONS", "NUM_BUTTONS", 0);
  g_texture = ini.ReadString("IO_VIRTUAL_BUTTONS", "TEXTURE", "");
  for (int i = 0; i < count; ++i) {
    VirtualButton* b = IO_AllocVirtualButton();
    if (b == nullptr) break;  // no free slot for this or any later section
    char section[32];
    std::snprintf(section, sizeof section, "IO_BUTTON_%d", i);
    b->x = ini.ReadInt(section, "X", 0);
    b->y = ini.ReadInt(section, "Y", 0);
    b->width = ini.ReadInt(section, "W", 0);
    b->height = ini.ReadInt(section, "H", 0);
    b->u = ini.ReadInt(section, "U", 0);
    b->v = ini.ReadInt(section, "V", 0);
    b->right = b->x + b->width;
    b->bottom = b->y + b->height;
    b->key = ParseKey(ini.ReadString(section, "KEY", ""));
    b->mouseButton = ParseButton(ini.ReadString(section, "BUTTON", ""));
    b->flags = kVirtualButtonInUse;
  }
}

void IO_UpdateVirtualButtons() {
  if (!g_table) return;
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  if (IO_Services().windowToGui != nullptr && !IO_Services().windowToGui(m)) {
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::memcpy(m, identity, sizeof m);
  }
  std::bitset<kIoVirtualButtons> touched;
  for (PointerSlot& slot : IO_StepPointerSlots()) {
    if ((slot.state & kPointerDown) == 0) continue;
    const float fx = static_cast<float>(slot.x), fy = static_cast<float>(slot.y);
    const int32_t X = TruncateToInt32(fx * m[0] + fy * m[4] + m[12]);
    const int32_t Y = TruncateToInt32(fx * m[1] + fy * m[5] + m[13]);
    for (int i = 0; i < kIoVirtualButtons; ++i) {
      const VirtualButton& b = g_table[static_cast<size_t>(i)];
      if (InUse(b) && b.x <= X && X < b.right && b.y <= Y && Y < b.bottom) touched.set(static_cast<size_t>(i));
    }
    slot.state = 0;
  }
  StepBank& st = IO_StepBank();
  const std::bitset<kIoVirtualButtons> changes = touched ^ st.virtualTouchMask;
  for (int i = 0; i < kIoVirtualButtons; ++i) {
    const VirtualButton& b = g_table[static_cast<size_t>(i)];
    if (!InUse(b)) continue;
    const bool now = touched.test(static_cast<size_t>(i));
    const bool changed = changes.test(static_cast<size_t>(i));
    if (b.key != 0) {
      if (b.key < 0 || b.key >= kIoKeyCount) continue;  // no array entry for it
      const auto k = static_cast<size_t>(b.key);
      Drive(&st.pressed[k], &st.held[k], &st.released[k], now, changed);
    } else if (b.mouseButton >= 1 && b.mouseButton <= kIoMouseButtons) {
      const auto j = static_cast<size_t>(b.mouseButton - 1);  // device 0
      Drive(&st.mousePressed[j], &st.mouseHeld[j], &st.mouseReleased[j], now, changed);
    }
  }
  st.virtualTouchMask = touched;
}

void IO_DrawVirtualButtons() {
  if (!g_table || IO_Services().drawVirtualButtons == nullptr || IO_Services().virtualButtonSpace == nullptr) return;
  bool anyVisible = false;
  for (int i = 0; i < kIoVirtualButtons && !anyVisible; ++i)
    anyVisible = (g_table[static_cast<size_t>(i)].flags & kVirtualButtonVisible) != 0;
  if (!anyVisible) return;
  std::vector<VirtualButtonVertex> vertices;
  VirtualButtonSpace space;
  IO_Services().virtualButtonSpace(&space);
  const float vw = static_cast<float>(space.guiWidth > 0 ? space.guiWidth : space.windowWidth);
  const float vh = static_cast<float>(space.guiHeight > 0 ? space.guiHeight : space.windowHeight);
  if (vw <= 0 || vh <= 0) return;
  const float sx = static_cast<float>(space.windowWidth - 2 * space.offsetX) / vw;
  const float sy = static_cast<float>(space.windowHeight - 2 * space.offsetY) / vh;
  const auto ox = static_cast<float>(space.offsetX), oy = static_cast<float>(space.offsetY);
  for (int i = 0; i < kIoVirtualButtons; ++i) {
    const VirtualButton& b = g_table[static_cast<size_t>(i)];
    if ((b.flags & kVirtualButtonVisible) == 0) continue;
    const float l = static_cast<float>(b.x) * sx + ox, r = static_cast<float>(b.right) * sx + ox;
    const float t = static_cast<float>(b.y) * sy + oy, bt = static_cast<float>(b.bottom) * sy + oy;
    const float corners[6][2] = {{l, t}, {r, t}, {r, bt}, {r, bt}, {l, bt}, {l, t}};
    for (const auto& c : corners) vertices.push_back({c[0], c[1], 0.5f, 0xFFFFFFFFu, 0, 0});
  }
  IO_Services().drawVirtualButtons(vertices.data(), static_cast<int>(vertices.size()));
}

void IO_SaveVirtualButtons(IBuffer* buffer) {
  if (buffer == nullptr) return;
  WriteInt(buffer, BUFFER_S32, kVirtualButtonsMarker);
  WriteInt(buffer, BUFFER_S32, kIoVirtualButtons);
  for (int i = 0; i < kIoVirtualButtons; ++i) {
    const VirtualButton b = g_table ? g_table[static_cast<size_t>(i)] : VirtualButton{0, static_cast<uint16_t>(i)};
    WriteInt(buffer, kBufferS16, static_cast<int16_t>(b.flags));
    WriteInt(buffer, kBufferS16, static_cast<int16_t>(b.id));
    for (int32_t v : {b.x, b.y, b.right, b.bottom, b.width, b.height, b.u, b.v, b.key, b.mouseButton})
      WriteInt(buffer, BUFFER_S32, v);
  }
}

bool IO_LoadVirtualButtons(IBuffer* buffer) {
  if (buffer == nullptr || !g_table) return false;
  int32_t marker = 0, count = 0;
  if (!ReadInt(buffer, BUFFER_S32, &marker) || marker != kVirtualButtonsMarker) return false;
  if (!ReadInt(buffer, BUFFER_S32, &count) || count < 0 || count > kIoVirtualButtons) return false;
  if (buffer->BytesLeft() < static_cast<int64_t>(count) * kSavedButtonBytes) return false;
  std::vector<VirtualButton> loaded(g_table.get(), g_table.get() + kIoVirtualButtons);
  for (int i = 0; i < count; ++i) {
    VirtualButton& b = loaded[static_cast<size_t>(i)];
    int32_t flags = 0, id = 0;
    bool ok = ReadInt(buffer, kBufferS16, &flags) && ReadInt(buffer, kBufferS16, &id);
    for (int32_t* field : {&b.x, &b.y, &b.right, &b.bottom, &b.width, &b.height, &b.u, &b.v, &b.key, &b.mouseButton})
      ok = ok && ReadInt(buffer, BUFFER_S32, field);
    if (!ok) return false;
    b.flags = static_cast<uint16_t>(flags);
    b.id = static_cast<uint16_t>(i);  // ids are the slot numbers
  }
  std::copy(loaded.begin(), loaded.end(), g_table.get());
  return true;
}

}  // namespace kv
