// Kind tests that several game routines need beyond truthy and the
// comparisons: whether a value is of a number kind at all (a real, an
// integer or a boolean: the kinds CompareValues compares as numbers), and
// the optional-flag rule of scripts whose trailing flags count only when
// they were passed as a number equal to 1.
#pragma once
#include "game/core/api/calls.h"
#include "game/core/api/val.h"

namespace kv::game {

inline bool is_number_kind(const Val& value) {
  const uint32_t kind = value.kind();
  return kind == KIND_NUMBER || kind == KIND_INT32 || kind == KIND_INT64 || kind == KIND_BOOL;
}

// A number-kind value equal to `target` within the comparison epsilon.
inline bool number_equals(const Val& value, double target) { return is_number_kind(value) && value == target; }

// Argument `index` was passed and is a number equal to 1.
inline bool flag_argument(const Args& args, int index) {
  return args.count() > index && number_equals(args[index], 1);
}

}  // namespace kv::game
