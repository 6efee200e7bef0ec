// The replacement text builder of a RegExp replace: the subject with each
// recorded match replaced by a template's expansion ($$, $&, $`, $', $n and
// $nn) or by what a replacement function returns. Positions are byte
// offsets into the UTF-8 subject. Main thread only.
#pragma once
#include <string>
#include <vector>

#include "engine/core/value.h"

namespace kv {

// One piece of a match: the whole match (piece 0) or a group, with its byte
// range and text (empty for a group that took no part).
struct MatchPiece {
  int start;
  int end;
  std::string text;
};
// One match: the whole match and the groups up to the highest one that took
// part. No pieces: a search that found nothing (skipped).
struct MatchRecord {
  std::vector<MatchPiece> pieces;
};

// Appends to `out` the subject from `start` with every record's piece 0
// replaced. A callable replacement is called per match (global object as
// self) with the piece texts, the match's start and the subject, and its
// result written in the engine's text form; any other replacement value's
// text form is the template.
void JS_BuildReplacement(TextBuilder* out, bool isCallable, const RValue* replacement, const RValue* subject, int start,
                         const std::vector<MatchRecord>& records);

// Appends n bytes to a text builder.
void BuilderAppendBytes(TextBuilder* b, const char* bytes, int n);

}  // namespace kv
