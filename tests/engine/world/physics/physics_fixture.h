// A room with a physics world of 10 pixels to the metre (scale 0.1) that
// steps once per frame at 60 frames per second, event handlers from the
// events fixture, and helpers that make bodies from fixture definitions.
#pragma once
#include <gtest/gtest.h>

#include "engine/core/builtin_function.h"
#include "engine/core/console.h"
#include "engine/core/error_report.h"
#include "engine/world/physics/physics_builtins.h"
#include "engine/world/physics/physics_fixture.h"
#include "engine/world/physics/physics_joints.h"
#include "engine/world/physics/physics_math.h"
#include "engine/world/physics/physics_object.h"
#include "engine/world/physics/physics_room.h"
#include "engine/world/physics/physics_world.h"
#include "tests/support/builtin_call.h"
#include "tests/engine/world/events_fixture.h"

namespace kv {

class PhysicsTest : public EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    GetConsoleSettings().headless = true;
    RegisterPhysicsBuiltins();
    room_.speed = 60;
    room_.pixelsToMetres = 0.1f;
    room_.physics = new CPhysicsWorld(0.1f, 60);
  }
  void TearDown() override {
    World_ResetInstances();  // bodies go before their world, which is the fixture's
    PhysicsWorld_Delete(room_.physics);
    room_.physics = nullptr;
    EventsTest::TearDown();
  }

  CPhysicsWorld& W() { return *room_.physics; }

  // A box of half sizes (pixels) for the object at (x, y): dynamic with a
  // density above 0, static otherwise. Returns the instance.
  CInstance* Box(int object, float x, float y, float halfWidth, float halfHeight, float density,
                 float friction = 0.2f) {
    CInstance* i = Instance_Create(x, y, object);
    CPhysicsFixture* d = PhysicsFixture_New();
    d->SetBoxShape(halfWidth * W().scale, halfHeight * W().scale);
    d->definition.density = density;
    d->definition.friction = friction;
    EXPECT_EQ(W().BindFixture(*d, i, 0, 0), 0);
    PhysicsFixture_Delete(d->id);
    return i;
  }
  CInstance* Circle(int object, float x, float y, float radius, float density) {
    CInstance* i = Instance_Create(x, y, object);
    CPhysicsFixture* d = PhysicsFixture_New();
    d->SetCircleShape(radius * W().scale);
    d->definition.density = density;
    EXPECT_EQ(W().BindFixture(*d, i, 0, 0), 0);
    PhysicsFixture_Delete(d->id);
    return i;
  }
  static b2Body* BodyOf(const CInstance* i) { return i->physics_object ? i->physics_object->Body() : nullptr; }

  // Objects 0 and 1 that collide: 0 has a collision event with 1.
  void TwoCollidingObjects() {
    MakeObject(0, "obj_box");
    MakeObject(1, "obj_floor");
    Bind(0, EVENT_COLLISION, 1, [](CInstance*, CInstance*) {});
    ObjectLists_Rebuild();
  }
  void Frames(int n) {
    for (int k = 0; k < n; ++k) W().Update(60, false);
  }
  static bool ErrorSaid(const char* text) { return LastErrorText().find(text) != std::string::npos; }
  // A built-in's result as a number; NaN for a result that is not one.
  static double Call(const char* name, std::initializer_list<double> args, CInstance* self = nullptr,
                     CInstance* other = nullptr) {
    const RValue r = test_support::CallBuiltinNamed(name, test_support::NumberArgs(args), self, other);
    return KindOf(&r) == KIND_NUMBER ? r.real : std::nan("");
  }
};

}  // namespace kv
