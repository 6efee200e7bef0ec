// The physics built-ins through the built-in table: their registration,
// results, effects and error texts against a small world.
#include <cmath>
#include <string>
#include <vector>

#include "engine/data/buffer/buffer.h"
#include "engine/data/buffer/buffer_table.h"
#include "engine/data/ds/ds_handles.h"
#include "engine/data/ds/ds_list.h"
#include "engine/world/physics/particles/particle_system.h"
#include "engine/world/physics/physics_builtin_util.h"
#include "tests/engine/world/physics/physics_fixture.h"

namespace kv {
namespace {

class PhysicsBuiltinsTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    MakeObject(0, "obj_crate");
    MakeObject(1, "obj_floor");
    Bind(0, EVENT_COLLISION, 1, [](CInstance*, CInstance*) {});
    ObjectLists_Rebuild();
  }
  // Calls and reports what it said: "" when it said nothing.
  std::string Said(const char* name, std::initializer_list<double> args, CInstance* self = nullptr,
                   double* result = nullptr) {
    ResetErrorState();
    const double r = Call(name, args, self);
    if (result) *result = r;
    return ErrorOccurred() ? LastErrorText() : "";
  }
  void DropWorld() {
    PhysicsWorld_Delete(room_.physics);
    room_.physics = nullptr;
  }
};

TEST_F(PhysicsBuiltinsTest, RegisteredInOrderWithTheirArgumentCounts) {
  const struct {
    const char* name;
    int argc;
  } rows[] = {
      {"physics_world_create", 1}, {"physics_pause_enable", 1}, {"physics_fixture_create", 0},
      {"physics_fixture_set_kinematic", 1}, {"physics_fixture_delete", 1}, {"physics_apply_force", 4},
      {"physics_set_restitution", 2}, {"physics_joint_distance_create", 7}, {"physics_joint_delete", 1},
      {"physics_particle_create", 8}, {"physics_particle_get_data_particle", 3}, {"physics_particle_group_begin", 12},
      {"physics_particle_group_circle", 2}, {"physics_particle_get_group_flags", 1},
      {"physics_particle_get_max_count", 0}, {"physics_particle_set_gravity_scale", 1},
  };
  int last = -1;
  for (const auto& r : rows) {
    const int id = Builtin_FindIndex(r.name);
    ASSERT_GT(id, last) << r.name;
    int argc = -9;
    Builtin_GetInfo(id, nullptr, nullptr, &argc, nullptr);
    EXPECT_EQ(argc, r.argc) << r.name;
    last = id;
  }
  EXPECT_EQ(Builtin_Count(), 98);
}

TEST_F(PhysicsBuiltinsTest, WithoutAWorldEachSaysSoAndLeavesItsNeutralResult) {
  CInstance* i = Instance_Create(0, 0, 0);
  const double fixture = Call("physics_fixture_create", {});
  DropWorld();
  const std::string none = "The current room does not have a physics world representation";
  const struct Case {
    const char* name;
    std::initializer_list<double> args;
    std::string message;
    double result;  // NaN: left undefined
  } cases[] = {
      {"physics_world_gravity", {0, 5}, none, NAN},
      {"physics_world_draw_debug", {1}, none, NAN},
      {"physics_pause_enable", {1}, "physics_pause_enable() " + none, NAN},
      {"physics_fixture_set_box_shape", {fixture, 4, 4}, none, NAN},
      {"physics_fixture_set_polygon_shape", {fixture}, "", NAN},  // needs no world
      {"physics_fixture_bind", {fixture, -1}, "Cannot bind a fixture if no physics world exists for the current room", -1},
      {"physics_fixture_bind", {99, -1}, "The physics fixture does not exist", -1},
      {"physics_apply_torque", {3}, "The instance does not have an associated physics representation", NAN},
      {"physics_remove_fixture", {-1, 0}, "Cannot bind a fixture if no physics world exists for the current room", -1},
      {"physics_draw_debug", {}, none, NAN},
      {"physics_particle_create", {0, 0, 0, 0, 0, 0, 1, 0}, "physics_particle_create() " + none, -1},
      {"physics_particle_count", {}, "physics_particle_count() " + none, -1},
      {"physics_particle_draw", {0, 0, 0, 0}, "physics_particles_draw() " + none, NAN},
      {"physics_particle_get_data", {0, 2}, "physics_particle_data() " + none, -1},
      {"physics_particle_group_end", {}, "physics_particle_group_end() " + none, -1},
      {"physics_particle_group_get_centre_x", {0}, "physics_particle_group_get_centre_x() " + none, -1},
      {"physics_particle_get_radius", {}, "physics_particle_radius() " + none, -1},
      {"physics_particle_set_density", {2}, "physics_particle_set_density() " + none, NAN},
  };
  for (const Case& c : cases) {
    double result = 0;
    const std::string said = Said(c.name, c.args, i, &result);
    if (c.message.empty()) {
      EXPECT_EQ(said, "") << c.name;
    } else {
      EXPECT_NE(said.find(c.message), std::string::npos) << c.name << " said: " << said;
    }
    if (std::isnan(c.result)) {
      EXPECT_TRUE(std::isnan(result)) << c.name;
    } else {
      EXPECT_EQ(result, c.result) << c.name;
    }
  }
  World_CurrentRoom() = nullptr;
  EXPECT_NE(Said("physics_world_create", {0.1}).find("No room is available to create a physics world for"),
            std::string::npos);
  EXPECT_NE(Said("physics_world_gravity", {0, 1}).find("No room is available"), std::string::npos);
  World_CurrentRoom() = &room_;
}

