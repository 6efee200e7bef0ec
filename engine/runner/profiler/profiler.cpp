// The section tree, the tick and step marks and the debugger block.
#include "engine/runner/profiler/profiler_internal.h"

#include <cstring>

namespace kv {

const char* const ProfilerMarkerNames[kProfilerMarkerCount] = {
    "HandleCollision", "Collision_Instance", "Compute_BoundingBox", "PreciseCollision",
    "HandleStep", "HandleInstanceMovement", "PhysicsWorldUpdate", "UpdateActiveLists",
    "HandleAlarm", "HandleMouse", "HandleOther", "ParticleSystem_UpdateAll",
    "DrawRoom", "DrawTheRoom", "GraphicsFlush", "SpriteDraw",
    "SpriteDrawSimple", "SoundTick", "ProcessMessages", "Mainloop_Process",
    "RoomSpeedSync", "DoAStep", "RoundTrip", "ProfileCode",
    "TickDebugger", "Start_Frame", "End_Frame",
};

namespace {

constexpr size_t kStackStep = 10;
constexpr size_t kFirstNodeCapacity = 128;
constexpr size_t kFirstRecordCapacity = 32768;

ProfilerState g_state;
bool g_active = false;
uint64_t g_previousTickOverhead = 0;

uint64_t Now() {
  ProfilerServices& s = Profiler_Services();
  int64_t t = s.microseconds != nullptr ? s.microseconds() : 0;
  return t < 0 ? 0 : static_cast<uint64_t>(t);
}

uint32_t KeyOf(uint32_t kind, uint32_t id) { return (kind << 28) | (id & 0x0FFFFFFFu); }

void AppendNode(uint32_t key) {
  std::vector<ProfileNode>& nodes = g_state.nodes;
  if (nodes.size() == nodes.capacity()) nodes.reserve(nodes.empty() ? kFirstNodeCapacity : nodes.capacity() * 2);
  ProfileNode node;
  node.key = key;
  nodes.push_back(node);
}

void StartTree() {
  g_state.stack.clear();
  g_state.nodes.clear();
  AppendNode(0);
  g_state.current = 0;
}

// The child of the current node with this key, appended when missing.
uint32_t FindOrAddChild(uint32_t key) {
  std::vector<ProfileNode>& nodes = g_state.nodes;
  int32_t last = -1;
  for (int32_t i = nodes[g_state.current].firstChild; i >= 0; i = nodes[static_cast<size_t>(i)].nextSibling) {
    if (nodes[static_cast<size_t>(i)].key == key) return static_cast<uint32_t>(i);
    last = i;
  }
  uint32_t parent = g_state.current;
  AppendNode(key);
  int32_t added = static_cast<int32_t>(nodes.size() - 1);
  if (last < 0) {
    nodes[parent].firstChild = added;
  } else {
    nodes[static_cast<size_t>(last)].nextSibling = added;
  }
  return static_cast<uint32_t>(added);
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutF32(std::vector<uint8_t>& out, float f) {
  uint32_t v;
  std::memcpy(&v, &f, sizeof v);
  PutU32(out, v);
}

uint32_t RecordKey(const ProfileNode& n) { return (n.key >> 28) * 100000u + (n.key & 0x0FFFFFFFu); }

void AppendFrameRecord(uint64_t tick) {
  std::vector<uint32_t>& r = g_state.records;
  const size_t count = g_state.nodes.size();
  if (r.size() + 3 * count + 3 > r.capacity()) {
    size_t capacity = r.capacity() == 0 ? kFirstRecordCapacity : r.capacity();
    while (r.size() + 3 * count + 3 > capacity) capacity *= 2;
    r.reserve(capacity);
  }
  r.push_back(static_cast<uint32_t>(tick));
  r.push_back(static_cast<uint32_t>(g_state.lastStepTime));
  r.push_back(static_cast<uint32_t>(count));
  if (count <= 1) return;
  for (ProfileNode& n : g_state.nodes) {
    r.push_back(RecordKey(n));
    r.push_back(n.frameTime);
    n.frameTime = 0;
    r.push_back((static_cast<uint32_t>(n.nextSibling) & 0xFFFFu) << 16 | (static_cast<uint32_t>(n.firstChild) & 0xFFFFu));
  }
}

}  // namespace

ProfilerServices& Profiler_Services() {
  static ProfilerServices services;
  return services;
}

const ProfilerState& Profiler_State() { return g_state; }

int Profiler_MarkerIndex(const char* name) {
  if (name == nullptr) return -1;
  for (int i = 0; i < kProfilerMarkerCount; ++i) {
    if (std::strcmp(name, ProfilerMarkerNames[i]) == 0) return i;
  }
  return -1;
}

void Profiler_Init(const char* path, int intervalSeconds, uint32_t archiveMajor) {
  const bool withPath = path != nullptr && path[0] != '\0';
  g_state = ProfilerState();
  g_state.initialised = true;
  g_state.dumpToFile = withPath;
  g_state.collectForDebugger = !withPath && archiveMajor < 2;
  g_state.dumpInterval = intervalSeconds;
  g_state.stack.reserve(kStackStep);
  StartTree();
  g_active = false;
  g_previousTickOverhead = 0;
  if (g_state.collectForDebugger) g_state.records.reserve(kFirstRecordCapacity);
  if (!withPath) return;
  g_state.enabled = true;
  std::string chosen = path;
  if (chosen.find_first_of("/\\") == std::string::npos) {
    ProfilerServices& s = Profiler_Services();
    chosen = s.mapSavePath != nullptr ? s.mapSavePath(path) : std::string();
    if (chosen.size() > 1024) chosen.clear();
  }
  g_state.dumpPath = chosen;
}

void Profiler_Shutdown() {
  if (!g_state.initialised) return;
  g_state = ProfilerState();
  g_active = false;
}

bool Profiler_IsActive() { return g_active; }
uint64_t Profiler_PreviousTickOverhead() { return g_previousTickOverhead; }

void Profiler_Push(uint32_t kind, uint32_t id) {
  if (!g_state.initialised) return;
  const uint64_t t0 = Now();
  g_state.current = FindOrAddChild(KeyOf(kind, id));
  std::vector<ProfileSection>& stack = g_state.stack;
  if (stack.size() == stack.capacity()) stack.reserve(stack.capacity() + kStackStep);
  stack.push_back({kind, id, g_state.current, 0});
  const uint64_t t1 = Now();
  g_state.overhead += t1 - t0;
  stack.back().start = t1 - g_state.overhead;
}

void Profiler_Pop() {
  std::vector<ProfileSection>& stack = g_state.stack;
  if (stack.empty()) return;
  const uint64_t now = Now() - g_state.overhead;
  const ProfileSection top = stack.back();
  stack.pop_back();
  const uint32_t elapsed = static_cast<uint32_t>(now - top.start);
  ProfileNode& node = g_state.nodes[top.node];
  node.calls += 1;
  node.time += elapsed;
  node.frameTime += elapsed;
  g_state.current = stack.empty() ? 0 : stack.back().node;
}

void Profiler_PopIfActive() {
  if (g_active) Profiler_Pop();
}

void Profiler_TickBegin() {
  if (!g_state.enabled || g_state.paused) {
    g_active = false;
    g_state.previousTickStart = 0;
    return;
  }
  g_active = true;
  g_state.inTick = true;
  g_previousTickOverhead = g_state.overhead;
  g_state.overhead = 0;
  g_state.stack.clear();
  g_state.current = 0;
  const uint64_t now = Now();
  if (g_state.previousTickStart != 0) g_state.totalTickPeriod += now - g_state.previousTickStart;
  g_state.previousTickStart = now;
}

void Profiler_TickEnd() {
  g_state.inTick = false;
  if (!g_active) return;
  g_state.frameCount += 1;
  const uint64_t now = Now();
  const uint64_t tick = now - g_state.overhead - g_state.previousTickStart;
  g_state.totalTickTime += tick;
  if (g_state.collectForDebugger) AppendFrameRecord(tick);
  if (g_state.dumpToFile && g_state.dumpInterval > 0) {
    if (g_state.lastDumpTime == 0) g_state.lastDumpTime = now;
    if (now - g_state.lastDumpTime > static_cast<uint64_t>(g_state.dumpInterval) * 1000000u) {
      Profiler_Dump();
      g_state.lastDumpTime = now;
    }
  }
}

void Profiler_FrameStart() {
  if (!g_state.initialised) return;
  g_state.stepStart = Now() - g_state.overhead;
  g_state.lastStepTime = 0;
  Profiler_Push(kProfileMarker, kMarkerDoAStep);
}

void Profiler_FrameEnd() {
  if (!g_state.initialised) return;
  Profiler_Pop();
  const uint64_t step = Now() - g_state.overhead - g_state.stepStart;
  g_state.totalStepTime += step;
  g_state.lastStepTime = step;
}

void Profiler_SetEnabled(bool enabled) {
  g_state.enabled = enabled && g_state.initialised;
  if (!enabled) g_active = false;
}

void Profiler_SetPaused(bool paused) {
  g_state.paused = paused;
  if (paused) g_active = false;
}

void Profiler_ResetStats() {
  if (!g_state.initialised) return;
  g_state.frameCount = 0;
  g_state.totalTickTime = g_state.totalStepTime = g_state.totalTickPeriod = 0;
  StartTree();
}

void Profiler_WriteDebugData(std::vector<uint8_t>& out) {
  if (!g_state.initialised || g_state.inTick || g_state.frameCount == 0) {
    PutU32(out, 0);
    return;
  }
  PutU32(out, static_cast<uint32_t>(g_state.frameCount));
  PutF32(out, static_cast<float>(static_cast<double>(g_state.totalTickTime) / 1000.0));
  PutF32(out, static_cast<float>(static_cast<double>(g_state.totalStepTime) / 1000.0));
  PutF32(out, static_cast<float>(static_cast<double>(g_state.totalTickPeriod) / 1000.0));
  const size_t count = g_state.nodes.size();
  PutU32(out, static_cast<uint32_t>(count));
  if (count > 1) {
    for (const ProfileNode& n : g_state.nodes) {
      PutU32(out, RecordKey(n));
      PutU32(out, static_cast<uint32_t>(n.calls));
      PutU32(out, static_cast<uint32_t>(n.time));
      PutU32(out, static_cast<uint32_t>(n.firstChild));
      PutU32(out, static_cast<uint32_t>(n.nextSibling));
    }
  }
  if (g_state.collectForDebugger) {
    PutU32(out, 1);
    for (uint32_t v : g_state.records) PutU32(out, v);
    g_state.records.clear();
  } else {
    PutU32(out, 0);
  }
  Profiler_ResetStats();
}

// Kept here so the report module can reach the state it formats.
ProfilerState& Profiler_MutableState() { return g_state; }

}  // namespace kv
