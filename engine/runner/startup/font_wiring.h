// The runner side of fonts: the font_ built-in family and the text module
// as the draw state's text setters.
#pragma once

namespace kv {

void Runner_InstallFonts();

}  // namespace kv
