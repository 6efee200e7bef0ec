// Unicode properties of a code point, for the script runtime's white-space
// test and case helpers. Records come from utf8proc's character database;
// each distinct code point's record is built on first use and kept.
#pragma once
#include <cstdint>

namespace kv {

struct UnicodeProperty {
  int16_t category;          // 0 Cn, 1 Lu, 2 Ll, ... 23 Zs, 24 Zl, 25 Zp, 26 Cc, 27 Cf, 28 Cs, 29 Co
  int16_t combiningClass;
  int16_t bidiClass;         // 1 L ... 23 PDI; 0 unassigned
  int16_t decompositionType; // 0 none or canonical; 1..16 compatibility tags
  const int32_t* decomposition;  // full decomposition ended by -1, or null
  const int32_t* caseFold;       // full case folding ended by -1, or null when it folds to itself
  int32_t upper;             // -1 when none
  int32_t lower;
  int32_t title;
  int32_t pairFirst;         // composition pair indices; -1 (not kept here)
  int32_t pairSecond;
  uint32_t flags;            // bit 0 mirrored, 1 composition-excluded, 2 ignorable, 3 control boundary,
                             // bits 4-7 grapheme class, bits 8-9 display width
};

// The record of a code point; above 0x10FFFF (negative values taken as
// unsigned) and unassigned code points give record 0 (all zero, mappings -1).
// Main thread only.
const UnicodeProperty* UnicodeProperty_Get(int codePoint);

}  // namespace kv
