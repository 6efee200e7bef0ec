// The runner side of fonts.
#include "engine/runner/startup/font_wiring.h"

#include "engine/resources/fonts/font_builtins.h"
#include "engine/resources/fonts/font_file.h"
#include "engine/resources/fonts/text_draw.h"
#include "engine/runner/archive/builtin_families.h"
#include "engine/runner/startup/startup_services.h"

namespace kv {
namespace {
// The end of the run frees the fonts' own textures before the device goes.
void (*g_freeGraphics)() = nullptr;
void FreeGraphics() {
  Font_FreeOwnTextures();
  if (g_freeGraphics != nullptr) g_freeGraphics();
}
}  // namespace

void Runner_InstallFonts() {
  BuiltinFamilies_Add("Font", InitFontFunctions);
  GR_Text_InstallHooks();
  StartupServices& s = Startup_Services();
  if (s.freeGraphics != FreeGraphics) {
    g_freeGraphics = s.freeGraphics;
    s.freeGraphics = FreeGraphics;
  }
}

}  // namespace kv
