// Game control, resource replacement, code running and the question
// actions that yield 1 or 0.
#include <cmath>
#include <string>

#include "engine/audio/legacy/legacy_sound.h"
#include "engine/core/builtin_result.h"
#include "engine/core/error_report.h"
#include "engine/core/random.h"
#include "engine/core/value_compare.h"
#include "engine/resources/background_record.h"
#include "engine/resources/background_registry.h"
#include "engine/resources/sprite_record.h"
#include "engine/resources/sprite_registry.h"
#include "engine/runner/actions/action_builtins.h"
#include "engine/runner/actions/action_routines.h"
#include "engine/runner/actions/action_support.h"
#include "engine/base/file_system.h"
#include "engine/base/input/io_state.h"
#include "engine/base/os/message_box_text.h"
#include "engine/base/os/process.h"
#include "engine/base/save_area.h"
#include "engine/runner/commands/game_save.h"
#include "engine/runner/commands/game_values.h"
#include "engine/runner/commands/screen_save.h"
#include "engine/runner/startup/global_variables.h"
#include "engine/services/async/dialog_queue.h"
#include "engine/world/collision_queries.h"
#include "engine/world/event_builtins.h"
#include "engine/world/game_builtins.h"
#include "engine/world/instance.h"
#include "engine/world/instance_builtins.h"
#include "engine/world/script_registry.h"
#include "platform/window/window_services.h"

