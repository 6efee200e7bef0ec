// The instance and collision built-ins, called through the built-in table.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "collision_fixture.h"
#include "engine/core/builtin_function.h"
#include "engine/core/console.h"
#include "engine/core/error_report.h"
#include "engine/data/ds/ds_entries.h"
#include "engine/data/ds/ds_handles.h"
#include "engine/data/ds/ds_list.h"
#include "engine/world/deactivation.h"
#include "engine/world/instance_builtins.h"
#include "engine/world/instance_variables.h"
#include "tests/support/builtin_call.h"

namespace kv {
namespace {

RValue Num(double d) {
  RValue v;
  MakeReal(&v, d);
  return v;
}

class InstanceBuiltinsTest : public CollisionTest {
 protected:
  void SetUp() override {
    CollisionTest::SetUp();
    GetConsoleSettings().headless = true;
    InitInstanceFunctions();
  }

  // Calls the built-in by name; the result is returned (numbers and
  // objects only, so nothing needs releasing).
  RValue Call(const char* name, CInstance* self, std::vector<RValue> args, CInstance* other = nullptr) {
    return test_support::CallBuiltinNamed(name, args, self, other);
  }
  double Real(const char* name, CInstance* self, std::vector<RValue> args, CInstance* other = nullptr) {
    const RValue r = Call(name, self, std::move(args), other);
    EXPECT_EQ(KindOf(&r), static_cast<uint32_t>(KIND_NUMBER)) << name;
    return r.real;
  }
  static bool ErrorSaid(const char* text) { return LastErrorText().find(text) != std::string::npos; }
};

TEST_F(InstanceBuiltinsTest, RegisteredInOrderWithTheirArgumentCounts) {
  const char* order[] = {"collision_point", "collision_line_list", "place_meeting", "distance_to_object",
                         "instance_create", "instance_destroy", "instance_id_get", "instance_activate_region"};
  int last = -1;
  for (const char* name : order) {
    const int id = Builtin_FindIndex(name);
    EXPECT_GT(id, last) << name;
    last = id;
  }
  struct Count {
    const char* name;
    int argc;
  };
  for (const Count& c : {Count{"collision_rectangle_list", 9}, Count{"instance_destroy", -1},
                         Count{"instance_deactivate_region_special", 8}, Count{"instance_activate_all", 0}}) {
    int argc = 99;
    ASSERT_TRUE(Builtin_GetInfo(Builtin_FindIndex(c.name), nullptr, nullptr, &argc, nullptr)) << c.name;
    EXPECT_EQ(argc, c.argc) << c.name;
  }
  EXPECT_EQ(Builtin_Count(), 44);
  Builtin_FreeTable();
  World_Modes().layerEra = true;
  InitInstanceFunctions();
  EXPECT_EQ(Builtin_FindIndex("instance_create"), -1);
  EXPECT_EQ(Builtin_Count(), 43);
}

TEST_F(InstanceBuiltinsTest, CreationRunsPreCreateThenCreate) {
  SpriteObject(0, kSquare16);
  BindLog(0, EVENT_PRECREATE, 0, "pre");
  BindLog(0, EVENT_CREATE, 0, "create");
  const double id = Real("instance_create", nullptr, {Num(5), Num(6), Num(0)});
  CInstance* i = Instance_Find(static_cast<int32_t>(id));
  ASSERT_NE(i, nullptr);
  EXPECT_TRUE(i->create_done);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"pre:" + Id(i), "create:" + Id(i)}));
  const double deepId = Real("instance_create_depth", nullptr, {Num(0), Num(0), Num(-50), Num(0)});
  CInstance* deep = Instance_Find(static_cast<int32_t>(deepId));
  ASSERT_NE(deep, nullptr);
  EXPECT_FLOAT_EQ(deep->depth, -50);
  EXPECT_EQ(Real("instance_create", nullptr, {Num(0), Num(0), Num(7)}), -1);
  EXPECT_TRUE(ErrorSaid("Creating instance for non-existing object: 7"));
  // Instance-reference mode hands out the instance itself.
  World_Modes().scriptObjects = true;
  const RValue ref = Call("instance_create", nullptr, {Num(1), Num(2), Num(0)});
  ASSERT_EQ(KindOf(&ref), static_cast<uint32_t>(KIND_OBJECT));
  EXPECT_FLOAT_EQ(static_cast<CInstance*>(ref.obj)->x, 1);
}