TEST_F(PhysicsBuiltinsTest, WorldCreateTwiceKeepsTheWorldAndChangesScaleAndSpeed) {
  DropWorld();
  Call("physics_world_create", {0.05});
  ASSERT_NE(room_.physics, nullptr);
  EXPECT_EQ(W().scale, 0.05f);
  EXPECT_EQ(W().updateSpeed, 60);  // the room's speed
  EXPECT_EQ(W().World().GetGravity().y, 10);
  Call("physics_world_gravity", {1, 2});
  Call("physics_world_update_speed", {120});
  Call("physics_world_update_iterations", {4});
  Call("physics_pause_enable", {1});
  CPhysicsWorld* first = room_.physics;
  room_.speed = 30;
  Call("physics_world_create", {0.2});
  EXPECT_EQ(room_.physics, first);
  EXPECT_EQ(W().scale, 0.2f);
  EXPECT_EQ(W().updateSpeed, 30);
  EXPECT_EQ(W().World().GetGravity(), b2Vec2(1, 2));
  EXPECT_EQ(W().iterations, 4);
  EXPECT_TRUE(W().paused);
}

TEST_F(PhysicsBuiltinsTest, FixturesAreMadeSetShapedAndBound) {
  EXPECT_EQ(Call("physics_fixture_create", {}), 1);
  EXPECT_EQ(Call("physics_fixture_create", {}), 2);
  Call("physics_fixture_set_box_shape", {1, 10, 5});
  Call("physics_fixture_set_density", {1, 2});
  Call("physics_fixture_set_restitution", {1, 0.5});
  Call("physics_fixture_set_friction", {1, 0.75});
  Call("physics_fixture_set_collision_group", {1, -3});
  Call("physics_fixture_set_sensor", {1, 1});
  Call("physics_fixture_set_linear_damping", {1, 0.25});
  Call("physics_fixture_set_angular_damping", {1, 0.125});
  Call("physics_fixture_set_awake", {1, 0});
  CInstance* a = Instance_Create(10, 20, 0);
  CInstance* b = Instance_Create(30, 20, 0);
  EXPECT_EQ(Call("physics_fixture_bind", {1, 0}, a), 0);  // both instances of the object
  ASSERT_NE(b->physics_object, nullptr);
  const b2Fixture* f = BodyOf(b)->GetFixtureList();
  EXPECT_FLOAT_EQ(f->GetDensity(), 2);
  EXPECT_FLOAT_EQ(f->GetRestitution(), 0.5f);
  EXPECT_FLOAT_EQ(f->GetFriction(), 0.75f);
  EXPECT_EQ(f->GetFilterData().groupIndex, -3);
  EXPECT_TRUE(f->IsSensor());
  EXPECT_FLOAT_EQ(BodyOf(b)->GetLinearDamping(), 0.25f);
  EXPECT_FALSE(BodyOf(b)->IsAwake());
  const auto* box = static_cast<const b2PolygonShape*>(f->GetShape());
  EXPECT_FLOAT_EQ(box->m_vertices[2].x, 1.0f);  // 10 px at 0.1 m a pixel
  EXPECT_FLOAT_EQ(box->m_vertices[2].y, 0.5f);
  EXPECT_EQ(Call("physics_fixture_bind_ext", {1, -1, 5, 0}, a), 1);  // a's second fixture
  EXPECT_EQ(Call("physics_fixture_bind", {1, 1}, a), -1);  // no instance of obj_floor: no message
  // Polygons: points clockwise on the screen, at most eight.
  Call("physics_fixture_set_polygon_shape", {2});
  for (auto [x, y] : {std::pair{0, 0}, {10, 0}, {10, 10}}) Call("physics_fixture_add_point", {2, double(x), double(y)});
  EXPECT_EQ(Said("physics_fixture_add_point", {2, 5, 5}), "");  // inside: still convex
  Call("physics_fixture_set_circle_shape", {2, 4});
  EXPECT_NE(Said("physics_fixture_add_point", {2, 0, 0}).find(kBadPolygon), std::string::npos);
  Call("physics_fixture_set_chain_shape", {2, 1});
  Call("physics_fixture_set_edge_shape", {2, 0, 0, 10, 0});
  EXPECT_EQ(PhysicsFixture_Find(2)->ShapeKind(), PhysicsShapeKind::kEdge);
  Call("physics_fixture_set_kinematic", {2});
  EXPECT_TRUE(PhysicsFixture_Find(2)->kinematic);
  EXPECT_TRUE(std::isnan(Call("physics_fixture_delete", {2})));
  EXPECT_EQ(Said("physics_fixture_delete", {2}), "");  // a missing id says nothing
  EXPECT_EQ(PhysicsFixture_Find(2), nullptr);
}

