// The script side of the mouse mapping: the mouse through one view or
// through the view under it, and the two setters that have no effect.
#pragma once

namespace kv {

void InitViewMappingFunctions();

}  // namespace kv
