// The sample: three balls move across the room and bounce off its edges
// while a controller counts steps; after kDemoSteps steps it goes to the
// last room, whose creation code ends the game. Until drawing exists the
// sample says what it does on the debug console.
#include "samples/demo/demo_game.h"

#include <iterator>

#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/runner/loop/main_loop.h"
#include "engine/runner/startup/compiled_game.h"
#include "engine/world/instance.h"
#include "engine/world/room_record.h"
#include "engine/world/world_state.h"

namespace kv::demo {
namespace {

constexpr float kRadius = 8;
int g_steps = 0;
int g_bounces = 0;

void RoomBounds(float* width, float* height) {
  CRoom* room = World_CurrentRoom();
  *width = room != nullptr ? static_cast<float>(room->width) : 320.0f;
  *height = room != nullptr ? static_cast<float>(room->height) : 240.0f;
}

void MoverCreate(CInstance* self, CInstance*) {
  ScopedScriptFrame frame("qvs_Object_obj_mover_Create_0");
  const int n = self->id % 3;
  self->hspeed = 2.0f + static_cast<float>(n);
  self->vspeed = 1.5f - static_cast<float>(n);
  DebugConsole().Output("mover %d created at (%g, %g) moving (%g, %g)\n", self->id, self->x, self->y,
                        self->hspeed, self->vspeed);
}

void MoverStep(CInstance* self, CInstance*) {
  ScopedScriptFrame frame("qvs_Object_obj_mover_Step_0");
  float width = 0, height = 0;
  RoomBounds(&width, &height);
  if ((self->x < kRadius && self->hspeed < 0) || (self->x > width - kRadius && self->hspeed > 0)) {
    self->hspeed = -self->hspeed;
    ++g_bounces;
    DebugConsole().Output("mover %d bounces at x %g\n", self->id, self->x);
  }
  if ((self->y < kRadius && self->vspeed < 0) || (self->y > height - kRadius && self->vspeed > 0)) {
    self->vspeed = -self->vspeed;
    ++g_bounces;
    DebugConsole().Output("mover %d bounces at y %g\n", self->id, self->y);
  }
  if (g_steps % 10 == 0) DebugConsole().Output("step %d: mover %d at (%g, %g)\n", g_steps, self->id, self->x, self->y);
}

void ControllerCreate(CInstance*, CInstance*) {
  ScopedScriptFrame frame("qvs_Object_obj_controller_Create_0");
  g_steps = 0;
  g_bounces = 0;
  DebugConsole().Output("demo: %d steps in room %s\n", kDemoSteps, Room_GetName(Room_First()));
}

void ControllerEndStep(CInstance*, CInstance*) {
  ScopedScriptFrame frame("qvs_Object_obj_controller_Step_2");
  ++g_steps;
  if (g_steps == kDemoSteps) {
    DebugConsole().Output("demo: %d steps done, %d bounces; going to room_end\n", g_steps, g_bounces);
    SetPendingRoomCode(Room_Find("room_end"));
  }
}

void RoomEndCreate(CInstance*, CInstance*) {
  ScopedScriptFrame frame("qvs_Room_room_end_Create");
  DebugConsole().Output("room_end creation code: the demo is over\n");
  SetPendingRoomCode(kRoomCodeEndGame);
}

const NamedCompiledFunction kFunctions[] = {
    {"qvs_Object_obj_mover_Create_0", MoverCreate, nullptr},
    {"qvs_Object_obj_mover_Step_0", MoverStep, nullptr},
    {"qvs_Object_obj_controller_Create_0", ControllerCreate, nullptr},
    {"qvs_Object_obj_controller_Step_2", ControllerEndStep, nullptr},
    {"qvs_Room_room_end_Create", RoomEndCreate, nullptr},
};

}  // namespace

void RegisterDemoGame() {
  static bool done = false;
  if (done) return;
  done = true;
  CompiledGame_Register(kFunctions, static_cast<int>(std::size(kFunctions)));
}

}  // namespace kv::demo
