#include "engine/base/input/gamepad_builtins.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/base/file_io.h"
#include "engine/base/input/gamepad_mapping.h"
#include "engine/base/input/gamepad_pad.h"
#include "engine/base/input/gamepad_services.h"
#include "engine/base/input/gamepad_system.h"
#include "engine/base/input/gamepad_values.h"
#include "engine/base/save_area.h"
#include "engine/core/builtin_result.h"

namespace kv {

namespace {

bool g_missingReported = false;

// The check of the button, axis, vibration and colour built-ins.
void CheckSupported() {
  if (Gamepad_Supported() || g_missingReported) return;
  g_missingReported = true;
  Gamepad_DebugOutput("!!!!! %s not found. Gamepad support disabled", kGamepadLayerName);
}

Gamepad* PadArg(RValue* args) { return Gamepad_Get(ArgToInt32(args, 0)); }

void ShowError(const char* text) {
  if (Gamepad_Services().showError != nullptr) Gamepad_Services().showError(text);
}

KV_BUILTIN(F_GamepadIsSupported) { Result_Flag(result, Gamepad_Supported()); }
KV_BUILTIN(F_GamepadGetDeviceCount) { Result_Real(result, Gamepad_Count()); }

KV_BUILTIN(F_GamepadIsConnected) {
  const Gamepad* pad = PadArg(args);
  Result_Flag(result, pad != nullptr && pad->connected());
}

KV_BUILTIN(F_GamepadGetDescription) {
  const Gamepad* pad = PadArg(args);
  Result_String(result, pad != nullptr ? pad->description().c_str() : "");
}

KV_BUILTIN(F_GamepadGetButtonThreshold) {
  const Gamepad* pad = PadArg(args);
  Result_Real(result, pad != nullptr ? pad->threshold : 0.0);
}

KV_BUILTIN(F_GamepadSetButtonThreshold) {
  Gamepad* pad = PadArg(args);
  if (pad == nullptr) return;
  const double v = ArgToReal(args, 1);
  if (!(v >= 0.0 && v <= 1.0)) {
    ShowError("Button threshold is outside the accepted range");
    return;
  }
  pad->threshold = static_cast<float>(v);
}

KV_BUILTIN(F_GamepadGetAxisDeadzone) {
  const Gamepad* pad = PadArg(args);
  Result_Real(result, pad != nullptr ? pad->deadZone : 0.0);
}

KV_BUILTIN(F_GamepadSetAxisDeadzone) {
  Gamepad* pad = PadArg(args);
  if (pad == nullptr) return;
  const double v = ArgToReal(args, 1);
  if (!(v >= 0.0 && v <= 1.0)) {
    ShowError("Axis dead zone is outside the accepted range");
    return;
  }
  pad->deadZone = static_cast<float>(v);
}

KV_BUILTIN(F_GamepadButtonCount) {
  const Gamepad* pad = PadArg(args);
  Result_Real(result, pad != nullptr && pad->connected() ? pad->buttonCount() : 0);
}

KV_BUILTIN(F_GamepadAxisCount) {
  const Gamepad* pad = PadArg(args);
  Result_Real(result, pad != nullptr && pad->connected() ? pad->axisCount() : 0);
}

// The button built-ins: (pad, button) with the button translated for the pad.
template <bool (*Test)(const Gamepad&, int)>
KV_BUILTIN(F_GamepadButtonTest) {
  CheckSupported();
  const int index = ArgToInt32(args, 0);
  const Gamepad* pad = Gamepad_Get(index);
  const bool on = pad != nullptr && Test(*pad, Gamepad_TranslateButton(index, ArgToInt32(args, 1)));
  Result_Flag(result, on);
}

KV_BUILTIN(F_GamepadButtonValue) {
  CheckSupported();
  const int index = ArgToInt32(args, 0);
  const Gamepad* pad = Gamepad_Get(index);
  Result_Real(result,
           pad != nullptr ? Gamepad_ButtonValue(*pad, Gamepad_TranslateButton(index, ArgToInt32(args, 1))) : 0.0);
}

KV_BUILTIN(F_GamepadAxisValue) {
  CheckSupported();
  const int index = ArgToInt32(args, 0);
  const Gamepad* pad = Gamepad_Get(index);
  Result_Real(result, pad != nullptr ? Gamepad_AxisValue(*pad, Gamepad_TranslateAxis(index, ArgToInt32(args, 1))) : 0.0);
}

float Clamp01(double v) {
  if (!(v > 0.0)) return 0.0f;
  return v >= 1.0 ? 1.0f : static_cast<float>(v);
}

KV_BUILTIN(F_GamepadSetVibration) {
  CheckSupported();
  Gamepad* pad = PadArg(args);
  if (pad == nullptr) return;
  pad->vibrationLeft = Clamp01(ArgToReal(args, 1));
  pad->vibrationRight = Clamp01(ArgToReal(args, 2));
}

KV_BUILTIN(F_GamepadSetColour) {
  CheckSupported();
  if (PadArg(args) == nullptr) return;
  const uint32_t c = ArgToUInt32(args, 1);
  const uint32_t rgb = 0x01000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
  Gamepad_DebugOutput("setting pad color to 0x%x\n", rgb);
}

KV_BUILTIN(F_GamepadAddMappingFromString) {
  const char* text = ArgToString(args, 0);
  if (!Gamepad_AddMapping(text))
    Gamepad_DebugOutput("Unable to parse mapping string - %s\n", text != nullptr ? text : "");
}

KV_BUILTIN(F_GamepadAddMappingFromFile) {
  const char* name = ArgToString(args, 0);
  std::optional<FileBytes> bytes;
  if (name != nullptr) {
    const bool inSaveArea = !GetSavePrePend().empty() && LoadSave_SaveFileExists(name);
    bytes = inSaveArea ? LoadSave_ReadSaveFile(name) : LoadSave_ReadBundleFile(name);
  }
  int parsed = 0;
  if (bytes && !bytes->empty())
    parsed = Gamepad_AddMappingText(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  Result_Real(result, parsed);
}

KV_BUILTIN(F_GamepadGetHardwareMappings) { Result_String(result, Gamepad_MappingsText().c_str()); }

}  // namespace

void RegisterGamepadBuiltins() {
  g_missingReported = false;
  static constexpr BuiltinRow kGamepadBuiltins[] = {
      {"gamepad_is_supported", F_GamepadIsSupported, 0, 0},
      {"gamepad_get_device_count", F_GamepadGetDeviceCount, 0, 0},
      {"gamepad_is_connected", F_GamepadIsConnected, 1, 0},
      {"gamepad_get_description", F_GamepadGetDescription, 1, 0},
      {"gamepad_get_button_threshold", F_GamepadGetButtonThreshold, 1, 0},
      {"gamepad_set_button_threshold", F_GamepadSetButtonThreshold, 2, 0},
      {"gamepad_get_axis_deadzone", F_GamepadGetAxisDeadzone, 1, 0},
      {"gamepad_set_axis_deadzone", F_GamepadSetAxisDeadzone, 2, 0},
      {"gamepad_button_count", F_GamepadButtonCount, 1, 0},
      {"gamepad_axis_count", F_GamepadAxisCount, 1, 0},
      {"gamepad_button_check", F_GamepadButtonTest<Gamepad_ButtonDown>, 2, 0},
      {"gamepad_button_check_pressed", F_GamepadButtonTest<Gamepad_ButtonPressed>, 2, 0},
      {"gamepad_button_check_released", F_GamepadButtonTest<Gamepad_ButtonReleased>, 2, 0},
      {"gamepad_button_value", F_GamepadButtonValue, 2, 0},
      {"gamepad_axis_value", F_GamepadAxisValue, 2, 0},
      {"gamepad_set_vibration", F_GamepadSetVibration, 3, 0},
      {"gamepad_set_colour", F_GamepadSetColour, 2, 0},
      {"gamepad_set_color", F_GamepadSetColour, 2, 0},
      {"gamepad_add_hardware_mapping_from_string", F_GamepadAddMappingFromString, 1, 0},
      {"gamepad_add_hardware_mapping_from_file", F_GamepadAddMappingFromFile, 1, 0},
      {"gamepad_get_hardware_mappings", F_GamepadGetHardwareMappings, 0, 0},
  };
  RegisterBuiltinRows(kGamepadBuiltins);
}

}  // namespace kv
