// The external-library built-ins: external_define (any count),
// external_define0..8, external_call (any count), external_call0..8 and
// external_free. They check the script-level arguments and hand over to
// the native library table (native_library.h), which loads, looks up and
// calls.
//
//   id = external_define("lib.so", "f", dll_cdecl, ty_real, 2, ty_real, ty_string)
//   r  = external_call2(id, 1.5, "text")
//   external_free("lib.so")
#pragma once

namespace kv {

// Registers the 21 built-ins (flag 1) in their fixed order: external_define,
// external_call, external_free, then external_define0, external_call0, ...,
// external_define8, external_call8. Registers nothing when `restricted`.
void ExternalBuiltins_Register(bool restricted);

// The argument-type code that marks a string (every other code is real).
constexpr int kExternalTypeString = 1;

}  // namespace kv
