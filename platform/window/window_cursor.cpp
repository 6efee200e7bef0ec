// Cursor constants and the system cursor table.
#include <SDL.h>

#include "platform/window/window_services.h"
#include "platform/window/window_services_state.h"
#include "platform/window/window_state.h"

namespace kv::window {

namespace {

// Slots of the table, by -value for the constants 0 .. -22.
constexpr int kSlotOf[23] = {
    0,   // 0 default
    1,   // -1 none
    0,   // -2 arrow
    2,   // -3 cross
    3,   // -4 I-beam
    1,   // -5 none
    4,   // -6 size NE-SW
    5,   // -7 size N-S
    6,   // -8 size NW-SE
    7,   // -9 size W-E
    8,   // -10 up arrow
    9,   // -11 wait
    10,  // -12 drag (hand)
    11, 11, 11, 11, 11, 11,  // -13 .. -18 no
    12,  // -19 application starting
    13,  // -20 help
    10,  // -21 hand
    14,  // -22 size all
};

constexpr int kHiddenSlot = 1;

}  // namespace

int Window_CursorSlot(int value) {
  if (value > 0 || value < -22) return -1;
  return kSlotOf[-value];
}

void Window_SetCursor(int value) {
  detail::ServicesState& s = detail::Services();
  s.cursor = value;
  const int slot = Window_CursorSlot(value);
  if (slot < 0) return;
  detail::WindowState& w = detail::State();
  if (!w.cursorShown) return;
  s.shownCursorSlot = slot;
  if (w.window == nullptr) return;
  if (slot == kHiddenSlot) {
    SDL_ShowCursor(SDL_DISABLE);
    return;
  }
  // A slot SDL could not make shows the arrow.
  SDL_Cursor* cursor = w.cursors[static_cast<size_t>(slot)];
  if (cursor == nullptr) cursor = w.cursors[0];
  if (cursor != nullptr) SDL_SetCursor(cursor);
  SDL_ShowCursor(SDL_ENABLE);
}

int Window_GetCursor() { return detail::Services().cursor; }
int Window_ShownCursorSlot() { return detail::Services().shownCursorSlot; }

}  // namespace kv::window