TEST_F(InstanceBuiltinsTest, CreationOnLayers) {
  SpriteObject(0, kSquare16);
  EXPECT_EQ(Real("instance_create_layer", nullptr, {Num(0), Num(0), Num(3), Num(0)}), -4);
  RValue name;
  MakeString(&name, "Walls");
  EXPECT_THROW(Call("instance_create_layer", nullptr, {Num(0), Num(0), name, Num(0)}), ScriptError);
  FreeValue(&name);
  World_InstanceLayerServices().createOnLayer = [](float x, float y, int layer, int object) {
    return layer == 3 ? Room_CreateInstanceAtDepth(x, y, 100, object) : nullptr;
  };
  BindLog(0, EVENT_CREATE, 0, "create");
  const double id = Real("instance_create_layer", nullptr, {Num(4), Num(4), Num(3), Num(0)});
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"create:" + std::to_string(static_cast<int>(id))}));
  EXPECT_EQ(Real("instance_create_layer", nullptr, {Num(4), Num(4), Num(3), Num(9)}), -4);
  World_InstanceLayerServices() = InstanceLayerServices{};
}

TEST_F(InstanceBuiltinsTest, CopyTakesTheStateButNotTheIdOrTheCreateEvent) {
  SpriteObject(0, kSquare16);
  BindLog(0, EVENT_CREATE, 0, "create");
  CInstance* me = Place(0, 30, 40);
  me->SetHSpeed(3);
  const double id = Real("instance_copy", me, {Num(0)});
  CInstance* copy = Instance_Find(static_cast<int32_t>(id));
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, me);
  EXPECT_EQ(copy->id, static_cast<int32_t>(id));
  EXPECT_FLOAT_EQ(copy->hspeed, 3);
  EXPECT_FLOAT_EQ(copy->x, 30);
  EXPECT_TRUE(TakeLog().empty());
  EXPECT_TRUE(Pending_DepthChanges().Items().back() == copy);
  Real("instance_copy", me, {Num(1)});
  EXPECT_EQ(TakeLog().size(), 1u);
}

TEST_F(InstanceBuiltinsTest, DestroyRunsEventsOncePerInstance) {
  SpriteObject(0, kSquare16);
  BindLog(0, EVENT_DESTROY, 0, "destroy");
  BindLog(0, EVENT_CLEANUP, 0, "cleanup");
  CInstance* me = Place(0, 0, 0);
  CInstance* a = Place(0, 0, 0);
  CInstance* b = Place(0, 0, 0);
  Call("instance_destroy", me, {});
  Call("instance_destroy", me, {});
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"destroy:" + Id(me), "cleanup:" + Id(me)}));
  EXPECT_TRUE(me->marked);
  Call("instance_destroy", me, {Num(0), Num(0)});  // the rest of object 0, clean-up only
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"cleanup:" + Id(a), "cleanup:" + Id(b)}));
  EXPECT_EQ(Instance_PendingRemovalCount(), 3);
  Call("instance_destroy", me, {Num(a->id)});  // marked: not live any more
  EXPECT_TRUE(TakeLog().empty());
}

