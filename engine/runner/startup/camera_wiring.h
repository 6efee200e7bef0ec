// The runner side of cameras and views: their built-in family.
#pragma once

namespace kv {

void Runner_InstallCameras();

}  // namespace kv
