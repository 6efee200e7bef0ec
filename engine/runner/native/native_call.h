// The machine-level call of a native function: up to four arguments each
// passed as a double or a text pointer in any combination, five to sixteen
// all as doubles; the result a double or a text pointer. One call site per
// combination is generated from templates.
#pragma once

namespace kv {

struct NativeCallResult {
  double real = 0.0;
  const char* text = nullptr;
};

// `stringMask` bit i set: argument i is texts[i], else reals[i]. False (no
// call) for more than 16 arguments, or texts with more than four.
bool NativeCall_Invoke(void* entry, int argc, unsigned stringMask, const double* reals, const char* const* texts,
                       bool resultIsString, NativeCallResult* out);

}  // namespace kv
