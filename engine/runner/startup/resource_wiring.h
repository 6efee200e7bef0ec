// The runner side of the resource built-ins: the family is entered, the
// constant table learns to resolve resource names (asset_get_index) and the
// room edits learn which backgrounds exist.
#pragma once

namespace kv {

void Runner_InstallResources();

}  // namespace kv
