// The chunk dispatcher: empties the registries, binds the compiled game's
// variable tables, then hands every chunk to its reader in file order.
#include <algorithm>

#include "engine/audio/assets/archive_sounds.h"
#include "engine/core/code.h"
#include "engine/core/console.h"
#include "engine/core/globals.h"
#include "engine/core/registration.h"
#include "engine/core/variable_names.h"
#include "engine/graphics/archive_records.h"
#include "engine/resources/background_registry.h"
#include "engine/resources/font_registry.h"
#include "engine/resources/room_draw/camera.h"
#include "engine/resources/sprite_registry.h"
#include "engine/runner/archive/archive_container.h"
#include "engine/runner/archive/archive_loader.h"
#include "engine/runner/archive/chunk_readers.h"
#include "engine/runner/archive/code_chunks.h"
#include "engine/runner/archive/extension_packages.h"
#include "engine/runner/archive/game_options.h"
#include "engine/runner/startup/script_object_wiring.h"
#include "engine/runner/archive/loader_state.h"
#include "engine/world/layers/layer_globals.h"
#include "engine/world/object_table.h"
#include "engine/world/path_registry.h"
#include "engine/world/room_record.h"
#include "engine/world/script_registry.h"
#include "engine/world/timeline_registry.h"

namespace kv {

const GameRegistrationRecord*& LoaderRegistration();

namespace {

void EmptyRegistries() {
  LoaderState& L = Loader();
  Code_FreeTable();
  ArchiveSounds_Clear();
  Sprite_FreeAll();
  Background_FreeAll();
  Path_Clear();
  Script_FreeAll();
  Font_FreeAll();
  TimeLine_FreeAll();
  Object_ClearAll();
  Room_FreeAll();
  Layer_ResetGlobals();
  ArchiveGraphics_Clear();
  Extension_FreeAll();
  Languages() = LanguageTables();
  Options_Reset(L.header.LayerEra(), !Options().showErrorForm);
  if (L.header.LayerEra()) Camera_ArchiveLoaded();
  L.tpagOffset = L.tpagLength = 0;
  L.globCount = L.globOffset = 0;
  L.spriteMarker = false;
  L.headerRead = false;
}

// Reads one chunk; false for an unknown tag.
bool ReadChunk(const ArchiveBytes& a, const ArchiveChunk& c) {
  LoaderState& L = Loader();
  const uint32_t d = c.dataOffset, n = c.length;
  const GeneralHeader& h = L.header;
  if (c.Is("GEN8")) {
    Chunk_GEN8(a, d, n);
  } else if (c.Is("GEN7") || c.Is("GENL")) {
    L.formatGeneration = 700;
    Chunk_GEN8(a, d, n);
  } else if (c.Is("OPTN")) {
    Chunk_OPTN(a, d, n, h.version, h.LayerEra());
  } else if (c.Is("LANG")) {
    Chunk_LANG(a, d, n);
  } else if (c.Is("EXTN")) {
    Chunk_EXTN(a, d, n);
  } else if (c.Is("SOND")) {
    Chunk_SOND(a, d, n, Options().newAudio);
  } else if (c.Is("AGRP")) {
    if (Options().newAudio) Chunk_AGRP(a, d, n);
  } else if (c.Is("SPRT")) {
    Chunk_SPRT(a, d, n, h.LayerEra());
  } else if (c.Is("BGND")) {
    Chunk_BGND(a, d, n, h.LayerEra());
  } else if (c.Is("PATH")) {
    Chunk_PATH(a, d, n);
  } else if (c.Is("SCPT")) {
    Chunk_SCPT(a, d, n, Loader_CodeAvailable());
  } else if (c.Is("GLOB")) {
    Chunk_GLOB(a, d, n);
  } else if (c.Is("SHDR")) {
    Chunk_SHDR(a, d, n);
  } else if (c.Is("FONT")) {
    Chunk_FONT(a, d, n);
  } else if (c.Is("TMLN")) {
    Chunk_TMLN(a, d, n);
  } else if (c.Is("OBJT")) {
    Chunk_OBJT(a, d, n, h.version);
  } else if (c.Is("ROOM")) {
    Chunk_ROOM(a, d, n, h.version, Loader_CodeAvailable());
  } else if (c.Is("TPAG")) {
    L.tpagOffset = d;
    L.tpagLength = n;
    Chunk_TPAG(a, d, n);
  } else if (c.Is("TXTR")) {
    Chunk_TXTR(a, d, n, h.LayerEra());
  } else if (c.Is("AUDO")) {
    Chunk_AUDO(a, d, n);
  } else if (c.Is("CODE")) {
    if (L.codeOffset != d) Chunk_CODE(a, d, n, L.version15Plus);  // not read by a pre-pass
  } else if (c.Is("FUNC")) {
    Chunk_FUNC(a, Loader_WritableBytes(a), d, n, L.version15Plus);
  } else if (c.Is("EMBI")) {
    Chunk_EMBI(a, d, n);
  } else if (c.Is("STRG") || c.Is("VARI") || c.Is("DAFL") || c.Is("HELP") || c.Is("RASP") || c.Is("PSPS") ||
             c.Is("STAT")) {
    // read by the pre-pass, or not needed
  } else {
    RuntimeConsole().Output("unknown Chunk %s:%d\n", c.tag, static_cast<int32_t>(c.tagWord));
    return false;
  }
  return true;
}

}  // namespace

bool Chunk_Dispatch(const ArchiveBytes& a) {
  LoaderState& L = Loader();
  StartupConsole().Output("initialise everything!\n");
  EmptyRegistries();
  Script_InstallFunctionSource();
  Extension_InstallFunctionSource();

  const GameRegistrationRecord* record = LoaderRegistration();
  if (record != nullptr) {
    Registration_BindVariableNames(*record);
    Registration_BindCompiledFunctions(*record);
    if (Variable_GlobalObject() == nullptr) {
      // Sized for the record's variables and for those a bytecode archive's
      // variable chunk named already.
      Variable_CreateGlobalObject(std::max({record->globalVariableCount, record->instanceVariableCount,
                                            Variable_GlobalNameCount()}));
    }
  }

  if (a.empty()) {
    L.lastError = "no archive data";
    return false;
  }
  const std::string formError = Archive_CheckForm(a);
  if (!formError.empty()) {
    L.lastError = "Corrupt archive: " + formError;
    RuntimeConsole().Output("%s\n", L.lastError.c_str());
    return false;
  }
  bool ok = true;
  try {
    ArchiveBudgetScope budget(Archive_BudgetFor(a.size()));
    for (const ArchiveChunk& c : Archive_ListChunks(a)) {
      StartupConsole().Output("Process Chunk: %s   %d\n", c.tag, static_cast<int>(c.length));
      if (c.length == 0) continue;
      ArchiveChunkScope scope(c.tag);
      if (!ReadChunk(a, c)) {
        ok = false;
        L.lastError = std::string("unknown Chunk ") + c.tag;
      }
    }
  } catch (const ArchiveError& e) {
    L.lastError = e.what();
    RuntimeConsole().Output("%s\n", L.lastError.c_str());
    return false;
  }
  if (record != nullptr) Registration_BindFinalIds(*record);
  if (ok) Runner_FinishScriptObjects();
  return ok;
}

bool LoadGameData() {
  StartupConsole().Output("LoadGameData()\n");
  return Chunk_Dispatch(Loader().archive);
}

}  // namespace kv