namespace kv {

bool& Action_VideoFullScreen() {
  static bool fullScreen = false;
  return fullScreen;
}

// --- messages and game control ----------------------------------------------

KV_BUILTIN(F_ActionMessage) {
  const std::string text = ActionText(args, 0);
  ShowMessageBoxText(text.c_str());
  IO_Clear();
}

KV_BUILTIN(F_ActionShowInfo) { IO_Clear(); }

KV_BUILTIN(F_ActionShowVideo) {
  Action_VideoFullScreen() = ArgToBool(args, 1);
  IO_Clear();
}

KV_BUILTIN(F_ActionEndGame) { Game_End(); }
KV_BUILTIN(F_ActionRestartGame) { Game_Restart(); }

KV_BUILTIN(F_ActionSaveGame) {
  const std::string file = ArgToStdString(args, 0);
  GameSave_Save(file.c_str());
}

KV_BUILTIN(F_ActionLoadGame) {
  const std::string file = ArgToStdString(args, 0);
  GameSave_Load(file.c_str());
}

// --- replacing resources ---------------------------------------------------------

namespace {

constexpr const char* kMissingResource = "Trying to replace non-existing resource.";
constexpr const char* kMissingFile = "File does not exist.";

// The resource test then the file test; false (after the message) when
// either fails.
bool CanReplace(bool exists, const std::string& file) {
  if (!exists) {
    ShowError(kMissingResource, false);
    return false;
  }
  if (!FileExistsOnDisk(file)) {
    ShowError(kMissingFile, false);
    return false;
  }
  return true;
}

void RunReplace(const char* builtin, CInstance* self, CInstance* other, RValue* values, int count) {
  RValue ignored;
  MakeUndefined(&ignored);
  CallBuiltinNamed(builtin, self, other, ignored, count, values);
  FreeValue(&ignored);
  for (int i = 0; i < count; ++i) FreeValue(&values[i]);
}

}  // namespace

KV_BUILTIN(F_ActionReplaceSprite) {
  const int32_t sprite = ArgToInt32(args, 0);
  const std::string file = ArgToStdString(args, 1);
  const int32_t images = ArgToInt32(args, 2);
  if (!CanReplace(Sprite_Exists(sprite), file)) return;
  const CSprite* s = Sprite_Get(sprite);
  RValue values[7];
  MakeReal(&values[0], sprite);
  MakeString(&values[1], file.c_str());
  MakeReal(&values[2], images);
  MakeReal(&values[3], s->transparent ? 1 : 0);
  MakeReal(&values[4], s->smooth ? 1 : 0);
  MakeReal(&values[5], s->xOrigin);
  MakeReal(&values[6], s->yOrigin);
  RunReplace("sprite_replace", self, other, values, 7);
}

KV_BUILTIN(F_ActionReplaceSound) {
  const int32_t sound = ArgToInt32(args, 0);
  const std::string file = ArgToStdString(args, 1);
  if (!CanReplace(Sound_Exists(sound), file)) return;
  const CSound* s = Sound_Get(sound);
  Sound_Replace(sound, file.c_str(), s->kind, s->preload);
}

KV_BUILTIN(F_ActionReplaceBackground) {
  const int32_t background = ArgToInt32(args, 0);
  const std::string file = ArgToStdString(args, 1);
  if (!CanReplace(Background_Exists(background), file)) return;
  const CBackground* b = Background_Get(background);
  RValue values[5];
  MakeReal(&values[0], background);
  MakeString(&values[1], file.c_str());
  MakeReal(&values[2], b->transparent ? 1 : 0);
  MakeReal(&values[3], b->smooth ? 1 : 0);
  MakeReal(&values[4], b->preload ? 1 : 0);
  RunReplace("background_replace", self, other, values, 5);
}

KV_BUILTIN(F_ActionWebpage) {
  const RValue& v = args[0];
  const bool isText = KindOf(&v) == KIND_STRING && v.str && v.str->text;
  if (!isText || !ShellOpen(v.str->text, "", SaveArea_WorkingDirectory().c_str()))
    ShowError("Failed to open the webpage.", false);
}

KV_BUILTIN(F_ActionSetCursor) {
  const int32_t sprite = ArgToInt32(args, 0);
  const double show = ArgToReal(args, 1);
  Game_Values().cursorSprite = sprite;
  window::Window_SetCursor(show > 0 ? 0 : -1);
}

KV_BUILTIN(F_ActionFullscreen) {
  const int32_t code = ArgToInt32(args, 0);
  if (code == 1)
    window::Window_SetFullscreen(false);
  else if (code == 2)
    window::Window_SetFullscreen(true);
  else
    window::Window_SetFullscreen(!window::Window_GetFullscreen());
}

KV_BUILTIN(F_ActionSnapshot) {
  const std::string file = ArgToStdString(args, 0);
  Screen_Save(file.c_str());
}

KV_BUILTIN(F_ActionSetCaption) {
  GameValues& g = Game_Values();
  g.captionsChanged = true;
  g.showScore = ArgToBool(args, 0);
  g.scoreCaption = ArgToStdString(args, 1);
  g.showLives = ArgToBool(args, 2);
  g.livesCaption = ArgToStdString(args, 3);
  g.showHealth = ArgToBool(args, 4);
  g.healthCaption = ArgToStdString(args, 5);
}

// --- running code ---------------------------------------------------------------------

KV_BUILTIN(F_ActionExecuteScript) {
  const int32_t script = ArgToInt32(args, 0);
  if (!Script_Exists(script)) return;
  // The action always passes its five argument slots.
  Script_CallWithArgumentCopies(script, self, other, 5, args + 1, result);
}

KV_BUILTIN(F_ActionInherited) { Event_Inherited(self, other); }

KV_BUILTIN(F_ActionSetRelative) { Action_RelativeFlag() = ArgToBool(args, 0); }

// --- questions ---------------------------------------------------------------------------

KV_BUILTIN(F_ActionIfEmpty) {
  float x = ArgToFloat(args, 0), y = ArgToFloat(args, 1);
  const bool all = ArgToReal(args, 2) != 0;
  if (!self) return;
  RelativePosition(self, &x, &y);
  Result_Flag(result, all ? Collision_PlaceEmpty(self, x, y) : Collision_PlaceFree(self, x, y));
}

KV_BUILTIN(F_ActionIfCollision) {
  float x = ArgToFloat(args, 0), y = ArgToFloat(args, 1);
  const bool all = ArgToReal(args, 2) != 0;
  if (!self) return;
  RelativePosition(self, &x, &y);
  Result_Flag(result, !(all ? Collision_PlaceEmpty(self, x, y) : Collision_PlaceFree(self, x, y)));
}

KV_BUILTIN(F_ActionIfObject) {
  const int32_t object = ArgToInt32(args, 0);
  float x = ArgToFloat(args, 1), y = ArgToFloat(args, 2);
  if (!self) return;
  RelativePosition(self, &x, &y);
  Result_Flag(result, Collision_PlaceMeeting(self, object, x, y));
}

KV_BUILTIN(F_ActionIfNumber) {
  const int32_t object = ArgToInt32(args, 0);
  const double number = ArgToReal(args, 1);
  const int32_t operation = ArgToInt32(args, 2);
  Result_Flag(result, CompareByOperation(CountInstances(object), number, operation));
}

KV_BUILTIN(F_ActionIf) {
  AssignValue(&result, &args[0]);
}

KV_BUILTIN(F_ActionIfQuestion) {
  const std::string text = ActionText(args, 0);
  const bool yes = Dialog_Question("", text.c_str());
  IO_Clear();
  Result_Flag(result, yes);
}

KV_BUILTIN(F_ActionIfDice) {
  const double sides = ArgToReal(args, 0);
  if (!(sides > 1)) {
    Result_Flag(result, true);
    return;
  }
  const double scaled = std::nearbyint(sides * 1000.0);
  const int n = scaled >= 2147483647.0 ? 2147483647 : static_cast<int>(scaled);
  Result_Flag(result, RandomInt(n) <= 1000);
}

KV_BUILTIN(F_ActionIfMouse) {
  const int32_t button = ArgToInt32(args, 0);
  if (button >= 1 && button <= 3) {
    Result_Flag(result, IO_MouseDown(button, 0) || IO_MousePressed(button, 0));
    return;
  }
  bool held = false;
  for (int b = 1; b <= 3; ++b) held = held || IO_MouseDown(b, 0);
  Result_Flag(result, !held);
}

KV_BUILTIN(F_ActionIfAligned) {
  const double hsnap = ArgToReal(args, 0), vsnap = ArgToReal(args, 1);
  if (!self) return;
  bool aligned = true;
  if (hsnap > 0) aligned = aligned && std::fabs(self->x - hsnap * std::nearbyint(self->x / hsnap)) < 0.001;
  if (vsnap > 0) aligned = aligned && std::fabs(self->y - vsnap * std::nearbyint(self->y / vsnap)) < 0.001;
  Result_Flag(result, aligned);
}

KV_BUILTIN(F_ActionIfVariable) {
  const int32_t operation = ArgToInt32(args, 2);
  const int32_t c = CompareValues(&args[0], &args[1], MathEpsilon());
  bool yes;
  switch (operation) {
    case 1: yes = c < 0; break;
    case 2: yes = c > 0; break;
    case 3: yes = c <= 0; break;
    case 4: yes = c >= 0; break;
    default: yes = c == 0; break;
  }
  Result_Flag(result, yes);
}

}  // namespace kv
