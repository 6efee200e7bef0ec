// Regular expressions of the script-object runtime over PCRE (8-bit, no
// UTF-8 mode: "." and classes match bytes; every position is a byte offset
// into the UTF-8 text). A RegExp object holds its compiled pattern as the
// owned internal property "[[Matcher]]" and the properties "source",
// "global", "ignoreCase", "multiline" (attributes 0) and "lastIndex"
// (writable). Matching runs under PCRE's match and recursion limits: a
// pattern that exceeds them on a subject throws RangeError
// "Regular expression too complex for this subject" instead of running on.
// Main thread only.
#pragma once
#include "engine/core/builtin_function.h"
#include "engine/core/value.h"

namespace kv {

class TWObjectBase;

constexpr unsigned long kRegExpMatchLimit = 1000000;   // backtracking steps per search
constexpr unsigned long kRegExpRecursionLimit = 2000;   // nested backtracking frames (stack depth)

KV_BUILTIN(RegExp_Construct);
KV_BUILTIN(RegExp_Call);
KV_BUILTIN(RegExp_exec);
KV_BUILTIN(RegExp_test);
KV_BUILTIN(RegExp_toString);

bool JS_IsRegExp(const RValue* value);

// One search from a start offset. Returns the number of pairs (0 when the
// vector was too small, still a match), -1 for no match, or -2 after a
// thrown error (limit exceeded) with the exception unwinding.
int RegExp_Search(TWObjectBase* regexp, const char* subject, int length, int start, int* vector, int vectorSize);
// RegExp_Search that keeps "lastIndex": the match's end, or -1 (lastIndex
// 0); *pairCount receives the pair count on a match. -2 after a throw.
int RegExp_ExecAt(TWObjectBase* regexp, const char* subject, int length, int* vector, int vectorSize, int* pairCount,
                  int start);
// The number of groups in the pattern.
int RegExp_CaptureCount(TWObjectBase* regexp);

// The RegExp set-up (start-up step 11); also adds String.prototype's
// pattern methods.
void RegExp_InitPrototype();

}  // namespace kv
