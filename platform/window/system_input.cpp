#include "platform/window/system_input.h"

#include <SDL.h>

#include "platform/window/virtual_keys.h"

namespace kv::window {

namespace {
bool VideoUp() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }
}  // namespace

bool DirectKeyDown(int vk) {
  if (!VideoUp()) return false;
  if (vk == VK_LBUTTON || vk == VK_RBUTTON || vk == VK_MBUTTON) {
    const Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
    const Uint32 mask = vk == VK_LBUTTON ? SDL_BUTTON_LMASK : vk == VK_RBUTTON ? SDL_BUTTON_RMASK : SDL_BUTTON_MMASK;
    return (buttons & mask) != 0;
  }
  int scancodes[2];
  const int n = ScancodesFromVirtualKey(vk, scancodes);
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  for (int i = 0; i < n; ++i) {
    if (scancodes[i] < count && state[scancodes[i]] != 0) return true;
  }
  return false;
}

bool NumLockOn() {
  if (!VideoUp()) return false;
  return (SDL_GetModState() & KMOD_NUM) != 0 && !DirectKeyDown(VK_NUMLOCK);
}

void CursorScreenPosition(int* x, int* y) {
  *x = *y = 0;
  if (VideoUp()) SDL_GetGlobalMouseState(x, y);
}

}  // namespace kv::window