TEST_F(PhysicsBuiltinsTest, BodyBuiltinsPushTheCallersBody) {
  W().SetGravity(0, 0);
  CInstance* crate = Box(0, 0, 0, 10, 10, 1);
  const float mass = BodyOf(crate)->GetMass();
  Call("physics_apply_impulse", {0, 0, mass * 3, 0}, crate);
  EXPECT_FLOAT_EQ(BodyOf(crate)->GetLinearVelocity().x, 3);
  Call("physics_apply_angular_impulse", {1}, crate);
  EXPECT_GT(BodyOf(crate)->GetAngularVelocity(), 0);
  Call("physics_apply_local_impulse", {0, 0, 0, mass}, crate);
  EXPECT_FLOAT_EQ(BodyOf(crate)->GetLinearVelocity().y, 1);
  // Forces and torques act over the next step: a push below the centre
  // turns the body one way, a larger torque the other.
  struct Push {
    const char* name;
    std::initializer_list<double> args;
    bool clockwise;  // on the screen: a positive body angular velocity
  } pushes[] = {{"physics_apply_force", {0, 10, -500, 0}, true},
                {"physics_apply_local_force", {0, 0, 500, 0}, false},
                {"physics_apply_torque", {-50}, false}};
  for (const Push& p : pushes) {
    BodyOf(crate)->SetAngularVelocity(0);
    BodyOf(crate)->SetLinearVelocity(b2Vec2(0, 0));
    Call(p.name, p.args, crate);
    W().Update(60, false);
    const float w = BodyOf(crate)->GetAngularVelocity();
    if (p.name == std::string("physics_apply_local_force")) {
      EXPECT_GT(BodyOf(crate)->GetLinearVelocity().LengthSquared(), 0) << p.name;
    } else {
      EXPECT_EQ(w > 0, p.clockwise) << p.name;
      EXPECT_NE(w, 0) << p.name;
    }
  }
  Call("physics_mass_properties", {8, 0, 0, 12}, crate);
  EXPECT_FLOAT_EQ(BodyOf(crate)->GetMass(), 8);
  // Fixture materials by the per-object id.
  EXPECT_FLOAT_EQ(Call("physics_get_friction", {0}, crate), 0.2f);
  EXPECT_EQ(Call("physics_get_density", {5}, crate), 0);  // no such fixture
  EXPECT_EQ(Call("physics_set_restitution", {0, 0.5}, crate), 0);
  EXPECT_FLOAT_EQ(Call("physics_get_restitution", {0}, crate), 0.5f);
  Call("physics_set_friction", {0, 0.9}, crate);
  Call("physics_set_density", {0, 3}, crate);
  EXPECT_FLOAT_EQ(BodyOf(crate)->GetFixtureList()->GetDensity(), 3);
  CInstance* bare = Instance_Create(0, 0, 0);
  EXPECT_EQ(Call("physics_get_friction", {0}, bare), -1);
  // The overlap test places the caller's body and walks the target.
  Box(1, 100, 0, 10, 10, 0);
  EXPECT_EQ(Call("physics_test_overlap", {85, 0, 0, 1}, crate), 1);
  EXPECT_EQ(Call("physics_test_overlap", {70, 0, 0, 1}, crate), 0);
  EXPECT_EQ(Call("physics_test_overlap", {70, 0, 0, -1}, crate), 0);  // itself, where it is not
  EXPECT_EQ(Call("physics_test_overlap", {crate->x, crate->y, 0, -1}, crate), 1);
  // Removing fixtures answers per instance of the target.
  EXPECT_EQ(Call("physics_remove_fixture", {-1, 0}, crate), 1);
  EXPECT_EQ(Call("physics_remove_fixture", {-1, 0}, crate), 0);
}