TEST_F(InstanceBuiltinsTest, CountingAndFinding) {
  SpriteObject(0, kSquare16);
  SpriteObject(1, kSquare16);
  SpriteObject(2, kSquare16, 1);
  CInstance* a = Place(0, 10, 0);
  CInstance* b = Place(1, 20, 0);
  CInstance* c = Place(2, 0, 10);  // same distance from the origin as a
  EXPECT_EQ(Real("instance_nearest", nullptr, {Num(0), Num(0), Num(-3)}), a->id);  // first met wins the tie
  EXPECT_EQ(Real("instance_furthest", nullptr, {Num(0), Num(0), Num(-3)}), b->id);
  EXPECT_EQ(Real("instance_nearest", nullptr, {Num(0), Num(0), Num(b->id)}), -4);
  EXPECT_EQ(Real("instance_id_get", nullptr, {Num(1)}), b->id);
  EXPECT_EQ(Real("instance_id_get", nullptr, {Num(3)}), -4);
  EXPECT_EQ(Real("instance_number", a, {Num(1)}), 2);  // 1 and its child 2
  EXPECT_EQ(Real("instance_number", a, {Num(-3)}), 3);
  Call("instance_change", a, {Num(1), Num(0)});
  EXPECT_EQ(Real("instance_number", a, {Num(1)}), 3);  // changed this step, still counted
  UpdateActiveLists();
  EXPECT_EQ(Real("instance_find", a, {Num(1), Num(1)}), c->id);
  EXPECT_EQ(Real("instance_find", a, {Num(1), Num(3)}), -4);
  EXPECT_EQ(Real("instance_exists", nullptr, {Num(2)}), 1);
  Instance_DeactivateObject(nullptr, nullptr, 2);
  EXPECT_EQ(Real("instance_find", nullptr, {Num(2), Num(0)}), -4);
  EXPECT_EQ(Real("instance_exists", nullptr, {Num(2)}), 0);
  InstallCollisionVariableAccessors();
  RValue v;
  MakeUndefined(&v);
  ASSERT_TRUE(GetInstanceVariable(a, BuiltinVariable_Find("instance_count"), kNoArrayIndex, &v));
  EXPECT_EQ(v.real, 3);
  ASSERT_TRUE(GetInstanceVariable(a, BuiltinVariable_Find("instance_id"), 0, &v));
  EXPECT_EQ(v.real, Real("instance_id_get", nullptr, {Num(0)}));
}

TEST_F(InstanceBuiltinsTest, SpriteChangeNeedsAnExistingSprite) {
  SpriteObject(0, kSquare16);
  CInstance* me = Place(0, 0, 0);
  Call("instance_sprite", me, {Num(kWide)});
  EXPECT_EQ(me->sprite_index, kWide);
  Call("instance_sprite", me, {Num(77)});
  EXPECT_EQ(me->sprite_index, kWide);
  EXPECT_TRUE(ErrorSaid("Setting instance to non-existing sprite: 77"));
}

TEST_F(InstanceBuiltinsTest, DeactivatingAndActivatingByRegion) {
  SpriteObject(0, kSquare16);
  SpriteObject(1, -1);  // no sprite: regions see its position
  CInstance* me = Place(0, 10, 10);
  CInstance* touching = Place(0, 100, 50);  // box starts on the region's right edge
  CInstance* outside = Place(0, 101, 50);
  CInstance* dot = Place(1, 50, 50);
  Call("instance_deactivate_region", me, {Num(0), Num(0), Num(100), Num(100), Num(1), Num(1)});
  EXPECT_FALSE(me->deactivated);
  EXPECT_TRUE(touching->deactivated);
  EXPECT_FALSE(outside->deactivated);
  EXPECT_TRUE(dot->deactivated);
  UpdateActiveLists();
  Call("instance_activate_region", nullptr, {Num(40), Num(40), Num(20), Num(20), Num(1)});
  EXPECT_FALSE(dot->deactivated);
  EXPECT_TRUE(touching->deactivated);
  Call("instance_activate_all", nullptr, {});
  UpdateActiveLists();
  EXPECT_FALSE(touching->deactivated);
  // Outside instead of inside.
  Call("instance_deactivate_region", me, {Num(0), Num(0), Num(100), Num(100), Num(0), Num(0)});
  EXPECT_TRUE(outside->deactivated);
  EXPECT_FALSE(touching->deactivated);
}

