// Equality of script values: type sameness, SameValue, the strict and the
// loose equality (==) and the relational comparison (<) of the
// script-object runtime. Main thread only.
#pragma once
#include "engine/core/value.h"

namespace kv {

// False when the kinds are equal or both number-like (number, int32,
// int64, bool); true otherwise.
bool JS_KindsDiffer(uint32_t a, uint32_t b);
// SameValue as [[DefineOwnProperty]] uses it: kinds must be equal (int32
// and number differ); NaN is never the same; +0 and -0 are.
bool JS_SameValue(const RValue* a, const RValue* b);
// The comparison of Array indexOf / lastIndexOf and the interpreter.
bool JS_ValuesEqual(const RValue* a, const RValue* b);
// === : kinds must be equal; numbers by value; strings by text; objects by
// identity.
bool JS_StrictEquals(const RValue* a, const RValue* b);
bool JS_IsDataValue(const RValue* v);   // not unset and not an accessor property
bool JS_IsUnsetValue(const RValue* v);
bool JS_IsNonFinite(const double* d);   // NaN or an infinity

// == : out's payload becomes 1.0 (equal) or 0.0; its kind is not written.
// Returns 0, 1 (a TypeError was thrown) or 2 (an exception is unwinding).
int JS_EqualityCompare(RValue* out, const RValue* x, const RValue* y);
// x < y : out becomes the number 1 or 0, or undefined when NaN takes part.
int JS_RelationalCompare(RValue* out, const RValue* x, const RValue* y, bool leftFirst);

}  // namespace kv
