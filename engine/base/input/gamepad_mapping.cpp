#include "engine/base/input/gamepad_mapping.h"

#include <strings.h>

#include <cctype>
#include <cstdlib>
#include <memory>

#include "engine/base/input/gamepad_services.h"

namespace kv {

namespace {

constexpr const char* kSlotNames[kMappingSlots] = {
    "a",     "b",     "x",         "y",          "leftshoulder", "rightshoulder", "lefttrigger", "righttrigger",
    "guide", "start", "leftstick", "rightstick", "dpup",         "dpdown",        "dpleft",      "dpright",
    "leftx", "lefty", "rightx",    "righty",     "back"};

// Newest last; "the head of the list" is the back.
std::vector<std::unique_ptr<GamepadMapping>>& Mappings() {
  static std::vector<std::unique_ptr<GamepadMapping>> list;
  return list;
}

bool SameText(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

int SlotOfKey(const std::string& key) {
  for (int i = 0; i < kMappingSlots; ++i) {
    if (SameText(key, kSlotNames[i])) return i;
  }
  return -1;
}

int PlatformOf(const std::string& value) {
  if (SameText(value, "mac os x")) return kMappingPlatformMac;
  if (SameText(value, "linux")) return kMappingPlatformLinux;
  return kMappingPlatformWindows;  // "windows" and anything unrecognised
}

// A decimal number as atoi reads it, kept within -1..65535 so that nothing
// later can overflow on it (negative indexes read nothing).
int Number(const char* text) {
  const long v = std::strtol(text, nullptr, 10);
  if (v < -1) return -1;
  if (v > 65535) return 65535;
  return static_cast<int>(v);
}

// "a<axis>", "b<button>" or "h<hat>.<mask>"; false when the value is none
// of these.
bool ParseBinding(const std::string& value, MappingBinding* out) {
  switch (value[0]) {
    case 'a':
      *out = MappingBinding{MappingKind::Axis, Number(value.c_str() + 1), -1};
      return true;
    case 'b':
      *out = MappingBinding{MappingKind::Button, Number(value.c_str() + 1), -1};
      return true;
    case 'h':
      // One digit, a point, then the mask.
      if (value.size() < 4 || std::isdigit(static_cast<unsigned char>(value[1])) == 0 || value[2] != '.') return false;
      *out = MappingBinding{MappingKind::Hat, value[1] - '0', Number(value.c_str() + 3)};
      return true;
    default:
      return false;
  }
}

float Get(const std::vector<float>& v, int i) {
  return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : 0.0f;
}

float HatValue(const RawPadValues& raw, const MappingBinding& b) {
  if (b.index < 0 || static_cast<size_t>(b.index) >= raw.hats.size()) return 0.0f;
  return (raw.hats[static_cast<size_t>(b.index)] & b.hatMask) != 0 ? 1.0f : 0.0f;
}

void Mark(std::vector<bool>& used, int i) {
  if (i >= 0 && static_cast<size_t>(i) < used.size()) used[static_cast<size_t>(i)] = true;
}

}  // namespace

const char* MappingSlotName(int slot) { return slot >= 0 && slot < kMappingSlots ? kSlotNames[slot] : ""; }

bool Gamepad_AddMapping(const char* text) {
  if (text == nullptr) return false;
  const std::string s(text);
  const size_t c1 = s.find(',');
  if (c1 == std::string::npos) return false;
  const size_t c2 = s.find(',', c1 + 1);
  if (c2 == std::string::npos) return false;

  auto m = std::make_unique<GamepadMapping>();
  m->guid = s.substr(0, c1);
  m->name = s.substr(c1 + 1, c2 - c1 - 1);
  size_t pos = c2 + 1;
  while (pos <= s.size()) {
    const size_t end = s.find(',', pos);
    const std::string field = s.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    const size_t colon = field.find(':');
    if (colon == std::string::npos) break;  // a field without a colon ends the line
    const std::string key = field.substr(0, colon);
    const std::string value = field.substr(colon + 1);
    if (SameText(key, "platform")) {
      m->platform = PlatformOf(value);
    } else if (const int slot = SlotOfKey(key); slot >= 0 && !value.empty()) {
      MappingBinding binding;
      if (ParseBinding(value, &binding)) {
        m->slots[static_cast<size_t>(slot)] = binding;
      } else {
        Gamepad_DebugOutput("Unable to parse gamepad mapping value - %s", value.c_str());
      }
    }
    if (end == std::string::npos) break;
    pos = end + 1;
  }
  Mappings().push_back(std::move(m));
  return true;
}

int Gamepad_AddMappingText(const char* text, size_t length) {
  if (text == nullptr) return 0;
  int parsed = 0;
  size_t pos = 0;
  while (pos < length) {
    while (pos < length && (text[pos] == '\r' || text[pos] == '\n')) ++pos;
    size_t end = pos;
    while (end < length && text[end] != '\r' && text[end] != '\n' && text[end] != '\0') ++end;
    if (end > pos && text[pos] != '#') {
      const std::string line(text + pos, end - pos);
      if (Gamepad_AddMapping(line.c_str())) {
        ++parsed;
      } else {
        Gamepad_DebugOutput("Unable to parse mapping string - %s\n", line.c_str());
      }
    }
    if (end < length && text[end] == '\0') break;
    pos = end;
  }
  return parsed;
}

const GamepadMapping* Gamepad_FindMapping(const std::string& guid, int platform) {
  const auto& list = Mappings();
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    const GamepadMapping& m = **it;
    if (m.platform == platform && strcasecmp(m.guid.c_str(), guid.c_str()) == 0) return &m;
  }
  return nullptr;
}

std::string Gamepad_MappingsText() {
  std::string out;
  const auto& list = Mappings();
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    const GamepadMapping& m = **it;
    out += m.guid + "," + m.name + ",platform:";
    out += m.platform == kMappingPlatformMac ? "Mac OS X" : m.platform == kMappingPlatformLinux ? "linux" : "Windows";
    out += ",";
    for (int slot = 0; slot < kMappingSlots; ++slot) {
      const MappingBinding& b = m.slots[static_cast<size_t>(slot)];
      switch (b.kind) {
        case MappingKind::Axis:
          out += std::string(kSlotNames[slot]) + ":a" + std::to_string(b.index) + ",";
          break;
        case MappingKind::Button:
          out += std::string(kSlotNames[slot]) + ":b" + std::to_string(b.index) + ",";
          break;
        case MappingKind::Hat:
          out += std::string(kSlotNames[slot]) + ":h" + std::to_string(b.index) + "." + std::to_string(b.hatMask) + ",";
          break;
        case MappingKind::Unmapped:
          break;
      }
    }
    out += "\n";
  }
  return out;
}

