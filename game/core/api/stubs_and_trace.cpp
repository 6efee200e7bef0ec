// Logging stubs, the stage trace and the checked argument cell.
#include <map>
#include <string_view>
#include <string>
#include <vector>

#include "engine/core/console.h"
#include "engine/core/error.h"
#include "game/core/api/calls.h"
#include "game/core/api/flow.h"
#include "game/core/api/stubs.h"

namespace kv::game {
namespace {

struct TraceState {
  bool on = false;
  std::vector<std::string> lines;
};

TraceState& TraceData() {
  static TraceState state;
  return state;
}

// Stage stand-ins by stage name; `any` keeps the lookup off the common path.
struct StandInState {
  bool any = false;
  std::map<std::string, StageStandIn, std::less<>> byStage;
};

StandInState& StandIns() {
  static StandInState state;
  return state;
}

std::vector<std::string>& CalledStubs() {
  static std::vector<std::string> names;
  return names;
}

void NoteStub(const char* name) {
  CalledStubs().push_back(name);
  DebugConsole().Output("Stub called: %s (not written yet)\n", name);
  if (Trace_Enabled()) Trace_Record((std::string("stub ") + name).c_str());
}

}  // namespace

void Trace_Enable(bool on) { TraceData().on = on; }
bool Trace_Enabled() { return TraceData().on; }
void Trace_Record(const char* text) { TraceData().lines.emplace_back(text); }
const std::vector<std::string>& Trace_Lines() { return TraceData().lines; }
void Trace_Clear() { TraceData().lines.clear(); }

void Stage_SetStandIn(const std::string& stage, StageStandIn standIn) {
  StandInState& s = StandIns();
  s.byStage[stage] = std::move(standIn);
  s.any = true;
}

void Stage_ClearStandIns() {
  StandInState& s = StandIns();
  s.byStage.clear();
  s.any = false;
}

const std::vector<std::string>& Stubs_Called() { return CalledStubs(); }
void Stubs_ClearCalled() { CalledStubs().clear(); }

namespace detail {

RValue* LogStubCall(const char* script, CInstance*, CInstance*, RValue* result, int, RValue**) {
  NoteStub(script);
  if (result != nullptr) {
    FreeValue(result);
    MakeUndefined(result);
  }
  return result;
}

void LogStubStage(const Ctx&, const char* stage) { NoteStub(stage); }

void TraceStageExit(const char* name) { Trace_Record((std::string(name) + ": exit").c_str()); }

const StageStandIn* StageStandInFor(const char* stage) {
  StandInState& s = StandIns();
  if (!s.any) return nullptr;
  auto it = s.byStage.find(std::string_view(stage));
  return it == s.byStage.end() ? nullptr : &it->second;
}

}  // namespace detail

RValue* Args::ref(int i) const {
  if (i >= 0 && i < count_ && values_[i] != nullptr) return values_[i];
  RaiseRuntimeError("argument %d read by reference, but the script was called with %d argument%s", i, count_,
                    count_ == 1 ? "" : "s");
  static RValue scratch;
  FreeValue(&scratch);
  MakeUndefined(&scratch);
  return &scratch;
}

}  // namespace kv::game
