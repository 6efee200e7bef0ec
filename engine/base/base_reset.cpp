#include "engine/base/base_reset.h"

#include "engine/base/achievement_builtins.h"
#include "engine/base/achievement_cache.h"
#include "engine/base/atomic_write.h"
#include "engine/base/high_score.h"
#include "engine/base/input/gamepad_system.h"
#include "engine/base/input/gesture_step.h"
#include "engine/base/input/input_builtins.h"
#include "engine/base/input/io_services.h"
#include "engine/base/input/io_state.h"
#include "engine/base/input/legacy_joystick.h"
#include "engine/base/input/touch_input.h"
#include "engine/base/input/window_input.h"
#include "engine/base/os/message_box_text.h"
#include "engine/base/os/process.h"
#include "engine/base/os/runner_tuning.h"
#include "engine/base/os/temp_directory.h"
#include "engine/base/save_area.h"
#include "engine/base/save_messages.h"
#include "engine/core/core_reset.h"

namespace kv {

void Base_ResetState() {
  Gamepad_ResetState();  // closes the devices while their services are still set
  IO_ResetState();
  IO_ResetServices();
  IO_ResetJoystickSource();
  IO_ResetWindowInput();
  Touch_ResetState();
  Gesture_ResetState();
  Input_ResetDoubleClick();
  SaveArea_Reset();
  SaveArea_SetMessageHook(nullptr);
  HighScores() = HighScoreTable();  // defaults, nothing to save
  AchievementCache_Get().Clear();
  Cloud_SetNextRequestIdSource(nullptr);
  AtomicWrite_SetBeforeRenameHook(nullptr);
  ShellServices_Shutdown();
  OsServices_SetMessagePump(nullptr);
  OsServices_SetOpenCommand(nullptr);
  MessageBoxText_Reset();
  Tuning_Reset();
}

void Base_Reset() {
  Base_ResetState();
  Core_Reset();
}

}  // namespace kv
