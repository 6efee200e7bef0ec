// The pattern methods of String.prototype: replace, search, match and
// split, with a RegExp or a string pattern. Positions are byte offsets of
// the UTF-8 text. Main thread only.
#pragma once
#include "engine/core/builtin_function.h"

namespace kv {

class TWObjectBase;

KV_BUILTIN(String_replace);
KV_BUILTIN(String_search);
KV_BUILTIN(String_match);
KV_BUILTIN(String_split);

// A global RegExp replace records at most this many matches.
constexpr int kReplaceMaxMatches = 100;

// Adds match, replace, search and split to String.prototype.
void String_InstallPatternMethods();

}  // namespace kv
