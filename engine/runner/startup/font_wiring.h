// The runner side of fonts: the font_ built-in family, the text module as
// the draw state's text setters, the "Text" timing bar of the debug
// overlay, the frame counter the glyph caches stamp with, font files read
// from the save area or the game's files, the text state reset when all
// rooms end (game end and restart), and the release of the fonts' textures
// before the graphics device goes.
#pragma once

namespace kv {

void Runner_InstallFonts();

}  // namespace kv
