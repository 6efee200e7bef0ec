// The text report: totals per section kind and id, largest time first.
#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "engine/runner/profiler/profiler_internal.h"

namespace kv {
namespace {

const char* const kPlatformNames[] = {
    "Win32", "MacOSX", "PSP", "iOS", "Android", "Symbian", "Linux", "WindowsPhone", "Tizen", "Windows8Native",
    "WiiU", "3DS", "PSVita", "BB10", "PS4", "XboxOne", "PS3", "Xbox360", "Windows UWP",
};

struct ProfileTotal {
  uint32_t key = 0;
  uint64_t calls = 0;
  uint64_t time = 0;
};

void Output(const char* text) {
  ProfilerServices& s = Profiler_Services();
  if (s.debugOutput != nullptr) s.debugOutput(text);
}

// One formatted line (at most 1,022 characters) and a line feed.
[[gnu::format(printf, 2, 3)]] void WriteLine(std::string& out, const char* format, ...) {
  char line[1023];
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  if (n > 0) out.append(line, std::min<size_t>(static_cast<size_t>(n), sizeof line - 1));
  out.push_back('\n');
}

void BuildCodeNames(ProfilerState& state) {
  if (state.codeNamesBuilt) return;
  state.codeNamesBuilt = true;
  ProfilerServices& s = Profiler_Services();
  const int count = s.codeCount != nullptr ? s.codeCount() : 0;
  state.codeNames.assign(static_cast<size_t>(std::max(count, 0)), std::string());
  for (int i = 0; i < count; ++i) {
    const char* name = s.codeName != nullptr ? s.codeName(i) : nullptr;
    if (name != nullptr) state.codeNames[static_cast<size_t>(i)] = name;
  }
}

std::string NameOf(const ProfilerState& state, uint32_t key) {
  const uint32_t kind = key >> 28;
  const uint32_t id = key & 0x0FFFFFFFu;
  if (kind == kProfileMarker && id < static_cast<uint32_t>(kProfilerMarkerCount)) {
    return std::string("[") + ProfilerMarkerNames[id] + "]";
  }
  if (kind == kProfileCode && id < state.codeNames.size() && !state.codeNames[id].empty()) return state.codeNames[id];
  if (kind == kProfileBuiltin) {
    ProfilerServices& s = Profiler_Services();
    const char* name = s.builtinName != nullptr ? s.builtinName(static_cast<int>(id)) : nullptr;
    if (name != nullptr) return name;
  }
  return "<?>";
}

// a / b, or 0 when b is 0 (a report with no counted frame).
double Ratio(double a, double b) { return b != 0 ? a / b : 0.0; }

}  // namespace

std::string Profiler_ReportText() {
  ProfilerState& state = Profiler_MutableState();
  BuildCodeNames(state);
  std::vector<ProfileTotal> totals;
  for (size_t i = 1; i < state.nodes.size(); ++i) {
    const ProfileNode& n = state.nodes[i];
    auto it = std::find_if(totals.begin(), totals.end(), [&](const ProfileTotal& t) { return t.key == n.key; });
    if (it == totals.end()) it = totals.insert(totals.end(), ProfileTotal{n.key, 0, 0});
    it->calls += n.calls;
    it->time += n.time;
  }
  std::stable_sort(totals.begin(), totals.end(),
                   [](const ProfileTotal& a, const ProfileTotal& b) { return a.time > b.time; });

  ProfilerServices& s = Profiler_Services();
  const std::string game = s.gameFile != nullptr ? s.gameFile() : std::string();
  const int os = s.osType != nullptr ? s.osType() : 0;
  const char* platform = os >= 0 && os <= 18 ? kPlatformNames[os] : "?";
  const double frames = state.frameCount;
  const double tickMs = static_cast<double>(state.totalTickTime) / 1000.0;
  const double stepMs = static_cast<double>(state.totalStepTime) / 1000.0;

  std::string out;
  WriteLine(out, "%s (%s)\n", game.c_str(), platform);
  WriteLine(out, "%-30s %d", "Frame Count:", state.frameCount);
  WriteLine(out, "%-30s %d", "Frame total ms:", static_cast<int>(tickMs));
  WriteLine(out, "%-30s %.2f", "Average frame time(ms):", static_cast<double>(static_cast<float>(Ratio(tickMs, frames))));
  WriteLine(out, "%-30s %.2f", "Average step time(ms):", static_cast<double>(static_cast<float>(Ratio(stepMs, frames))));
  WriteLine(out, "%s", "");
  WriteLine(out, "%-50s %-12s %-12s %s", "CALL", "MS/FRAME", "MS/CALL", "CALLS/FRAME");
  for (const ProfileTotal& t : totals) {
    const float perFrame = static_cast<float>(Ratio(static_cast<double>(t.time), frames) * 0.001);
    const float perCall = static_cast<float>(Ratio(static_cast<double>(t.time), static_cast<double>(t.calls)) * 0.001);
    const float callsPerFrame = static_cast<float>(Ratio(static_cast<double>(t.calls), frames));
    WriteLine(out, "%-50s %-12.3f %-12.3f %.3f", NameOf(state, t.key).c_str(), static_cast<double>(perFrame),
              static_cast<double>(perCall), static_cast<double>(callsPerFrame));
  }
  return out;
}

bool Profiler_Dump() {
  ProfilerState& state = Profiler_MutableState();
  if (!state.initialised) return false;
  std::string message = "Dumping profile data to " + state.dumpPath + "\n";
  Output(message.c_str());
  ProfilerServices& s = Profiler_Services();
  if (state.dumpPath.empty() || s.writeFile == nullptr || !s.writeFile(state.dumpPath, Profiler_ReportText())) {
    Output("...FAILED to open file\n");
    return false;
  }
  return true;
}

void Profiler_DumpAtExit() {
  const ProfilerState& state = Profiler_State();
  if (state.initialised && state.dumpToFile && !state.dumpPath.empty()) Profiler_Dump();
}

}  // namespace kv
