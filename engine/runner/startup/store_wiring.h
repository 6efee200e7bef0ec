// The runner side of the store layer and the platform-service stubs: the
// steam_* family (started with the archive's store application id), the push
// and tablet stub families, the per-frame store pump and the store shutdown;
// and the script runtime's number conversion for built-in arguments.
#pragma once

namespace kv {

// Install last: the store shutdown chains in front of the profile dump.
void Runner_InstallStore();

}  // namespace kv
