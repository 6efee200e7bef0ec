#include "engine/base/os/runner_tuning.h"

#include <cstdlib>

namespace kv {

RunnerTuning& Tuning() {
  static RunnerTuning tuning;
  return tuning;
}

void Tuning_Reset() { Tuning() = RunnerTuning{}; }

void Options_ApplyWindowsSection(const IniLookup& lookup, RunnerTuning& tuning) {
  if (auto value = lookup("CreateTexturesOnDemand")) {
    if (std::atoi(value->c_str()) != 0) tuning.texturesOnDemand = true;
  }
  if (!tuning.vertexBufferLocked) {
    if (auto value = lookup("VertexBufferMethod")) {
      int method = std::atoi(value->c_str());
      if (method >= 0 && method <= 2) tuning.vertexBufferMethod = static_cast<VertexBufferMethod>(method);
    }
  }
  if (!tuning.alternateSyncLocked) {
    if (auto value = lookup("AlternateSyncMethod")) {
      if (std::atoi(value->c_str()) != 0) tuning.alternateSync = true;
    }
  }
  if (!tuning.sleepMarginLocked) {
    if (auto value = lookup("SleepMargin")) {
      int margin = std::atoi(value->c_str());
      tuning.sleepMargin = margin < 0 ? 0 : margin;
    }
  }
}

}  // namespace kv
