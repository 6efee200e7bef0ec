// Long events in stages.
//
// An event that the game describes section by section is one event
// function that runs its stages in order, each stage a function in a file of
// its own. A stage returns a Flow: go on with the next stage, or end the
// whole event (the game's `exit`, also from inside a `with` body: the With
// puts self and other back on the way out). Values the stages share live in
// the event's locals struct, made by the event and passed to each stage.
//
//   // step_stages.h
//   struct BeginStepLocals { Val enemy; };
//   Flow StageStuckBodies(Ctx& c, BeginStepLocals& l);
//
//   // begin_step.cpp
//   GAME_EVENT(obj_global_controller, Step, 1) {
//     BeginStepLocals l;
//     GAME_STAGE(StageCulling, c, l);
//     GAME_STAGE(StageStuckBodies, c, l);   // may end the event
//     GAME_STAGE(StageSmoke, c, l);
//   }
//
//   // step_stuck_bodies.cpp
//   Flow StageStuckBodies(Ctx& c, BeginStepLocals& l) {
//     if (...) return Flow::kExitEvent;
//     return Flow::kContinue;
//   }
//
// Flow is [[nodiscard]]: a stage's result cannot be dropped by mistake.
// While tracing is on (tests), GAME_STAGE records every stage it runs and
// every early end, so a test can read which stages ran and where the event
// ended. A test may also stand in for a stage whose body belongs to code not
// written yet (Stage_SetStandIn): GAME_STAGE then runs the stand-in with the
// stage's context instead and follows its Flow.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/core/api/ctx.h"

namespace kv::game {

enum class [[nodiscard]] Flow { kContinue, kExitEvent };

// The stage trace: off unless a test turns it on.
void Trace_Enable(bool on);
bool Trace_Enabled();
void Trace_Record(const char* text);
// What was recorded since the trace was turned on or cleared: stage names,
// "<stage>: exit" for an early end, stub names as "stub <name>".
const std::vector<std::string>& Trace_Lines();
void Trace_Clear();

// Stand-ins for stages, by the stage function's name (tests only; none by
// default). Stage_ClearStandIns removes them all.
using StageStandIn = std::function<Flow(Ctx& c)>;
void Stage_SetStandIn(const std::string& stage, StageStandIn standIn);
void Stage_ClearStandIns();

namespace detail {
// The stand-in set for the stage, or null (the common case costs one test).
const StageStandIn* StageStandInFor(const char* stage);

template <class Stage, class... Rest>
Flow RunStage(const char* name, Stage&& stage, Ctx& c, Rest&&... rest) {
  if (const StageStandIn* standIn = StageStandInFor(name)) return (*standIn)(c);
  return stage(c, std::forward<Rest>(rest)...);
}

inline void TraceStageStart(const char* name) {
  if (Trace_Enabled()) Trace_Record(name);
}
// Records "<stage>: exit" (out of line: kept out of every event's code).
void TraceStageExit(const char* name);
inline Flow TraceStageEnd(const char* name, Flow flow) {
  if (flow == Flow::kExitEvent && Trace_Enabled()) TraceStageExit(name);
  return flow;
}
}  // namespace detail

}  // namespace kv::game

// Runs one stage of the enclosing event; when it ends the event, the event
// returns at once.
#define GAME_STAGE(stage, ...)                                                                  \
  do {                                                                                          \
    ::kv::game::detail::TraceStageStart(#stage);                                                \
    if (::kv::game::detail::TraceStageEnd(#stage, ::kv::game::detail::RunStage(#stage, stage, __VA_ARGS__)) == \
        ::kv::game::Flow::kExitEvent)                                                           \
      return;                                                                                   \
  } while (0)

// The same inside a stage (a function that returns Flow): an early end of
// the inner stage ends the outer one too.
#define GAME_SUBSTAGE(stage, ...)                                                               \
  do {                                                                                          \
    ::kv::game::detail::TraceStageStart(#stage);                                                \
    if (::kv::game::detail::TraceStageEnd(#stage, ::kv::game::detail::RunStage(#stage, stage, __VA_ARGS__)) == \
        ::kv::game::Flow::kExitEvent)                                                           \
      return ::kv::game::Flow::kExitEvent;                                                      \
  } while (0)
