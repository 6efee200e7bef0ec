// The sound resource built-ins: existence, names, kinds and the sound table's
// additions and deletions. The archive's choice of audio system decides
// which table the existence and name queries read; the kind and preload
// queries read the older table in both, and the editing ones act only when
// the older system is in use.
#include <string>

#include "engine/audio/legacy/legacy_builtins.h"
#include "engine/audio/legacy/legacy_sound.h"
#include "engine/audio/sound/audio.h"
#include "engine/audio/sound/audio_system.h"
#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/core/builtin_result.h"
#include "engine/core/error_report.h"

namespace kv {

namespace {

bool NewAudio() { return AudioSystem().inUse; }

KV_BUILTIN(F_sound_exists) {
  const int i = ArgToInt32(args, 0);
  Result_Flag(result, NewAudio() ? Audio_Exists(i) : Sound_Exists(i));
}
KV_BUILTIN(F_sound_name) {
  const int i = ArgToInt32(args, 0);
  if (NewAudio()) {
    Result_String(result, Audio_GetName(i).c_str());
  } else {
    const char* name = Sound_GetName(i);
    Result_String(result, name != nullptr ? name : "<undefined>");
  }
}
KV_BUILTIN(F_sound_get_kind) {
  const CSound* s = Sound_Get(ArgToInt32(args, 0));
  Result_Real(result, s != nullptr ? s->kind : -1);
}
KV_BUILTIN(F_sound_get_preload) {
  const CSound* s = Sound_Get(ArgToInt32(args, 0));
  Result_Flag(result, s != nullptr && s->preload);
}
// Frees or reloads what the sound hardware holds for a sound; the newer
// audio system keeps its own buffers.
KV_BUILTIN(F_sound_discard) {
  if (NewAudio()) return;
  if (CSound* s = Sound_Get(ArgToInt32(args, 0))) s->Discard();
}
KV_BUILTIN(F_sound_restore) {
  if (NewAudio()) return;
  if (CSound* s = Sound_Get(ArgToInt32(args, 0))) s->Restore();
}
KV_BUILTIN(F_sound_add) {
  if (NewAudio()) return;
  Result_Real(result, Sound_Add(ArgToString(args, 0), ArgToInt32(args, 1), ArgToBool(args, 2)));
}
KV_BUILTIN(F_sound_replace) {
  if (NewAudio()) return;
  const int i = ArgToInt32(args, 0);
  const std::string file = ArgToStdString(args, 1);
  Result_Flag(result, Sound_Exists(i) && Sound_Replace(i, file.c_str(), ArgToInt32(args, 2), ArgToBool(args, 3)));
}
KV_BUILTIN(F_sound_delete) {
  if (NewAudio()) return;
  if (!Sound_Exists(ArgToInt32(args, 0))) {
    ShowError("Trying to delete non-existing sound.", false);
    Result_Real(result, 0);
    return;
  }
  Result_Flag(result, Sound_Delete(ArgToInt32(args, 0)));
}

constexpr BuiltinRow kSoundResourceBuiltins[] = {
    {"sound_name", F_sound_name, 1, 0},
    {"sound_exists", F_sound_exists, 1, 0},
    {"sound_get_name", F_sound_name, 1, 0},
    {"sound_get_kind", F_sound_get_kind, 1, 0},
    {"sound_get_preload", F_sound_get_preload, 1, 0},
    {"sound_discard", F_sound_discard, 1, 0},
    {"sound_restore", F_sound_restore, 1, 0},
    {"sound_add", F_sound_add, 3, 1},
    {"sound_replace", F_sound_replace, 4, 1},
    {"sound_delete", F_sound_delete, 1, 1},
    {"audio_delete", F_sound_delete, 1, 1},
};

}  // namespace

void LegacySound_RegisterResourceBuiltins() { RegisterBuiltinRows(kSoundResourceBuiltins); }

}  // namespace kv
