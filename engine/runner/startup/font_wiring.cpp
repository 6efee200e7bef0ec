// The runner side of fonts.
#include "engine/runner/startup/font_wiring.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/resources/fonts/font_builtins.h"
#include "engine/resources/fonts/font_file.h"
#include "engine/resources/fonts/text_draw.h"
#include "engine/runner/archive/builtin_families.h"
#include "engine/base/file_io.h"
#include "engine/runner/loop/loop_services.h"
#include "engine/runner/loop/main_loop.h"
#include "engine/runner/overlay/debug_overlay.h"
#include "engine/runner/startup/startup_services.h"

namespace kv {
namespace {
// The end of the run frees the fonts' own textures and the default font
// before the device goes.
void (*g_freeGraphics)() = nullptr;
void FreeGraphics() {
  Font_FreeOwnTextures();
  GR_Text_Shutdown();
  if (g_freeGraphics != nullptr) g_freeGraphics();
}

// Ending all rooms (game end and restart) also resets the text state: font,
// alignments and the draw colour and alpha.
void (*g_loopEndAllRooms)() = nullptr;
void (*g_startupEndAllRooms)() = nullptr;
void LoopEndAllRooms() {
  if (g_loopEndAllRooms != nullptr) g_loopEndAllRooms();
  GR_Text_ResetState();
}
void StartupEndAllRooms() {
  if (g_startupEndAllRooms != nullptr) g_startupEndAllRooms();
  GR_Text_ResetState();
}

int64_t FrameNumber() { return Loop().frameCount; }

// A font file from the save area when it is there, else from the game's files.
bool ReadFontFile(const char* name, std::vector<uint8_t>* out) {
  std::optional<FileBytes> bytes;
  if (LoadSave_SaveFileExists(name)) bytes = LoadSave_ReadSaveFile(name);
  else if (LoadSave_BundleFileExists(name)) bytes = LoadSave_ReadBundleFile(name);
  if (!bytes) return false;
  *out = std::move(*bytes);
  return true;
}
}  // namespace

void Runner_InstallFonts() {
  BuiltinFamilies_Add("Font", InitFontFunctions);
  GR_Text_InstallHooks();
  TextTimingHooks timing;
  timing.begin = DebugOverlay_BeginTiming;
  timing.end = DebugOverlay_EndTiming;
  GR_Text_SetTimingHooks(timing);
  Font_SetFrameCounter(FrameNumber);
  Font_SetFileReader(ReadFontFile);
  StartupServices& s = Startup_Services();
  if (s.freeGraphics != FreeGraphics) {
    g_freeGraphics = s.freeGraphics;
    s.freeGraphics = FreeGraphics;
  }
  if (s.endAllRooms != StartupEndAllRooms) {
    g_startupEndAllRooms = s.endAllRooms;
    s.endAllRooms = StartupEndAllRooms;
  }
  LoopServices& l = Loop_Services();
  if (l.endAllRooms != LoopEndAllRooms) {
    g_loopEndAllRooms = l.endAllRooms;
    l.endAllRooms = LoopEndAllRooms;
  }
}

}  // namespace kv
