// The skeleton built-in family (skeleton_* and draw_skeleton*).
#pragma once

namespace kv {

void InitSkeletonFunctions();

}  // namespace kv
