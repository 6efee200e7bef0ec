// Helpers shared by the operator handlers: typed loads for the
// object-language paths, string repetition and the object-language
// conversions.
#pragma once
#include <cstdint>

#include "engine/core/value.h"

namespace kv {

struct VMFrame;
struct RefString;

// Loads one item of `type` at `cell` into `out` (PopTypedValue): .d, .f,
// .i, .l a number; .b a bool; .v the value (its reference moves); .s a
// string; .u undefined (no item); other types leave `out` unset and take
// nothing. Returns the cells taken.
int VM_LoadTyped(VMFrame* f, RValue* cell, int type, RValue* out);
// Takes the top item (type 1) or the two top items (type 1 right, type 2
// left); returns the stack pointer past them.
RValue* VM_TakeOne(VMFrame* f, RValue* sp, int type, RValue* out);
RValue* VM_TakeTwo(VMFrame* f, RValue* sp, uint32_t word, RValue* left, RValue* right);

// The text repeated n times (n <= 0: empty); a new string, count 1.
RefString* VM_RepeatText(const char* text, int32_t n);

bool VM_JsNumber(const RValue* v, double* out);  // false when the conversion failed
bool VM_JsTruth(const RValue* v);
double VM_JsRemainder(double x, double y);
RValue* VM_JsAdd(uint32_t word, RValue* sp, VMFrame* f);

}  // namespace kv
