#include "engine/base/achievement_builtins.h"

#include <string>

#include "engine/core/args.h"
#include "engine/core/builtin_result.h"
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
  Result_Real(result, 0.0);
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
  Result_Real(result, 0.0);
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
  Result_Real(result, static_cast<double>(PeekNextRequestId()));
}

KV_BUILTIN(F_AchievementPost) {
  Post(result, argc, args, false);
}

KV_BUILTIN(F_AchievementPostScore) {
  Post(result, argc, args, true);
}

KV_BUILTIN(F_AchievementIncrement) {
  Post(result, argc, args, false);
}

KV_BUILTIN(F_AchievementAvailable) {
  Result_Flag(result, Achievements_Available());
}

KV_BUILTIN(F_AchievementEvent) {
  DebugConsole().Output("Calling F_Tarnwick_AchievementEvent\n");
  if (argc >= 1) (void)ArgToString(args, 0);
  Result_Real(result, 0.0);
}

KV_BUILTIN(F_CloudFileSave) {
  CloudSave(result, argc, args, true);
}

KV_BUILTIN(F_CloudStringSave) {
  CloudSave(result, argc, args, false);
}

KV_BUILTIN(F_CloudSynchronise) {
  Result_Real(result, static_cast<double>(PeekNextRequestId()));
}

constexpr BuiltinRow kAchievementRows[] = {
    {"Tarnwick_PostAchievement", F_AchievementPost, 2, 0},
    {"Tarnwick_PostScore", F_AchievementPostScore, 2, 0},
    {"Tarnwick_AchievementsAvailable", F_AchievementAvailable, 0, 0},
    {"achievement_available", F_AchievementAvailable, 0, 0},
    {"achievement_post_score", F_AchievementPostScore, 2, 0},
    {"achievement_post", F_AchievementPost, 2, 0},
    {"achievement_increment", F_AchievementIncrement, 2, 0},
    {"achievement_event", F_AchievementEvent, 1, 0},
};
constexpr BuiltinRow kCloudRows[] = {
    {"cloud_file_save", F_CloudFileSave, 2, 1},
    {"cloud_string_save", F_CloudStringSave, 2, 1},
    {"cloud_synchronise", F_CloudSynchronise, 0, 1},
};

}  // namespace

bool Achievements_Available() { return false; }

void Cloud_SetNextRequestIdSource(NextRequestIdPeek peek) { g_nextRequestId = peek; }

std::span<const BuiltinRow> AchievementBuiltins_Rows() { return kAchievementRows; }
std::span<const BuiltinRow> CloudBuiltins_Rows() { return kCloudRows; }

void AchievementBuiltins_Register() {
  RegisterBuiltinRows(kAchievementRows);
  RegisterBuiltinRows(kCloudRows);
}

}  // namespace kv