int Gamepad_MappingCount() { return static_cast<int>(Mappings().size()); }

void Gamepad_ClearMappings() { Mappings().clear(); }

const char* Gamepad_BuiltinMappingText() {
  return "# Windows - DINPUT\n"
         "341a3608000000000000504944564944,Afterglow PS3 Controller,a:b1,b:b2,back:b8,dpdown:h0.4,dpleft:h0.8,"
         "dpright:h0.2,dpup:h0.1,guide:b12,leftshoulder:b4,leftstick:b10,lefttrigger:b6,leftx:a0,lefty:a1,"
         "rightshoulder:b5,rightstick:b11,righttrigger:b7,rightx:a2,righty:a3,start:b9,x:b0,y:b3,platform:Windows,\n"
         "6d0416c2000000000000504944564944,Generic DirectInput Controller,a:b1,b:b2,back:b8,dpdown:h0.4,"
         "dpleft:h0.8,dpright:h0.2,dpup:h0.1,leftshoulder:b4,leftstick:b10,lefttrigger:b6,leftx:a0,lefty:a1,"
         "rightshoulder:b5,rightstick:b11,righttrigger:b7,rightx:a2,righty:a3,start:b9,x:b0,y:b3,platform:Windows,\n";
}

void Gamepad_ApplyMapping(const GamepadMapping* mapping, const RawPadValues& raw, std::vector<float>* buttons,
                          std::vector<float>* axes) {
  buttons->clear();
  axes->clear();
  if (mapping == nullptr) {
    *buttons = raw.buttons;
    for (uint8_t hat : raw.hats) {
      for (uint8_t bit : {1, 2, 4, 8}) buttons->push_back((hat & bit) != 0 ? 1.0f : 0.0f);
    }
    *axes = raw.axes;
    return;
  }
  std::vector<bool> buttonUsed(raw.buttons.size(), false), axisUsed(raw.axes.size(), false);
  auto slotAsButton = [&](const MappingBinding& b) -> float {
    switch (b.kind) {
      case MappingKind::Axis:
        return (b.index >= 0 && static_cast<size_t>(b.index) < raw.axes.size())
                   ? (1.0f + raw.axes[static_cast<size_t>(b.index)]) * 0.5f
                   : 0.0f;
      case MappingKind::Button:
        Mark(buttonUsed, b.index);
        return Get(raw.buttons, b.index);
      case MappingKind::Hat:
        return HatValue(raw, b);
      case MappingKind::Unmapped:
        return 0.0f;
    }
    return 0.0f;
  };
  auto slotAsAxis = [&](const MappingBinding& b) -> float {
    switch (b.kind) {
      case MappingKind::Axis:
        Mark(axisUsed, b.index);
        return Get(raw.axes, b.index);
      case MappingKind::Button:
        return Get(raw.buttons, b.index);
      case MappingKind::Hat:
        return HatValue(raw, b);
      case MappingKind::Unmapped:
        return 0.0f;
    }
    return 0.0f;
  };
  for (int slot = kSlotA; slot <= kSlotDpadRight; ++slot)
    buttons->push_back(slotAsButton(mapping->slots[static_cast<size_t>(slot)]));
  buttons->push_back(slotAsButton(mapping->slots[kSlotBack]));
  for (int slot = kSlotLeftX; slot <= kSlotRightY; ++slot)
    axes->push_back(slotAsAxis(mapping->slots[static_cast<size_t>(slot)]));
  for (size_t i = 0; i < raw.buttons.size(); ++i) {
    if (!buttonUsed[i]) buttons->push_back(raw.buttons[i]);
  }
  for (size_t i = 0; i < raw.axes.size(); ++i) {
    if (!axisUsed[i]) axes->push_back(raw.axes[i]);
  }
}

}  // namespace kv
