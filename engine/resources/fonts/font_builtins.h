// The font_ built-ins: queries, sprite fonts, deletion and the settings
// for fonts made from font files.
#pragma once

namespace kv {

void InitFontFunctions();

// Settings read by font files added later.
bool Font_AddAntialias();
int Font_DynamicTextureSize();
// font_set_dynamic_texture_size and the font_texture_page_size variable.
void Font_SetDynamicTextureSize(int size);
// Both settings back to their defaults (engine reset).
void Font_ResetSettings();

// Global built-in variables of this module (font_texture_page_size):
// installs their accessors where the variable is registered and still a
// placeholder; returns the number installed (one family of
// GlobalVariables_Install).
int FontVariables_Install();

}  // namespace kv
