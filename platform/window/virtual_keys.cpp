#include "platform/window/virtual_keys.h"

#include <SDL.h>

#include <array>

namespace kv::window {

namespace {

struct KeyPair {
  SDL_Scancode scancode;
  int vk;
};

// Every scancode with a code of its own, keypad with Num Lock on.
constexpr KeyPair kKeys[] = {
    {SDL_SCANCODE_RETURN, 13},       {SDL_SCANCODE_ESCAPE, 27},        {SDL_SCANCODE_BACKSPACE, 8},
    {SDL_SCANCODE_TAB, 9},           {SDL_SCANCODE_SPACE, 32},         {SDL_SCANCODE_MINUS, 189},
    {SDL_SCANCODE_EQUALS, 187},      {SDL_SCANCODE_LEFTBRACKET, 219},  {SDL_SCANCODE_RIGHTBRACKET, 221},
    {SDL_SCANCODE_BACKSLASH, 220},   {SDL_SCANCODE_NONUSHASH, 222},    {SDL_SCANCODE_SEMICOLON, 186},
    {SDL_SCANCODE_APOSTROPHE, 222},  {SDL_SCANCODE_GRAVE, 192},        {SDL_SCANCODE_COMMA, 188},
    {SDL_SCANCODE_PERIOD, 190},      {SDL_SCANCODE_SLASH, 191},        {SDL_SCANCODE_NONUSBACKSLASH, 226},
    {SDL_SCANCODE_CAPSLOCK, 20},     {SDL_SCANCODE_PRINTSCREEN, 44},   {SDL_SCANCODE_SCROLLLOCK, 145},
    {SDL_SCANCODE_PAUSE, 19},        {SDL_SCANCODE_INSERT, 45},        {SDL_SCANCODE_HOME, 36},
    {SDL_SCANCODE_PAGEUP, 33},       {SDL_SCANCODE_DELETE, 46},        {SDL_SCANCODE_END, 35},
    {SDL_SCANCODE_PAGEDOWN, 34},     {SDL_SCANCODE_RIGHT, 39},         {SDL_SCANCODE_LEFT, 37},
    {SDL_SCANCODE_DOWN, 40},         {SDL_SCANCODE_UP, 38},            {SDL_SCANCODE_NUMLOCKCLEAR, 144},
    {SDL_SCANCODE_KP_DIVIDE, 111},   {SDL_SCANCODE_KP_MULTIPLY, 106},  {SDL_SCANCODE_KP_MINUS, 109},
    {SDL_SCANCODE_KP_PLUS, 107},     {SDL_SCANCODE_KP_ENTER, 13},      {SDL_SCANCODE_KP_0, 96},
    {SDL_SCANCODE_KP_1, 97},         {SDL_SCANCODE_KP_2, 98},          {SDL_SCANCODE_KP_3, 99},
    {SDL_SCANCODE_KP_4, 100},        {SDL_SCANCODE_KP_5, 101},         {SDL_SCANCODE_KP_6, 102},
    {SDL_SCANCODE_KP_7, 103},        {SDL_SCANCODE_KP_8, 104},         {SDL_SCANCODE_KP_9, 105},
    {SDL_SCANCODE_KP_PERIOD, 110},   {SDL_SCANCODE_KP_DECIMAL, 110},   {SDL_SCANCODE_KP_COMMA, 108},
    {SDL_SCANCODE_APPLICATION, 93},  {SDL_SCANCODE_MENU, 93},          {SDL_SCANCODE_LGUI, 91},
    {SDL_SCANCODE_RGUI, 92},         {SDL_SCANCODE_LCTRL, 162},        {SDL_SCANCODE_RCTRL, 163},
    {SDL_SCANCODE_LSHIFT, 160},      {SDL_SCANCODE_RSHIFT, 161},       {SDL_SCANCODE_LALT, 164},
    {SDL_SCANCODE_RALT, 165},        {SDL_SCANCODE_SELECT, 41},        {SDL_SCANCODE_EXECUTE, 43},
    {SDL_SCANCODE_HELP, 47},         {SDL_SCANCODE_SLEEP, 95},         {SDL_SCANCODE_MUTE, 173},
    {SDL_SCANCODE_VOLUMEDOWN, 174},  {SDL_SCANCODE_VOLUMEUP, 175},     {SDL_SCANCODE_AUDIONEXT, 176},
    {SDL_SCANCODE_AUDIOPREV, 177},   {SDL_SCANCODE_AUDIOSTOP, 178},    {SDL_SCANCODE_AUDIOPLAY, 179},
    {SDL_SCANCODE_MAIL, 180},        {SDL_SCANCODE_MEDIASELECT, 181},  {SDL_SCANCODE_AC_BACK, 166},
    {SDL_SCANCODE_AC_FORWARD, 167},  {SDL_SCANCODE_AC_REFRESH, 168},   {SDL_SCANCODE_AC_STOP, 169},
    {SDL_SCANCODE_AC_SEARCH, 170},   {SDL_SCANCODE_AC_BOOKMARKS, 171}, {SDL_SCANCODE_AC_HOME, 172},
};

// Keypad keys with Num Lock off: the navigation code they send instead.
constexpr KeyPair kKeypadNavigation[] = {
    {SDL_SCANCODE_KP_0, 45}, {SDL_SCANCODE_KP_1, 35}, {SDL_SCANCODE_KP_2, 40},      {SDL_SCANCODE_KP_3, 34},
    {SDL_SCANCODE_KP_4, 37}, {SDL_SCANCODE_KP_5, 12}, {SDL_SCANCODE_KP_6, 39},      {SDL_SCANCODE_KP_7, 36},
    {SDL_SCANCODE_KP_8, 38}, {SDL_SCANCODE_KP_9, 33}, {SDL_SCANCODE_KP_PERIOD, 46}, {SDL_SCANCODE_KP_DECIMAL, 46},
};

struct Tables {
  std::array<uint8_t, SDL_NUM_SCANCODES> forward{};
  std::array<uint8_t, SDL_NUM_SCANCODES> navigation{};  // Num Lock off; 0 = same as forward
  std::array<int16_t, 256> reverse{};                   // first scancode of a code, 0 when none
  Tables() {
    for (int i = 0; i < 26; ++i) forward[SDL_SCANCODE_A + i] = static_cast<uint8_t>('A' + i);
    for (int i = 0; i < 9; ++i) forward[SDL_SCANCODE_1 + i] = static_cast<uint8_t>('1' + i);
    forward[SDL_SCANCODE_0] = '0';
    for (int i = 0; i < 12; ++i) forward[SDL_SCANCODE_F1 + i] = static_cast<uint8_t>(112 + i);
    for (int i = 0; i < 12; ++i) forward[SDL_SCANCODE_F13 + i] = static_cast<uint8_t>(124 + i);
    for (const KeyPair& k : kKeys) forward[k.scancode] = static_cast<uint8_t>(k.vk);
    for (const KeyPair& k : kKeypadNavigation) navigation[k.scancode] = static_cast<uint8_t>(k.vk);
    for (int sc = SDL_NUM_SCANCODES - 1; sc > 0; --sc) {
      if (forward[sc] != 0) reverse[forward[sc]] = static_cast<int16_t>(sc);
    }
    // Keys that share a code answer with the main block's key.
    reverse[13] = SDL_SCANCODE_RETURN;
    reverse[93] = SDL_SCANCODE_APPLICATION;
    reverse[110] = SDL_SCANCODE_KP_PERIOD;
    reverse[222] = SDL_SCANCODE_APOSTROPHE;
  }
};

const Tables& GetTables() {
  static const Tables tables;
  return tables;
}

}  // namespace

int VirtualKeyFromScancode(int scancode, bool numLockOn) {
  if (scancode <= 0 || scancode >= SDL_NUM_SCANCODES) return 0;
  const Tables& t = GetTables();
  if (!numLockOn && t.navigation[scancode] != 0) return t.navigation[scancode];
  return t.forward[scancode];
}

int ScancodesFromVirtualKey(int vk, int out[2]) {
  switch (vk) {
    case VK_SHIFT:
      out[0] = SDL_SCANCODE_LSHIFT;
      out[1] = SDL_SCANCODE_RSHIFT;
      return 2;
    case VK_CONTROL:
      out[0] = SDL_SCANCODE_LCTRL;
      out[1] = SDL_SCANCODE_RCTRL;
      return 2;
    case VK_MENU:
      out[0] = SDL_SCANCODE_LALT;
      out[1] = SDL_SCANCODE_RALT;
      return 2;
    default:
      break;
  }
  if (vk < 0 || vk > 255) return 0;
  const int sc = GetTables().reverse[static_cast<size_t>(vk)];
  if (sc == 0) return 0;
  out[0] = sc;
  return 1;
}

}  // namespace kv::window
