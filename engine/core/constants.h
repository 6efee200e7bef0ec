// The table of named constants (c_red, vk_escape, ev_step, buffer_u8, ...).
// Filled at start-up by the runner's own constants, then by the runner
// built-ins, extensions and the game's option chunk; names are not unique
// and every lookup finds the newest entry. Main thread only.
#pragma once
#include <cstdint>

#include "engine/core/value.h"

namespace kv {

// Which of the conditional built-in constants are registered.
struct BuiltinConstantOptions {
  // The archive's general header declares major version 2 or more: adds the
  // texture-filter and mipmap constants, ev_cleanup/ev_gesture/ev_pre_create
  // and the two gesture event families; below 2, os_psp is added instead.
  bool majorVersion2 = false;
  // External library calls are enabled: adds dll_cdecl and dll_stdcall.
  bool dllCalls = true;
};

// Number of rows of the built-in constant list (every condition counted).
constexpr int kBuiltinConstantRows = 515;

// Registers the runner's built-in constants (all reals), in their fixed order.
// Returns the number registered.
int Constant_RegisterBuiltins(const BuiltinConstantOptions& options = {});

// Appends a constant holding a copy of `value` (strings and arrays gain a
// reference).
void Constant_Add(const char* name, const RValue* value);
void Constant_AddReal(const char* name, double value);

// True for a non-empty ASCII identifier: a letter or '_', then letters,
// digits or '_'.
bool Constant_IsValidName(const char* text);

// Trims the text (bytes up to 32 at both ends) and, when it is a valid name,
// appends it with the real value 0 and returns true; otherwise shows
// "Constant name %s  is not valid." in a message box and returns false.
bool Constant_Define(const char* text);

// Defines the game's option-chunk constants in order; false at the first
// invalid name (the loader then fails with "Failed to define the constants.").
bool Code_Constant_Prepare(const char* const* names, int count);

// The value of the newest constant whose name equals `name` ignoring ASCII
// case, or null.
const RValue* Constant_Find(const char* name);

// asset_get_index's lookup: *out starts as the real -1; a resource of that
// exact name (asked through the resource resolver) gives its index as a
// real; otherwise the newest constant of that exact, case-sensitive name
// gives a copy of its value. False (and -1) when neither knows the name.
// `out` must hold a valid value; it is released before being written.
bool Constant_Resolve(const char* name, RValue* out);

// Frees every name and value and empties the table (game end, tests).
void Constant_FreeAll();
// Constant_FreeAll, no resource resolver and the standard-error message
// sink (engine reset).
void Constant_ResetState();

int Constant_Count();
const char* Constant_NameAt(int index);  // registration order; null out of range
const RValue* Constant_ValueAt(int index);

// The resource registries answer Constant_Resolve through this resolver:
// sprites, old-system sounds, objects, audio assets, backgrounds, paths,
// fonts, timelines, scripts, rooms and shaders, in that order, each by exact
// name. It returns the index or -1. Null (the default) knows no resources.
using ConstantResourceResolver = int (*)(const char* name);
void Constant_SetResourceResolver(ConstantResourceResolver resolver);

// Where Constant_Define's message goes (the runner points it at its message
// box). By default the text is written to stderr.
using ConstantMessageSink = void (*)(const char* text);
void Constant_SetMessageSink(ConstantMessageSink sink);

}  // namespace kv
