#include "engine/world/event_names.h"

#include <cmath>
#include <cstdio>

#include "engine/world/object_table.h"

namespace kv {
namespace {

char g_eventName[512];
char g_keyName[64];

struct NamedCode {
  int code;
  const char* name;
};

constexpr NamedCode kKeyNames[] = {
    {0, "<no key>"},      {1, "<any key>"},     {8, "<Backspace>"}, {9, "<Tab>"},
    {13, "<Enter>"},      {16, "<Shift>"},      {17, "<Ctrl>"},     {18, "<Alt>"},
    {27, "<Escape>"},     {32, "<Space>"},      {33, "<Page Up>"},  {34, "<Page Down>"},
    {35, "<End>"},        {36, "<Home>"},       {37, "<Left>"},     {38, "<Up>"},
    {39, "<Right>"},      {40, "<Down>"},       {45, "<Insert>"},   {46, "<Delete>"},
    {106, "Keypad *"},    {107, "Keypad +"},    {109, "Keypad -"},  {110, "Keypad ."},
    {111, "Keypad /"},
};

constexpr NamedCode kMouseNames[] = {
    {0, "Left Button"},          {1, "Right Button"},          {2, "Middle Button"},
    {3, "No Button"},            {4, "Left Pressed"},          {5, "Right Pressed"},
    {6, "Middle Pressed"},       {7, "Left Released"},         {8, "Right Released"},
    {9, "Middle Released"},      {10, "Mouse Enter"},          {11, "Mouse Leave"},
    {16, "Joystick 1 Left"},     {17, "Joystick 1 Right"},     {18, "Joystick 1 Up"},
    {19, "Joystick 1 Down"},     {21, "Joystick 1 Button 1"},  {22, "Joystick 1 Button 2"},
    {23, "Joystick 1 Button 3"}, {24, "Joystick 1 Button 4"},  {25, "Joystick 1 Button 5"},
    {26, "Joystick 1 Button 6"}, {27, "Joystick 1 Button 7"},  {28, "Joystick 1 Button 8"},
    {31, "Joystick 2 Left"},     {32, "Joystick 2 Right"},     {33, "Joystick 2 Up"},
    {34, "Joystick 2 Down"},     {36, "Joystick 2 Button 1"},  {37, "Joystick 2 Button 2"},
    {38, "Joystick 2 Button 3"}, {39, "Joystick 2 Button 4"},  {40, "Joystick 2 Button 5"},
    {41, "Joystick 2 Button 6"}, {42, "Joystick 2 Button 7"},  {43, "Joystick 2 Button 8"},
    {50, "Glob Left Button"},    {51, "Glob Right Button"},    {52, "Glob Middle Button"},
    {53, "Glob Left Pressed"},   {54, "Glob Right Pressed"},   {55, "Glob Middle Pressed"},
    {56, "Glob Left Released"},  {57, "Glob Right Released"},  {58, "Glob Middle Released"},
    {60, "Mouse Wheel Up"},      {61, "Mouse Wheel Down"},
};

constexpr NamedCode kOtherNames[] = {
    {0, "Outside Room"},      {1, "Intersect Boundary"}, {2, "Game Start"},        {3, "Game End"},
    {4, "Room Start"},        {5, "Room End"},           {6, "No More Lives"},     {7, "Animation End"},
    {8, "End Of Path"},       {9, "No More Health"},     {10, "User Defined 0"},   {11, "User Defined 1"},
    {12, "User Defined 2"},   {13, "User Defined 3"},    {14, "User Defined 4"},   {15, "User Defined 5"},
    {16, "User Defined 6"},   {17, "User Defined 7"},    {18, "User Defined 8"},   {19, "User Defined 9"},
    {20, "User Defined 10"},  {21, "User Defined 11"},   {22, "User Defined 12"},  {23, "User Defined 13"},
    {24, "User Defined 14"},  {25, "User Defined 15"},   {30, "Close Button"},     {40, "Outside View 0"},
    {41, "Outside View 1"},   {42, "Outside View 2"},    {43, "Outside View 3"},   {44, "Outside View 4"},
    {45, "Outside View 5"},   {46, "Outside View 6"},    {47, "Outside View 7"},   {50, "Boundary View 0"},
    {51, "Boundary View 1"},  {52, "Boundary View 2"},   {53, "Boundary View 3"},  {54, "Boundary View 4"},
    {55, "Boundary View 5"},  {56, "Boundary View 6"},   {57, "Boundary View 7"},  {58, "Animation Update"},
};

constexpr NamedCode kAsyncNames[] = {
    {60, "Image Loaded"},    {61, "Sound Loaded"}, {62, "HTTP"},       {63, "Dialog"},
    {66, "IAP"},             {67, "Cloud"},        {68, "Networking"}, {69, "Steam"},
    {70, "Social"},          {71, "Push"},         {72, "Save-Load"},  {73, "Audio Recording"},
    {74, "Audio Playback"},  {75, "System Event"},
};

template <size_t N>
const char* Lookup(const NamedCode (&table)[N], int code) {
  for (const NamedCode& e : table)
    if (e.code == code) return e.name;
  return "<unknown>";
}

}  // namespace

const char* Event_KeyName(int code) {
  if ((code >= 48 && code <= 57) || (code >= 65 && code <= 90)) {
    std::snprintf(g_keyName, sizeof g_keyName, "%c-key", code);
    return g_keyName;
  }
  if (code >= 96 && code <= 105) {
    std::snprintf(g_keyName, sizeof g_keyName, "Keypad-%d", code - 96);
    return g_keyName;
  }
  if (code >= 112 && code <= 123) {
    std::snprintf(g_keyName, sizeof g_keyName, "F%d", code - 111);
    return g_keyName;
  }
  return Lookup(kKeyNames, code);
}

const char* Event_MouseName(int sub) { return Lookup(kMouseNames, sub); }
const char* Event_OtherName(int sub) { return Lookup(kOtherNames, sub); }
const char* Event_AsyncName(int sub) { return Lookup(kAsyncNames, sub); }

const char* Event_GetName(int kind, int sub) {
  char* out = g_eventName;
  const size_t n = sizeof g_eventName;
  switch (kind) {
    case 0: return "Create Event";
    case 1: return "Destroy Event";
    case 2: std::snprintf(out, n, "Alarm Event for alarm %d", sub); return out;
    case 3: std::snprintf(out, n, " Step Event%d", sub); return out;
    case 4: {
      const char* name = Object_GetName(sub);
      std::snprintf(out, n, " Step Event%s", name ? name : "(null)");
      return out;
    }
    case 5: std::snprintf(out, n, "%s%s%s", "Keyboard Event for ", Event_KeyName(sub), " Key"); return out;
    case 6: std::snprintf(out, n, "%s%s", "Mouse Event for ", Event_MouseName(sub)); return out;
    case 7:
      if (sub < 60)
        std::snprintf(out, n, "%s%s", "Other Event: ", Event_OtherName(sub));
      else
        std::snprintf(out, n, "Async Event: %s", Event_AsyncName(sub));
      return out;
    case 8: return "Draw Event";
    case 9: std::snprintf(out, n, "%s%s%s", "Key Press Event for ", Event_KeyName(sub), " Key"); return out;
    case 10: std::snprintf(out, n, "%s%s%s", "Key Release Event for ", Event_KeyName(sub), " Key"); return out;
    case 14: return "PreCreate Event";
    default: return "<Unknown Event>";
  }
}

uint32_t Colour_MergeChannels(uint32_t a, uint32_t b, double t) {
  uint32_t result = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const double ca = static_cast<double>((a >> shift) & 0xFF);
    const double cb = static_cast<double>((b >> shift) & 0xFF);
    const double mixed = std::nearbyint(ca * (1.0 - t) + cb * t);
    // Amounts outside 0..1 (or NaN) could leave the byte range and spill
    // into the neighbouring channel; keep each channel in its byte.
    const double clamped = !(mixed >= 0.0) ? 0.0 : (mixed > 255.0 ? 255.0 : mixed);
    result |= static_cast<uint32_t>(clamped) << shift;
  }
  return result;
}

}  // namespace kv