TEST_F(InstanceBuiltinsTest, SpecialRegionKeepsAndForces) {
  SpriteObject(0, kSquare16);
  SpriteObject(1, kSquare16);
  SpriteObject(2, kSquare16, 1);
  CInstance* kept = Place(2, 10, 10);     // inside, kept through its parent 1
  CInstance* plain = Place(0, 10, 10);    // inside
  CInstance* forced = Place(0, 500, 500); // outside, forced by id
  RValue keep, force;
  MakeUndefined(&keep);
  MakeUndefined(&force);
  RValue one = Num(1), id = Num(forced->id);
  ArraySetElement(&keep, &one, 0);
  ArraySetElement(&force, &id, 0);
  Call("instance_deactivate_region_special", nullptr,
       {Num(0), Num(0), Num(100), Num(100), Num(1), Num(0), keep, force});
  EXPECT_FALSE(kept->deactivated);
  EXPECT_TRUE(plain->deactivated);
  EXPECT_TRUE(forced->deactivated);
  FreeValue(&keep);
  FreeValue(&force);
  Call("instance_activate_object", nullptr, {Num(0)});
  EXPECT_FALSE(plain->deactivated);
  EXPECT_FALSE(forced->deactivated);
  Call("instance_deactivate_all", kept, {Num(1)});
  EXPECT_FALSE(kept->deactivated);
  EXPECT_TRUE(plain->deactivated);
  Call("instance_activate_object", nullptr, {Num(plain->id)});
  EXPECT_FALSE(plain->deactivated);
}

TEST_F(InstanceBuiltinsTest, ByPosition) {
  SpriteObject(0, kSquare16);
  SpriteObject(1, kSquare16);
  BindLog(0, EVENT_DESTROY, 0, "destroy");
  CInstance* hit = Place(0, 0, 0);
  CInstance* miss = Place(0, 50, 0);
  CInstance* changed = Place(0, 100, 0);
  Call("position_destroy", nullptr, {Num(5), Num(5)});
  EXPECT_TRUE(hit->marked);
  EXPECT_FALSE(miss->marked);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"destroy:" + Id(hit)}));
  Call("position_change", nullptr, {Num(105), Num(5), Num(1), Num(0)});
  EXPECT_EQ(changed->object_index, 1);
  EXPECT_EQ(miss->object_index, 0);
  Call("position_change", nullptr, {Num(55), Num(5), Num(8), Num(0)});
  EXPECT_TRUE(ErrorSaid("Asking to change into non-existing object: 8"));
}

TEST_F(InstanceBuiltinsTest, CollisionBuiltinsAndTheirLists) {
  UseTree(true);
  SpriteObject(0, kSquare16);
  CInstance* me = Place(0, 0, 0);
  CInstance* near = Place(0, 20, 0);
  CInstance* far = Place(0, 60, 0);
  EXPECT_EQ(Real("collision_rectangle", me, {Num(0), Num(0), Num(100), Num(10), Num(me->id), Num(0), Num(1)}), -4);
  EXPECT_EQ(Real("collision_line", me, {Num(0), Num(5), Num(40), Num(5), Num(-3), Num(0), Num(1)}), near->id);
  const RValue meets = Call("position_meeting", me, {Num(61), Num(1), Num(-3)});
  EXPECT_EQ(KindOf(&meets), static_cast<uint32_t>(KIND_BOOL));
  EXPECT_EQ(meets.real, 1);
  EXPECT_EQ(Real("place_meeting", me, {Num(10), Num(0), Num(0)}), 1);
  EXPECT_EQ(Real("distance_to_object", me, {Num(-4)}), 1000000);
  // A list that does not exist: reported, no result.
  const RValue none = Call("collision_rectangle_list", me,
                           {Num(0), Num(0), Num(100), Num(10), Num(-3), Num(0), Num(0), Num(12345), Num(1)});
  EXPECT_EQ(KindOf(&none), static_cast<uint32_t>(KIND_UNDEFINED));
  EXPECT_TRUE(ErrorSaid("Data structure with index does not exist."));
  const int32_t list = DsList_Create();
  EXPECT_EQ(Real("collision_rectangle_list", me,
                 {Num(100), Num(0), Num(0), Num(10), Num(-3), Num(0), Num(0), Num(list), Num(1)}),
            3);
  CDS_List* l = DsList_Get(list);
  ASSERT_EQ(l->Size(), 3);
  // Sorted by distance from the rectangle's middle (50, 5).
  EXPECT_EQ(l->GetItem(0)->real, far->id);
  EXPECT_EQ(l->GetItem(1)->real, near->id);
  EXPECT_EQ(l->GetItem(2)->real, me->id);
  Ds_DestroyList(list);
}

}  // namespace
}  // namespace kv
