// The runner's own tuning options: what the command line sets and what the
// "Windows" section of options.ini may change where the command line did
// not decide.
#pragma once
#include <functional>
#include <optional>
#include <string>

namespace kv {

enum class VertexBufferMethod { Single = 0, Multiple = 1, None = 2 };

struct RunnerTuning {
  bool texturesOnDemand = false;
  VertexBufferMethod vertexBufferMethod = VertexBufferMethod::Single;
  bool alternateSync = false;  // "-manualvsync": the pacing wait is skipped
  int sleepMargin = 10;        // milliseconds, >= 0
  // Set by the command line: the file may no longer change that option.
  bool vertexBufferLocked = false;   // "-multivb" / "-novb"
  bool alternateSyncLocked = false;  // "-manualvsync"
  bool sleepMarginLocked = false;    // "-sleepmargin"
};
RunnerTuning& Tuning();
void Tuning_Reset();

// Reads "CreateTexturesOnDemand", "VertexBufferMethod", "AlternateSyncMethod"
// and "SleepMargin" through `lookup` (the value text of a key of the
// section, or nothing) as decimal integers (atoi).
using IniLookup = std::function<std::optional<std::string>(const char* key)>;
void Options_ApplyWindowsSection(const IniLookup& lookup, RunnerTuning& tuning);

}  // namespace kv