TEST_F(PhysicsBuiltinsTest, ParticleBuiltinsConvertGameUnits) {
  EXPECT_EQ(Call("physics_particle_create", {0, 10, 20, 30, 0, 0xFF, 1, 4}), 0);
  EXPECT_EQ(Call("physics_particle_count", {}), 1);
  const PhysicsParticleSystem& p = W().Particles();
  EXPECT_FLOAT_EQ(p.position[0].x, 1);
  EXPECT_FLOAT_EQ(p.velocity[0].x, 3);
  EXPECT_EQ(p.colour[0].r, 255);
  Call("physics_particle_set_radius", {2});
  EXPECT_FLOAT_EQ(Call("physics_particle_get_radius", {}), 2);
  Call("physics_particle_set_max_count", {50});
  Call("physics_particle_set_density", {2});
  Call("physics_particle_set_damping", {0.5});
  Call("physics_particle_set_gravity_scale", {0.25});
  EXPECT_EQ(Call("physics_particle_get_max_count", {}), 50);
  EXPECT_EQ(Call("physics_particle_get_density", {}), 2);
  EXPECT_EQ(Call("physics_particle_get_damping", {}), 0.5);
  EXPECT_EQ(Call("physics_particle_get_gravity_scale", {}), 0.25);
  Call("physics_particle_set_flags", {0, kParticleWall});
  EXPECT_EQ(p.flags[0], kParticleWall);
  // A group through the pending definition.
  Call("physics_particle_group_begin", {0, kParticleGroupRigid, 100, 0, 0, 0, 0, 0, 0xFFFFFF, 1, 1, 9});
  Call("physics_particle_group_box", {4, 4, 0});
  const double slot = Call("physics_particle_group_end", {});
  EXPECT_EQ(slot, 0);
  // A 0.8 m square on a lattice of 0.3 m (0.75 of a 0.4 m diameter): 3 x 3.
  EXPECT_EQ(Call("physics_particle_group_count", {slot}), 9);
  EXPECT_NEAR(Call("physics_particle_group_get_centre_x", {slot}), 100, 1e-3);
  EXPECT_EQ(Call("physics_particle_group_get_x", {slot}), 100);
  EXPECT_EQ(Call("physics_particle_get_group_flags", {slot}), kParticleGroupRigid);
  Call("physics_particle_set_group_flags", {slot, kParticleGroupSolid});
  EXPECT_EQ(Call("physics_particle_get_group_flags", {slot}), kParticleGroupSolid);
  EXPECT_FLOAT_EQ(Call("physics_particle_group_get_mass", {slot}), 9 * p.ParticleMass());
  EXPECT_EQ(Call("physics_particle_group_count", {7}), 0);  // a free slot
  // Data into a buffer; a missing buffer is reported.
  const double handle = Buffer_Create(256, BUFFER_GROW, 1);
  EXPECT_EQ(Call("physics_particle_get_data_particle", {0, handle, 16}), -1);
  RValue v;
  MakeUndefined(&v);
  Buffer_Get(static_cast<int32_t>(handle))->Read(6, &v);
  EXPECT_EQ(ValueToReal(&v), 4);
  EXPECT_NE(Said("physics_particle_group_get_data", {slot, 99, 2}).find("Illegal Buffer Index"), std::string::npos);
  Buffer_Delete(static_cast<int32_t>(handle));
  // A region from a list of coordinates (an odd last item is ignored).
  EXPECT_NE(Said("physics_particle_delete_region_poly", {77}).find("Data structure with index does not exist."),
            std::string::npos);
  const int32_t list = DsList_AllocIndex();
  DsListTable().Set(list, new CDS_List());
  for (double c : {90.0, -10.0, 110.0, -10.0, 110.0, 10.0, 90.0, 10.0, 5.0}) {
    RValue item;
    MakeReal(&item, c);
    DsList_Get(list)->Add(&item);
  }
  Call("physics_particle_delete_region_poly", {double(list)});
  W().Update(60, false);
  EXPECT_EQ(Call("physics_particle_count", {}), 1);  // the group's nine went
  Ds_DestroyList(list);
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// The physics library stops the process on values it cannot use: values
// that are not numbers, infinite or enormous, given to every built-in that
// hands values on, must leave a world that still steps.
TEST_F(PhysicsBuiltinsTest, OutOfRangeArgumentsNeverStopTheLibrary) {
  const double values[] = {NAN, INFINITY, -INFINITY, 1e30, -1e30, 0, -1};
  for (double v : values) {
    SCOPED_TRACE(v);
    CInstance* a = Instance_Create(0, 0, 0);
    CInstance* b = Instance_Create(40, 0, 0);
    a->image_angle = static_cast<float>(v);
    const double f = Call("physics_fixture_create", {});
    Call("physics_fixture_set_box_shape", {f, v, v});
    Call("physics_fixture_set_density", {f, v});
    Call("physics_fixture_set_linear_damping", {f, v});
    Call("physics_fixture_set_angular_damping", {f, v});
    Call("physics_fixture_bind", {f, double(a->id)});
    Call("physics_fixture_set_circle_shape", {f, v});
    Call("physics_fixture_bind_ext", {f, double(a->id), v, v});
    Call("physics_fixture_set_density", {f, 1});
    Call("physics_fixture_set_edge_shape", {f, v, 0, 10, v});
    Call("physics_fixture_bind", {f, double(b->id)});
    Call("physics_fixture_set_polygon_shape", {f});
    for (double p : {0.0, v, 10.0}) Call("physics_fixture_add_point", {f, p, p * 2});
    Call("physics_fixture_bind", {f, double(b->id)});
    Call("physics_apply_force", {v, v, v, v}, a);
    Call("physics_apply_impulse", {v, 0, v, 0}, a);
    Call("physics_apply_local_impulse", {0, v, 0, v}, a);
    Call("physics_apply_torque", {v}, a);
    Call("physics_apply_angular_impulse", {v}, a);
    Call("physics_mass_properties", {v, v, v, v}, a);
    Call("physics_set_density", {0, v}, a);
    Call("physics_test_overlap", {v, v, v, -1}, a);
    for (const char* name : {"phy_position_x", "phy_rotation", "phy_linear_velocity_y", "phy_angular_velocity",
                             "phy_speed_x", "phy_linear_damping"}) {
      RValue value;
      MakeReal(&value, v);
      BuiltinVariable_Write(a, BuiltinVariable_Find(name), kNoArrayIndex, &value);
    }
    const double ids[] = {double(a->id), double(b->id)};
    Call("physics_joint_revolute_create", {ids[0], ids[1], v, v, v, -v, 1, v, v, 1, 0});
    Call("physics_joint_prismatic_create", {ids[0], ids[1], v, 0, v, v, v, -v, 1, v, v, 1, 0});
    Call("physics_joint_pulley_create", {ids[0], ids[1], v, v, 0, v, 0, 0, 0, 0, v, 0});
    Call("physics_joint_wheel_create", {ids[0], ids[1], 0, 0, v, v, 1, v, v, v, v, 0});
    Call("physics_joint_rope_create", {ids[0], ids[1], 0, 0, v, 0, v, 0});
    const double d = Call("physics_joint_distance_create", {ids[0], ids[1], 0, 0, 40, 0, 0});
    for (int n = 0; n < 25; ++n) Call("physics_joint_set_value", {d, double(n), v});
    Call("physics_world_gravity", {v, v});
    Call("physics_particle_set_radius", {v});
    Call("physics_particle_create", {0, v, v, v, v, 0, v, 0});
    Call("physics_particle_group_begin", {0, kParticleGroupRigid, v, 0, v, v, 0, v, 0, 1, v, 0});
    Call("physics_particle_group_box", {3, 3, 0});
    Call("physics_particle_group_end", {});
    Call("physics_particle_delete_region_circle", {v, v, v});
    for (int frame = 0; frame < 3; ++frame) W().Update(60, false);
    Instance_Delete(a);
    Instance_Delete(b);
    W().SetGravity(0, 10);
  }
}

}  // namespace
}  // namespace kv
