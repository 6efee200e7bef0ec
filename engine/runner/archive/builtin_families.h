// The families of built-in functions. Each module that provides script
// functions has an init routine that registers them (RegisterBuiltinRows, see
// engine/core/builtin_function.h); the runner adds those routines here in
// its fixed order, and the archive pre-pass runs them when it reads the
// general header (so built-ins register only for an archive that has one).
//
//   BuiltinFamilies_Add("Math", InitMathFunctions);
//   ...
//   InitFunctionFamilies();   // from the pre-pass: "Math..", ..., "Fini\n"
#pragma once

namespace kv {

using BuiltinFamilyInit = void (*)();

// Appends a family (a family already added under the same routine is not
// added twice). The name is announced as "<name>.." on the start-up console.
void BuiltinFamilies_Add(const char* name, BuiltinFamilyInit init);
int BuiltinFamilies_Count();
// Forgets every family and the ran-once mark (tests, shutdown).
void BuiltinFamilies_Clear();

// Runs every family once, in the order added; later calls do nothing until
// BuiltinFamilies_ResetRan (the built-in table was freed).
void InitFunctionFamilies();
bool BuiltinFamilies_Ran();
void BuiltinFamilies_ResetRan();

}  // namespace kv
