// The pre-pass: reads the general header (window settings, modes and the
// built-in families), STRG, CODE and VARI before the window exists.
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/runner/archive/archive_container.h"
#include "engine/runner/archive/archive_loader.h"
#include "engine/runner/archive/builtin_families.h"
#include "engine/runner/archive/code_chunks.h"
#include "engine/runner/archive/game_header.h"
#include "engine/runner/archive/loader_state.h"
#include "engine/world/event_record.h"
#include "engine/world/world_state.h"

namespace kv {

namespace {

void PrePassHeader(const ArchiveBytes& a, const ArchiveChunk& c) {
  LoaderState& L = Loader();
  StartupConsole().Output("Get Header Information\n");
  GeneralHeader h;
  ReadGeneralHeader(a, c.dataOffset, c.length, h);
  if ((h.flags & 0x1000) != 0 || StartedByGameChange()) L.settings.storeLayer = true;
  if (h.version >= 8 && L.settings.inAWindow) h.flags &= ~1u;
  L.version15Plus = h.version >= 15;
  L.formatGeneration = c.Is("GEN8") ? 800 : 700;
  WorldModes& modes = World_Modes();
  modes.layerEra = h.LayerEra();
  modes.scriptObjects = h.version >= 8 && h.ScriptObjectMode();
  L.header = std::move(h);
  StartupConsole().Output("InitQVSFunctions\n");
  InitFunctionFamilies();
  L.builtinsRegistered = true;
}

}  // namespace

bool Code_Load() {
  LoaderState& L = Loader();
  const ArchiveBytes& a = L.archive;
  SetCodeEntryNameProvider(Loader_CodeEntryName);
  const std::string formError = Archive_CheckForm(a);
  if (!formError.empty()) {
    L.lastError = "Corrupt archive: " + formError;
    RuntimeConsole().Output("%s\n", L.lastError.c_str());
    return false;
  }
  try {
    ArchiveBudgetScope budget(Archive_BudgetFor(a.size()));
    for (const ArchiveChunk& c : Archive_ListChunks(a)) {
      if (c.length == 0) continue;
      ArchiveChunkScope scope(c.tag);
      if (c.Is("GEN7") || c.Is("GEN8") || c.Is("GENL")) {
        PrePassHeader(a, c);
      } else if (c.Is("CODE")) {
        StartupConsole().Output("Code_Load()\n");
        L.bytecodePresent = true;
        L.codeOffset = c.dataOffset;
        Chunk_CODE(a, c.dataOffset, c.length, L.version15Plus);
      } else if (c.Is("STRG")) {
        StartupConsole().Output("ID_STRG\n");
        const ArchiveBytes chunk(a.base(), static_cast<size_t>(c.dataOffset) + c.length);
        L.strgCount = chunk.ListCount(c.dataOffset, "string list");
        L.strgOffset = c.dataOffset;
      } else if (c.Is("VARI")) {
        StartupConsole().Output("VARI_Load()\n");
        Chunk_VARI(a, Loader_WritableBytes(a), c.dataOffset, c.length, L.version15Plus);
        L.variOffset = c.dataOffset;
        L.variCount = c.length / 4;
      }
    }
  } catch (const ArchiveError& e) {
    L.lastError = e.what();
    RuntimeConsole().Output("%s\n", L.lastError.c_str());
    return false;
  }
  return true;
}

}  // namespace kv
