// The runner side of the resource built-ins: the family is entered and the
// constant table learns to resolve resource names (asset_get_index).
#pragma once

namespace kv {

void Runner_InstallResources();

}  // namespace kv
