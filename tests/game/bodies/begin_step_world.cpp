#include "tests/game/bodies/begin_step_world.h"

#include <algorithm>

#include "game/core/api/api.h"

namespace kv::game::test {

BeginStepWorld::BeginStepWorld(std::vector<std::string> extra) : BodyWorld(std::move(extra)) {}

BeginStepWorld::~BeginStepWorld() {
  Trace_Clear();
  Trace_Enable(false);
}

void BeginStepWorld::RoomType(double type) { Set(controller, v::roomType, type); }

bool BeginStepWorld::Start() {
  if (!BodyWorld::Start()) return false;
  w.PinBuiltinVariable("fps_real", 60);
  w.SetGlobal(v::playerMantlingSafety, 0);
  controller = Controller();
  Set(controller, v::paused, 0);
  RoomType(0);
  Trace_Enable(true);
  return true;
}

std::vector<std::string> BeginStepWorld::BeginStep(CInstance* body) {
  Trace_Clear();
  w.RunEvent(body, ev::BeginStep);
  std::vector<std::string> stages;
  for (const std::string& line : Trace_Lines()) {
    if (line.rfind("stub scr_", 0) != 0) stages.push_back(line);
  }
  return stages;
}

void BeginStepWorld::Moving(CInstance* body, double speed) {
  Set(body, v::movementState, 0);
  Set(body, v::move, speed < 0 ? -1 : 1);
  Set(body, v::moveSpeed, speed < 0 ? -speed : speed);
  Set(body, v::moveSpeedIntended, speed < 0 ? -speed : speed);
}

void BeginStepWorld::Thrown(CInstance* body, double speed) {
  Set(body, v::movementState, 1);
  Set(body, v::dir, speed < 0 ? -1 : 1);
  Set(body, v::moveSpeed, speed < 0 ? -speed : speed);
  Set(body, v::moveSpeedIntended, speed < 0 ? -speed : speed);
}

bool Ran(const std::vector<std::string>& trace, const std::string& line) {
  return std::find(trace.begin(), trace.end(), line) != trace.end();
}

}  // namespace kv::game::test
