// Shared pieces of the physics built-ins: the current room's world, the
// argument readers and the error texts.
#pragma once
#include <cstdint>

#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/core/value.h"

namespace kv {

class CPhysicsWorld;
class CRoom;

inline constexpr const char* kNoPhysicsWorld = "The current room does not have a physics world representation";
inline constexpr const char* kNoRoomForWorld = "No room is available to create a physics world for";
inline constexpr const char* kNoFixture = "The physics fixture does not exist";
inline constexpr const char* kNoBody = "The instance does not have an associated physics representation";
inline constexpr const char* kNoWorldToBind = "Cannot bind a fixture if no physics world exists for the current room";
inline constexpr const char* kBadPolygon =
    "The fixture must be a polygon shape, convex, ordered clockwise and have no more than 8 points";
inline constexpr const char* kNoJoint = "A joint does not exist";

// The current room's world, or null.
CPhysicsWorld* Physics_RoomWorld();
// A non-fatal error with a printf text.
[[gnu::format(printf, 1, 2)]] void Physics_Error(const char* format, ...);

inline float PhysicsArgFloat(RValue* args, int i) { return ArgToFloat(args, i); }
inline int32_t PhysicsArgInt(RValue* args, int i) { return ArgToInt32(args, i); }
inline bool PhysicsArgBool(RValue* args, int i) { return ArgToBool(args, i); }

}  // namespace kv
