// The font_ built-ins: queries, sprite fonts, deletion and the settings
// for fonts made from font files.
#pragma once

namespace kv {

void InitFontFunctions();

// Settings read by font files added later.
bool Font_AddAntialias();
int Font_DynamicTextureSize();

}  // namespace kv
