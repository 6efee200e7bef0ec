// The profiler: a tree of timed sections, frame by frame. Engine routines
// open and close sections around their work (engine markers); the runner
// marks every pass of the frame loop (a tick) and the game step inside it.
// The statistics go to a text report (the "-profiledump" switch) and to a
// connected debugger's frame-data reply (Profiler_WriteDebugData).
//
// One profiler for the process; it exists only after Profiler_Init. Every
// entry finds an uninitialised profiler disabled. Main thread only, no lock.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kv {

// Section kinds (the top four bits of a node key).
constexpr uint32_t kProfileBuiltin = 0;  // id = built-in function index
constexpr uint32_t kProfileCode = 1;     // id = code index
constexpr uint32_t kProfileMarker = 6;   // id = index into ProfilerMarkerNames

constexpr int kProfilerMarkerCount = 27;
extern const char* const ProfilerMarkerNames[kProfilerMarkerCount];
// The marker id of a name, or -1.
int Profiler_MarkerIndex(const char* name);

enum ProfilerMarkerId : uint32_t {
  kMarkerHandleCollision = 0,
  kMarkerHandleStep = 4,
  kMarkerHandleInstanceMovement = 5,
  kMarkerUpdateActiveLists = 7,
  kMarkerHandleAlarm = 8,
  kMarkerHandleMouse = 9,
  kMarkerHandleOther = 10,
  kMarkerParticles = 11,
  kMarkerDrawRoom = 12,
  kMarkerSoundTick = 17,
  kMarkerRoomSpeedSync = 20,
  kMarkerDoAStep = 21,
  kMarkerStartFrame = 25,
  kMarkerEndFrame = 26,
};

struct ProfileNode {
  uint32_t key = 0;          // (kind << 28) | (id & 0x0FFFFFFF)
  uint64_t calls = 0;        // closed sections
  uint64_t time = 0;         // total microseconds
  int32_t firstChild = -1;
  int32_t nextSibling = -1;
  uint32_t frameTime = 0;    // microseconds since the last per-frame record
};

struct ProfileSection {
  uint32_t kind = 0, id = 0, node = 0;
  uint64_t start = 0;        // overhead-corrected microseconds
};

// What the profiler needs from the rest of the runner. Unset entries give
// neutral answers (clock 0, no names, no output, writes fail).
struct ProfilerServices {
  int64_t (*microseconds)() = nullptr;
  void (*debugOutput)(const char* text) = nullptr;
  const char* (*builtinName)(int index) = nullptr;  // null: no such built-in
  int (*codeCount)() = nullptr;
  const char* (*codeName)(int index) = nullptr;     // null or "": no name
  std::string (*gameFile)() = nullptr;
  int (*osType)() = nullptr;
  std::string (*mapSavePath)(const char* name) = nullptr;  // "" when refused
  bool (*writeFile)(const std::string& path, const std::string& text) = nullptr;
};
ProfilerServices& Profiler_Services();

struct ProfilerState {
  bool initialised = false, enabled = false, paused = false, inTick = false;
  bool collectForDebugger = false, dumpToFile = false;
  uint64_t overhead = 0;  // microseconds inside Profiler_Push this tick
  std::vector<ProfileSection> stack;
  std::vector<ProfileNode> nodes;
  uint32_t current = 0;
  int32_t frameCount = 0;
  uint64_t previousTickStart = 0, totalTickTime = 0, totalTickPeriod = 0;
  uint64_t stepStart = 0, totalStepTime = 0, lastStepTime = 0;
  std::string dumpPath;
  int32_t dumpInterval = 0;
  uint64_t lastDumpTime = 0;
  bool codeNamesBuilt = false;
  std::vector<std::string> codeNames;
  std::vector<uint32_t> records;  // per-frame records for the debugger
};
// The profiler's state (read by tests and the debugger).
const ProfilerState& Profiler_State();

// Sets the profiler up: a dump path (null or "" for none) and the seconds
// between periodic dumps (0: only at exit). `archiveMajor` is the game
// archive's major version; per-frame records are kept for the debugger only
// without a path and below version 2. A path without a folder part goes into
// the game's save folder.
void Profiler_Init(const char* path, int intervalSeconds, uint32_t archiveMajor);
void Profiler_Shutdown();

// True while sections are recorded in this tick.
bool Profiler_IsActive();
// Microseconds the previous tick spent inside Profiler_Push; the frame
// pacing takes it off its measured frame time while active.
uint64_t Profiler_PreviousTickOverhead();

void Profiler_Push(uint32_t kind, uint32_t id);
void Profiler_Pop();          // an unpaired pop (empty stack) does nothing
void Profiler_PopIfActive();  // the scope-exit partner of a guarded push

void Profiler_TickBegin();
void Profiler_TickEnd();
void Profiler_FrameStart();
void Profiler_FrameEnd();

void Profiler_SetEnabled(bool enabled);
void Profiler_SetPaused(bool paused);
void Profiler_ResetStats();

// Appends the profile block of the debugger's frame-data reply
// (little-endian) and, when it carried statistics, resets them.
void Profiler_WriteDebugData(std::vector<uint8_t>& out);

// The report text as Profiler_Dump writes it (builds the code-name table on
// first use).
std::string Profiler_ReportText();
// Writes the report to the dump path (statistics are kept). False when the
// file could not be written.
bool Profiler_Dump();
// The final report at runner shutdown (initialised, dumping, with a path).
void Profiler_DumpAtExit();

// A section around a scope, opened only while active.
struct ProfilerScope {
  ProfilerScope(uint32_t kind, uint32_t id) {
    if (Profiler_IsActive()) Profiler_Push(kind, id);
  }
  ~ProfilerScope() { Profiler_PopIfActive(); }
  ProfilerScope(const ProfilerScope&) = delete;
  ProfilerScope& operator=(const ProfilerScope&) = delete;
};

}  // namespace kv
