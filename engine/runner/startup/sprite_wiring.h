// The runner side of sprites and backgrounds: their built-in families.
#pragma once

namespace kv {

void Runner_InstallSprites();

}  // namespace kv
