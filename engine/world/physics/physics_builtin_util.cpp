#include "engine/world/physics/physics_builtin_util.h"

#include <cstdarg>
#include <cstdio>

#include "engine/core/error_report.h"
#include "engine/world/room_record.h"
#include "engine/world/world_state.h"

namespace kv {

CPhysicsWorld* Physics_RoomWorld() {
  const CRoom* room = World_CurrentRoom();
  return room ? room->physics : nullptr;
}

void Physics_Error(const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  ShowError(text, false);
}

}  // namespace kv
