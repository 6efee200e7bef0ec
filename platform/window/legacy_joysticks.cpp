#include "platform/window/legacy_joysticks.h"

#include <SDL.h>

namespace kv::window {

namespace {

struct Joysticks {
  bool started = false;
  bool failed = false;
  SDL_Joystick* open[2] = {nullptr, nullptr};
};

Joysticks& J() {
  static Joysticks j;
  return j;
}

SDL_Joystick* Get(int index) {
  if (index < 0 || index > 1) return nullptr;
  Joysticks& j = J();
  if (!j.started && !j.failed) {
    if (SDL_WasInit(SDL_INIT_JOYSTICK) == 0) {
      if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
        j.failed = true;
        return nullptr;
      }
      j.started = true;
    }
  }
  if (SDL_WasInit(SDL_INIT_JOYSTICK) == 0) return nullptr;
  SDL_JoystickUpdate();
  SDL_Joystick*& slot = j.open[index];
  if (slot != nullptr && SDL_JoystickGetAttached(slot) == SDL_FALSE) {
    SDL_JoystickClose(slot);
    slot = nullptr;
  }
  if (slot == nullptr && index < SDL_NumJoysticks()) slot = SDL_JoystickOpen(index);
  return slot;
}

uint32_t Axis(SDL_Joystick* js, int axis) {
  if (axis >= SDL_JoystickNumAxes(js)) return 32768;
  return static_cast<uint32_t>(SDL_JoystickGetAxis(js, axis) + 32768);
}

uint32_t Pov(Uint8 hat) {
  switch (hat) {
    case SDL_HAT_UP: return 0;
    case SDL_HAT_RIGHTUP: return 4500;
    case SDL_HAT_RIGHT: return 9000;
    case SDL_HAT_RIGHTDOWN: return 13500;
    case SDL_HAT_DOWN: return 18000;
    case SDL_HAT_LEFTDOWN: return 22500;
    case SDL_HAT_LEFT: return 27000;
    case SDL_HAT_LEFTUP: return 31500;
    default: return 65535;
  }
}

}  // namespace

bool LegacyJoystick_GetCaps(int index, LegacyJoystickCaps* out) {
  SDL_Joystick* js = Get(index);
  if (js == nullptr) return false;
  const char* name = SDL_JoystickName(js);
  out->name = name != nullptr ? name : "";
  out->axes = SDL_JoystickNumAxes(js);
  out->buttons = SDL_JoystickNumButtons(js);
  out->hasPov = SDL_JoystickNumHats(js) > 0;
  return true;
}

bool LegacyJoystick_GetPosition(int index, LegacyJoystickPosition* out) {
  SDL_Joystick* js = Get(index);
  if (js == nullptr) return false;
  out->x = Axis(js, 0);
  out->y = Axis(js, 1);
  out->z = Axis(js, 2);
  out->r = Axis(js, 3);
  out->u = Axis(js, 4);
  out->v = Axis(js, 5);
  out->buttons = 0;
  const int buttons = SDL_JoystickNumButtons(js);
  for (int b = 0; b < buttons && b < 32; ++b) {
    if (SDL_JoystickGetButton(js, b) != 0) out->buttons |= 1u << b;
  }
  out->pov = SDL_JoystickNumHats(js) > 0 ? Pov(SDL_JoystickGetHat(js, 0)) : 65535;
  return true;
}

void LegacyJoystick_Shutdown() {
  Joysticks& j = J();
  for (SDL_Joystick*& js : j.open) {
    if (js != nullptr) SDL_JoystickClose(js);
    js = nullptr;
  }
  if (j.started) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  j.started = false;
  j.failed = false;
}

}  // namespace kv::window
