#include "engine/base/achievement_builtins.h"

#include <string>

#include "engine/core/args.h"
#include "engine/core/console.h"
#include "engine/core/error_report.h"
#include "engine/base/file_io.h"
#include "engine/base/save_area.h"
#include "engine/base/save_messages.h"

namespace kv {

namespace {

NextRequestIdPeek g_nextRequestId = nullptr;

int32_t PeekNextRequestId() { return g_nextRequestId != nullptr ? g_nextRequestId() : 0; }

// The three post built-ins: (name string, value real).
void Post(RValue& result, int argc, RValue* args, bool integerValue) {
  MakeReal(&result, 0.0);
  if (argc != 2) {
    ShowError("Illegal argument count", false);
    return;
  }
  if (KindOf(&args[0]) != KIND_STRING || KindOf(&args[1]) != KIND_NUMBER) {
    ShowError("Illegal argument type", false);
    return;
  }
  if (!Achievements_Available()) return;
  // A platform with a service would hand these to it here.
  (void)ArgToString(args, 0);
  if (integerValue) {
    (void)ArgToInt32(args, 1);
  } else {
    (void)ArgToFloat(args, 1);
  }
}

// cloud_file_save and cloud_string_save: (file name or text, description).
void CloudSave(RValue& result, int argc, RValue* args, bool isFile) {
  MakeReal(&result, 0.0);
  if (argc != 2) {
    ShowError("Illegal argument count", false);
    return;
  }
  if (KindOf(&args[0]) != KIND_STRING && KindOf(&args[1]) != KIND_STRING) {
    ShowError("Illegal argument type", false);
    return;
  }
  const char* first = ArgToString(args, 0);
  (void)ArgToString(args, 1);  // the description
  if (first == nullptr) first = "";
  if (isFile) {
    std::string path;
    if (LoadSave_SaveFileExists(first)) {
      path = LoadSave_MapSavePath(first);
    } else if (LoadSave_BundleFileExists(first)) {
      path = LoadSave_MapReadPath(first);
    } else {
      SaveArea_Message("ERROR!!! :: Failed to open file: %s\n", first);
      return;
    }
    if (!LoadSave_ReadFile(path)) {
      SaveArea_Message("ERROR!!! :: Failed to open file: %s\n", path.c_str());
      return;
    }
    // The data would go to the cloud store here; there is none.
  }
  MakeReal(&result, static_cast<double>(PeekNextRequestId()));
}

}  // namespace

bool Achievements_Available() { return false; }

void Cloud_SetNextRequestIdSource(NextRequestIdPeek peek) { g_nextRequestId = peek; }

void F_AchievementPost(RValue& result, CInstance*, CInstance*, int argc, RValue* args) {
  Post(result, argc, args, false);
}

void F_AchievementPostScore(RValue& result, CInstance*, CInstance*, int argc, RValue* args) {
  Post(result, argc, args, true);
}

void F_AchievementIncrement(RValue& result, CInstance*, CInstance*, int argc, RValue* args) {
  Post(result, argc, args, false);
}

void F_AchievementAvailable(RValue& result, CInstance*, CInstance*, int, RValue*) {
  MakeReal(&result, Achievements_Available() ? 1.0 : 0.0);
}

void F_AchievementEvent(RValue& result, CInstance*, CInstance*, int argc, RValue* args) {
  DebugConsole().Output("Calling F_Tarnwick_AchievementEvent\n");
  if (argc >= 1) (void)ArgToString(args, 0);
  MakeReal(&result, 0.0);
}

void F_CloudFileSave(RValue& result, CInstance*, CInstance*, int argc, RValue* args) {
  CloudSave(result, argc, args, true);
}

void F_CloudStringSave(RValue& result, CInstance*, CInstance*, int argc, RValue* args) {
  CloudSave(result, argc, args, false);
}

void F_CloudSynchronise(RValue& result, CInstance*, CInstance*, int, RValue*) {
  MakeReal(&result, static_cast<double>(PeekNextRequestId()));
}

void AchievementBuiltins_Register() {
  RegisterBuiltin("Tarnwick_PostAchievement", F_AchievementPost, 2, 0);
  RegisterBuiltin("Tarnwick_PostScore", F_AchievementPostScore, 2, 0);
  RegisterBuiltin("Tarnwick_AchievementsAvailable", F_AchievementAvailable, 0, 0);
  RegisterBuiltin("achievement_available", F_AchievementAvailable, 0, 0);
  RegisterBuiltin("achievement_post_score", F_AchievementPostScore, 2, 0);
  RegisterBuiltin("achievement_post", F_AchievementPost, 2, 0);
  RegisterBuiltin("achievement_increment", F_AchievementIncrement, 2, 0);
  RegisterBuiltin("achievement_event", F_AchievementEvent, 1, 0);
  RegisterBuiltin("cloud_file_save", F_CloudFileSave, 2, 1);
  RegisterBuiltin("cloud_string_save", F_CloudStringSave, 2, 1);
  RegisterBuiltin("cloud_synchronise", F_CloudSynchronise, 0, 1);
}

}  // namespace kv
