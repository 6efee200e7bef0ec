// Gathers the usage report's input from the loaded archive and the machine,
// and composes the report once after the first drawn step (never sent).
#include <cstring>

#include "engine/audio/buffer_sounds/buffer_sounds.h"
#include "engine/audio/sound/audio_system.h"
#include "engine/base/input/gamepad_pad.h"
#include "engine/runner/archive/loader_state.h"
#include "engine/base/os/locale_info.h"
#include "engine/base/os/system_info.h"
#include "engine/runner/startup/runner_process.h"
#include "engine/runner/startup/usage_report.h"

namespace kv {

UsageReportGate UsageReport_GateFromArchive() {
  UsageReportGate gate;
  const GeneralHeader& h = Loader_Header();
  const ArchiveBytes& a = Loader_Archive();
  if (h.identityOffset == 0 || !h.LayerEra() || h.version < 14) return gate;
  if (!a.Has(h.identityOffset + 44, 4)) return gate;
  gate.extensionBlock = true;
  gate.usageSwitch = a.U32(h.identityOffset + 44, "usage switch");
  return gate;
}

UsageReportInput UsageReport_GatherInput(int windowWidth, int windowHeight,
                                         const std::vector<DisplayAdapterInfo>& adapters) {
  UsageReportInput in;
  const GeneralHeader& h = Loader_Header();
  const ArchiveBytes& a = Loader_Archive();
  in.machineId = GetMachineGuid();
  if (a.Has(h.dataOffset + 0x4C, 16)) std::memcpy(in.usageBytes.data(), a.base() + h.dataOffset + 0x4C, 16);
  if (h.identityOffset != 0 && a.Has(h.identityOffset + 48, 16)) {
    std::memcpy(in.gameIdentity.data(), a.base() + h.identityOffset + 48, 16);
  }
  in.gameName = h.gameName;
  in.version[0] = h.major;
  in.version[1] = h.minor;
  in.version[2] = h.release;
  in.version[3] = h.build;
  in.osType = static_cast<int>(Platform_OSType());
  in.osVersion = Platform_OSVersion();
  in.language = Platform_LanguageCode();
  in.region = Platform_RegionCode();
  in.hardware = GetMachineDescription(adapters);
  in.windowWidth = windowWidth;
  in.windowHeight = windowHeight;
  in.dpiX = Platform_DpiX();
  in.dpiY = Platform_DpiY();
  // The sound system's capture devices and output device; a switched-off
  // audio engine has neither.
  if (!AudioSystem().disabled) {
    in.captureDevices = Audio_EnumerateRecorders();
    in.audioDevice = Audio_GetDeviceName();
  }
  for (int i = 0; i < Gamepad_Count(); ++i) {
    const Gamepad* pad = Gamepad_Get(i);
    UsageGamepad g;
    if (pad != nullptr) g = {pad->connected(), pad->buttonCount(), pad->axisCount()};
    in.gamepads.push_back(g);
  }
  return in;
}

}  // namespace kv
