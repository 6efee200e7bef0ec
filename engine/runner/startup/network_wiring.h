// The runner side of the scripts' network layer: the network_* family, the
// per-frame network pass, the network event on the instances and the
// closing of every socket at the game's end.
#pragma once

namespace kv {

void Runner_InstallNetwork();

}  // namespace kv
