// The gamepad built-ins. A pad index outside the list gives 0, false or the
// empty text and changes nothing. The button, axis, vibration and colour
// built-ins first check that the device layer started; when it did not,
// they say so once per run on the debug output and carry on (the pads are
// then all disconnected).
#pragma once

namespace kv {

void RegisterGamepadBuiltins();

// The name the once-per-run message gives the missing device layer.
constexpr const char* kGamepadLayerName = "SDL game controller";

}  // namespace kv
