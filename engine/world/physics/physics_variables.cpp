// The physics group of the instance variables (phy_*): they read and write
// the instance's body. Getters read undefined without a body (and, where
// they need the scale, without the room's world); setters raise the two
// run-time errors. The contact values need only the room's world.
#include <cmath>

#include "engine/core/builtin_variables.h"
#include "engine/core/error.h"
#include "engine/core/value.h"
#include "engine/world/instance.h"
#include "engine/world/instance_builtin_variables.h"
#include "engine/world/object_table.h"
#include "engine/world/physics/physics_math.h"
#include "engine/world/physics/physics_object.h"
#include "engine/world/physics/physics_room.h"
#include "engine/world/physics/physics_world.h"
#include "engine/world/room_record.h"
#include "engine/world/world_state.h"

namespace kv {
namespace {

CPhysicsWorld* RoomWorld() {
  const CRoom* room = World_CurrentRoom();
  return room ? room->physics : nullptr;
}

double GameSpeed() { return World_CurrentRoom() ? Physics_GameSpeed(*World_CurrentRoom()) : 30.0; }

bool Put(RValue* out, double value) {
  FreeValue(out);
  MakeReal(out, value);
  return true;
}

bool PutUndefined(RValue* out) {
  FreeValue(out);
  MakeUndefined(out);
  return true;
}

// A getter over the body: `world` when it needs the room's world too.
template <double (*Read)(const b2Body*, const CPhysicsObject*, float scale), bool world>
bool Getter(CInstance* self, int, RValue* out) {
  CPhysicsWorld* w = RoomWorld();
  if (!self || !self->physics_object || (world && !w)) return PutUndefined(out);
  return Put(out, Read(self->physics_object->Body(), self->physics_object, w ? w->scale : 1.0f));
}

// The body a setter writes, or null after the error.
CPhysicsObject* WritableBody(CInstance* self) {
  if (!RoomWorld()) {
    RaiseRuntimeError("Can not set any physics properties as physics has not been in this room.");
    return nullptr;
  }
  if (!self || !self->physics_object) {
    const char* name = self ? Object_GetName(self->object_index) : nullptr;
    RaiseRuntimeError(
        "Can not set the physics property for object \"%s\", as physics have not been enabled for this object.",
        name ? name : "<undefined>");
    return nullptr;
  }
  return self->physics_object;
}

float Narrow(const RValue* v) { return static_cast<float>(ValueToReal(v)); }

// --- readers -----------------------------------------------------------------------
double Rotation(const b2Body* b, const CPhysicsObject*, float) {
  return static_cast<float>(b->GetAngle() * 180.0f / kPhysicsPi);
}
double PositionX(const b2Body* b, const CPhysicsObject*, float s) { return b->GetPosition().x / s; }
double PositionY(const b2Body* b, const CPhysicsObject*, float s) { return b->GetPosition().y / s; }
double AngularVelocity(const b2Body* b, const CPhysicsObject*, float) {
  return static_cast<float>(b->GetAngularVelocity() * 180.0f / kPhysicsPi);
}
double VelocityX(const b2Body* b, const CPhysicsObject*, float s) { return b->GetLinearVelocity().x / s; }
double VelocityY(const b2Body* b, const CPhysicsObject*, float s) { return b->GetLinearVelocity().y / s; }
double SpeedX(const b2Body* b, const CPhysicsObject*, float s) { return b->GetLinearVelocity().x / s / GameSpeed(); }
double SpeedY(const b2Body* b, const CPhysicsObject*, float s) { return b->GetLinearVelocity().y / s / GameSpeed(); }
double Speed(const b2Body* b, const CPhysicsObject* o, float s) {
  const auto x = static_cast<float>(SpeedX(b, o, s)), y = static_cast<float>(SpeedY(b, o, s));
  return std::sqrt(static_cast<double>(static_cast<float>(x * x)) + static_cast<float>(y * y));
}
double AngularDamping(const b2Body* b, const CPhysicsObject*, float) { return b->GetAngularDamping(); }
double LinearDamping(const b2Body* b, const CPhysicsObject*, float) { return b->GetLinearDamping(); }
double Bullet(const b2Body* b, const CPhysicsObject*, float) { return b->IsBullet() ? 1 : 0; }
double FixedRotation(const b2Body* b, const CPhysicsObject*, float) { return b->IsFixedRotation() ? 1 : 0; }
double Active(const b2Body* b, const CPhysicsObject*, float) { return b->IsEnabled() ? 1 : 0; }
double Mass(const b2Body* b, const CPhysicsObject*, float) { return b->GetMass(); }
double Inertia(const b2Body* b, const CPhysicsObject*, float) { return b->GetInertia(); }
double ComX(const b2Body* b, const CPhysicsObject*, float s) { return b->GetWorldCenter().x / s; }
double ComY(const b2Body* b, const CPhysicsObject*, float s) { return b->GetWorldCenter().y / s; }
double Dynamic(const b2Body* b, const CPhysicsObject*, float) { return b->GetType() == b2_dynamicBody ? 1 : 0; }
double Kinematic(const b2Body* b, const CPhysicsObject*, float) { return b->GetType() == b2_kinematicBody ? 1 : 0; }
double Sleeping(const b2Body* b, const CPhysicsObject*, float) { return b->IsAwake() ? 0 : 1; }
double PreviousX(const b2Body*, const CPhysicsObject* o, float s) { return o->previousX / s; }
double PreviousY(const b2Body*, const CPhysicsObject* o, float s) { return o->previousY / s; }

// --- writers -------------------------------------------------------------------------
bool SetRotation(CInstance* self, int, RValue* v) {
  CPhysicsObject* o = WritableBody(self);
  if (o) o->SetRotation(Narrow(v));
  return o != nullptr;
}
template <bool isX>
bool SetPositionAxis(CInstance* self, int, RValue* v) {
  CPhysicsObject* o = WritableBody(self);
  if (!o) return false;
  const float metres = Narrow(v) * RoomWorld()->scale;
  const b2Vec2 p = o->Body()->GetPosition();
  o->SetPosition(isX ? metres : p.x, isX ? p.y : metres);
  return true;
}
bool SetAngularVelocity(CInstance* self, int, RValue* v) {
  CPhysicsObject* o = WritableBody(self);
  if (o) o->SetAngularVelocity(Narrow(v));
  return o != nullptr;
}
// Linear velocity in pixels per second, or (`perFrame`) per game frame.
template <bool isX, bool perFrame>
bool SetVelocityAxis(CInstance* self, int, RValue* v) {
  CPhysicsObject* o = WritableBody(self);
  if (!o) return false;
  float value = Narrow(v) * RoomWorld()->scale;
  if (perFrame) value = static_cast<float>(value * GameSpeed());
  const b2Vec2 now = o->Body()->GetLinearVelocity();
  o->SetLinearVelocity(isX ? value : now.x, isX ? now.y : value);
  return true;
}
bool SetAngularDamping(CInstance* self, int, RValue* v) {
  CPhysicsObject* o = WritableBody(self);
  if (o) o->Body()->SetAngularDamping(Narrow(v));
  return o != nullptr;
}
bool SetLinearDamping(CInstance* self, int, RValue* v) {
  CPhysicsObject* o = WritableBody(self);
  if (o) o->Body()->SetLinearDamping(Narrow(v));
  return o != nullptr;
}
bool SetBullet(CInstance* self, int, RValue* v) {
  CPhysicsObject* o = WritableBody(self);
  if (o) o->Body()->SetBullet(ValueToReal(v) > 0.5);
  return o != nullptr;
}
bool SetFixedRotation(CInstance* self, int, RValue* v) {
  CPhysicsObject* o = WritableBody(self);
  if (o) o->Body()->SetFixedRotation(ValueToReal(v) > 0.5);
  return o != nullptr;
}
bool SetActive(CInstance* self, int, RValue* v) {
  CPhysicsObject* o = WritableBody(self);
  if (o) o->Body()->SetEnabled(ValueToReal(v) > 0.5);
  return o != nullptr;
}

// --- contact values (the world's current contact) ---------------------------------------
int32_t PointIndex(int arrayIndex) { return arrayIndex == kNoArrayIndex ? 0 : arrayIndex; }

bool GetContactCount(CInstance* self, int, RValue* out) {
  const CPhysicsWorld* w = RoomWorld();
  return w ? Put(out, w->GetContactPointCount(self)) : PutUndefined(out);
}

// A point or normal component; `out` is left as it was when there is none.
template <bool point, bool isX>
bool GetContactValue(CInstance* self, int arrayIndex, RValue* out) {
  const CPhysicsWorld* w = RoomWorld();
  if (!w) return PutUndefined(out);
  float x = 0, y = 0;
  const bool found = point ? w->GetContactPoint(self, PointIndex(arrayIndex), &x, &y)
                           : w->GetContactNormal(self, PointIndex(arrayIndex), &x, &y);
  if (found) Put(out, isX ? x : y);
  return true;
}

struct Row {
  const char* name;
  BuiltinGetter get;
  BuiltinSetter set;
};

const Row kRows[] = {
    {"phy_rotation", Getter<Rotation, false>, SetRotation},
    {"phy_position_x", Getter<PositionX, true>, SetPositionAxis<true>},
    {"phy_position_y", Getter<PositionY, true>, SetPositionAxis<false>},
    {"phy_angular_velocity", Getter<AngularVelocity, false>, SetAngularVelocity},
    {"phy_linear_velocity_x", Getter<VelocityX, true>, SetVelocityAxis<true, false>},
    {"phy_linear_velocity_y", Getter<VelocityY, true>, SetVelocityAxis<false, false>},
    {"phy_speed_x", Getter<SpeedX, true>, SetVelocityAxis<true, true>},
    {"phy_speed_y", Getter<SpeedY, true>, SetVelocityAxis<false, true>},
    {"phy_angular_damping", Getter<AngularDamping, false>, SetAngularDamping},
    {"phy_linear_damping", Getter<LinearDamping, false>, SetLinearDamping},
    {"phy_bullet", Getter<Bullet, false>, SetBullet},
    {"phy_fixed_rotation", Getter<FixedRotation, false>, SetFixedRotation},
    {"phy_active", Getter<Active, false>, SetActive},
    {"phy_mass", Getter<Mass, false>, nullptr},
    {"phy_inertia", Getter<Inertia, false>, nullptr},
    {"phy_com_x", Getter<ComX, true>, nullptr},
    {"phy_com_y", Getter<ComY, true>, nullptr},
    {"phy_speed", Getter<Speed, true>, nullptr},
    {"phy_dynamic", Getter<Dynamic, false>, nullptr},
    {"phy_kinematic", Getter<Kinematic, false>, nullptr},
    {"phy_sleeping", Getter<Sleeping, false>, nullptr},
    {"phy_position_xprevious", Getter<PreviousX, true>, nullptr},
    {"phy_position_yprevious", Getter<PreviousY, true>, nullptr},
    {"phy_collision_points", GetContactCount, nullptr},
    {"phy_collision_x", GetContactValue<true, true>, nullptr},
    {"phy_collision_y", GetContactValue<true, false>, nullptr},
    {"phy_col_normal_x", GetContactValue<false, true>, nullptr},
    {"phy_col_normal_y", GetContactValue<false, false>, nullptr},
};

}  // namespace

int InstallPhysicsVariableAccessors() {
  int installed = 0;
  for (const Row& r : kRows) installed += BuiltinVariable_SetAccessors(r.name, r.get, r.set);
  return installed;
}

}  // namespace kv
