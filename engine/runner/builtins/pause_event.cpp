#include "engine/runner/builtins/pause_event.h"

#include "engine/core/console.h"

namespace kv {
namespace {

struct PauseState {
  bool pending = false;
  bool paused = false;
};
PauseState& S() {
  static PauseState state;
  return state;
}

}  // namespace

void PauseEvent_Register() { S().pending = true; }

void PauseEvent_Step() {
  PauseState& s = S();
  if (s.pending) {
    RuntimeConsole().Output("Pause event has been registered for this frame\n");
    s.paused = true;
    s.pending = false;
  } else if (s.paused) {
    RuntimeConsole().Output("Pause event has been unregistered\n");
    s.paused = false;
  }
}

bool PauseEvent_Paused() { return S().paused; }
bool PauseEvent_Pending() { return S().pending; }
void PauseEvent_Reset() { S() = PauseState{}; }

}  // namespace kv
