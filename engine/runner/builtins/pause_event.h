// The pause event: losing the window's focus makes os_is_paused true for
// exactly one step. Main thread only.
//
//   focus lost -> PauseEvent_Register (pending)
//   next step  -> PauseEvent_Step: paused, "Pause event has been registered ..."
//   step after -> PauseEvent_Step: not paused, "Pause event has been unregistered"
#pragma once

namespace kv {

void PauseEvent_Register();
void PauseEvent_Step();
bool PauseEvent_Paused();
bool PauseEvent_Pending();
void PauseEvent_Reset();

}  // namespace kv
