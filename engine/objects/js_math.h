// The Math object of the script-object runtime: eight constants and
// eighteen functions (length 0, attributes 0). Main thread only.
#pragma once

namespace kv {

// True when the sign bit of the double is clear (+0, positive, +Infinity).
bool JS_SignBitClear(double d);
// The Math set-up (start-up step 6).
void JS_SetUpMath();

}  // namespace kv
