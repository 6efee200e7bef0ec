// The built-ins on whole layers: creating, finding, depths, visibility,
// offsets and speeds, scripts and shaders, the target room, instances on
// layers, elements in general, forced depth, activation, and the texts for
// wrong counts and missing layers.
#include <cmath>

#include "tests/engine/resources/layers/layer_builtins_fixture.h"

namespace kv {
namespace {

TEST_F(LayerBuiltinsTest, CreateAndFindByNameOrIdOrDepth) {
  const double near = N("layer_create", {-10, "Near"});
  const double far = N("layer_create", {50});  // no name
  const double three = N("layer_create", {20, "Three", 99});  // a third argument is ignored
  EXPECT_EQ(N("layer_get_id", {"NEAR"}), near);
  EXPECT_EQ(N("layer_get_id", {"nothing"}), -1);
  EXPECT_EQ(N("layer_get_depth", {"Three"}), 20);
  EXPECT_EQ(N("layer_get_depth", {far}), 50);
  EXPECT_EQ(N("layer_exists", {three}), 1);
  EXPECT_EQ(N("layer_exists", {"Far"}), 0);
  EXPECT_EQ(A("layer_get_all"), (std::vector<double>{near, three, far}));
  // A number is looked up by its text form as a name.
  const double numbered = N("layer_create", {0, "7"});
  EXPECT_EQ(N("layer_get_id", {7}), numbered);
  // Depth lookups leave dynamic layers out.
  Room_CreateDynamicLayer(&room_, 30);
  EXPECT_EQ(A("layer_get_id_at_depth", {30}), std::vector<double>{-1});
  Room_CreateLayer(&room_, 30, "Thirty");
  EXPECT_EQ(A("layer_get_id_at_depth", {30}).size(), 1u);
  EXPECT_EQ(A("layer_get_all").size(), 5u);  // the dynamic one is not listed
  RValue name = Call("layer_get_name", {far});
  ASSERT_EQ(KindOf(&name), KIND_STRING);
  EXPECT_STREQ(StringValueText(&name), "");
  FreeValue(&name);
  name = Call("layer_get_name", {"near"});
  EXPECT_STREQ(StringValueText(&name), "Near");
  FreeValue(&name);
  EXPECT_EQ(N("layer_get_name", {12345}), -1);
}

TEST_F(LayerBuiltinsTest, SettersAndGettersOfTheLayerFields) {
  const double l = N("layer_create", {0, "L"});
  struct Case {
    const char* setter;
    const char* getter;
    double value, read;
  } cases[] = {
      {"layer_x", "layer_get_x", 12.5, 12.5},
      {"layer_y", "layer_get_y", -3, -3},
      {"layer_hspeed", "layer_get_hspeed", 0.25, 0.25},
      {"layer_vspeed", "layer_get_vspeed", -1, -1},
      {"layer_set_visible", "layer_get_visible", 0.4, 0},  // a bool: true above 0.5
      {"layer_set_visible", "layer_get_visible", 0.6, 1},
      {"layer_shader", "layer_get_shader", 3, 3},
      {"layer_script_end", "layer_get_script_end", 4, 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(N(c.setter, {l, c.value}), -1) << c.setter;
    EXPECT_EQ(N(c.getter, {"l"}), c.read) << c.getter;
  }
  EXPECT_EQ(Layer_ScriptInstance() != nullptr, true);  // a script made the script instance
  // Missing layers keep the defaults.
  struct Default {
    const char* getter;
    double fallback;
  } defaults[] = {{"layer_get_x", 0},       {"layer_get_hspeed", 0},         {"layer_get_visible", 0},
                  {"layer_get_depth", -1},  {"layer_get_script_begin", -1},  {"layer_get_shader", -1}};
  for (const Default& d : defaults) EXPECT_EQ(N(d.getter, {999}), d.fallback) << d.getter;
  EXPECT_EQ(TakeConsole(), "layer_get_visible() - could not find specified layer in current room\n"
                           "layer_get_depth() - layer not found in current room\n");
}

TEST_F(LayerBuiltinsTest, EveryTextForAMissingLayerOrAWrongCount) {
  struct Case {
    const char* name;
    std::initializer_list<Arg> args;
    const char* console;  // debug-console line, or null
    const char* error;    // error text, or null
  } cases[] = {
      {"layer_get_depth", {404}, "layer_get_depth() - layer not found in current room\n", nullptr},
      {"layer_destroy", {404}, "layer_destroy() - layer not found in current room\n", nullptr},
      {"layer_destroy_instances", {404}, "layer_destroy_instances() - can't find specified layer\n", nullptr},
      {"layer_has_instance", {404, 100001}, "layer_has_instance() - could not find specified layer in current room\n",
       nullptr},
      {"layer_set_visible", {404, 1}, "layer_set_visible() - could not find specified layer in current room\n",
       nullptr},
      {"layer_get_visible", {404}, "layer_get_visible() - could not find specified layer in current room\n", nullptr},
      {"layer_get_all_elements", {404}, "layer_get_all_elements() - can't find specified layer\n", nullptr},
      {"layer_depth", {404, 3}, "layer_depth() - can't find specified layer\n", nullptr},
      {"layer_get_element_layer", {404}, "layer_get_element_layer() - can't find specified element\n", nullptr},
      {"layer_get_element_type", {404}, "layer_get_element_type() - can't find specified element\n", nullptr},
      {"layer_element_move", {404, 1}, "layer_element_move() - can't find specified element\n", nullptr},
      {"layer_add_instance", {404, 100001}, nullptr,
       "layer_add_instance() - could not find specified layer in current room"},
      {"layer_get_depth", {}, nullptr, "layer_get_depth() - wrong number of arguments"},
      {"layer_x", {1}, nullptr, "layer_x() - wrong number of arguments"},
      {"layer_get_id_at_depth", {}, nullptr, "layer_get_id_at_depth() - takes a single argument"},
      {"layer_create", {}, nullptr, "layer_create() - must have at least 1 argument"},
      {"layer_destroy_instances", {1, 2}, nullptr, "layer_destroy_instances() - takes one argument"},
      {"layer_get_all", {1}, nullptr, "layer_get_all() - doesn't take any arguments"},
      {"layer_get_all_elements", {}, nullptr, "layer_get_all_elements() - takes one argument"},
      {"layer_get_name", {}, nullptr, "layer_get_name() - takes a layer name or ID"},
      {"layer_depth", {1}, nullptr, "layer_depth() - wrong number of parameters"},
      {"layer_get_element_layer", {}, nullptr, "layer_get_element_layer() - takes a single parameter"},
      {"layer_get_element_type", {1, 2}, nullptr, "layer_get_element_type() - takes a single parameter"},
      {"layer_element_move", {1}, nullptr, "layer_element_move() - takes two parameters"},
      {"layer_force_draw_depth", {1}, nullptr, "layer_force_draw_depth() - takes two parameters"},
      {"layer_is_draw_depth_forced", {1}, nullptr, "layer_is_draw_depth_forced() - wrong number of arguments"},
  };
  for (const Case& c : cases) {
    RValue r = Call(c.name, c.args);
    FreeValue(&r);
    EXPECT_EQ(TakeConsole(), c.console != nullptr ? c.console : "") << c.name;
    const std::string error = TakeError();
    if (c.error == nullptr) {
      EXPECT_EQ(error, "") << c.name;
    } else {
      EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
  }
  // Without a room the element functions say the room is invalid.
  World_CurrentRoom() = nullptr;
  EXPECT_EQ(N("layer_get_element_type", {0}), -1);
  EXPECT_EQ(TakeConsole(), "layer_get_element_type() - room is invalid\n");
}

TEST_F(LayerBuiltinsTest, TheTargetRoomNamesAnotherRoomAndFallsBackToTheCurrentOne) {
  EXPECT_EQ(N("layer_get_target_room"), -1);
  RValue r = Call("layer_set_target_room", {999});
  EXPECT_EQ(KindOf(&r), KIND_UNDEFINED);  // no result set
  EXPECT_EQ(N("layer_get_target_room"), 999);
  // No room 999: the current room.
  const double l = N("layer_create", {4, "Here"});
  EXPECT_NE(Room_GetLayer(&room_, static_cast<int32_t>(l)), nullptr);
  Room_ResetSlots(1);
  CRoom* other = Room_SetSlot(0, "room_other");
  Call("layer_set_target_room", {0});
  const double there = N("layer_create", {4, "There"});
  EXPECT_NE(Room_GetLayer(other, static_cast<int32_t>(there)), nullptr);
  EXPECT_EQ(Room_GetLayer(&room_, static_cast<int32_t>(there)), nullptr);
  EXPECT_EQ(N("layer_exists", {"Here"}), 0);
  // Another room gets an element for the instance id, the live instance stays.
  MakeObject(0, "obj");
  CInstance* i = Instance_Create(0, 0, 0);
  Layer_AddInstance(&room_, Room_GetLayer(&room_, static_cast<int32_t>(l)), i);
  N("layer_add_instance", {"There", i->id});
  EXPECT_EQ(Room_GetInstanceLayerId(other, i->id), there);
  EXPECT_EQ(i->layer, l);
  EXPECT_EQ(N("layer_has_instance", {"There", i->id}), -1);  // the live instance's own fields count
  Call("layer_reset_target_room");
  EXPECT_EQ(N("layer_get_target_room"), -1);
  EXPECT_EQ(N("layer_has_instance", {l, i->id}), 1);
  Room_FreeAll();
}

TEST_F(LayerBuiltinsTest, InstancesMoveBetweenLayersAndAreFoundByObject) {
  MakeObject(0, "obj_parent");
  MakeObject(1, "obj_child", 0);
  MakeObject(2, "obj_other");
  const double a = N("layer_create", {10, "A"});
  const double b = N("layer_create", {20, "B"});
  CInstance* child = Room_CreateInstanceOnLayer(0, 0, static_cast<int32_t>(a), 1);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(N("layer_has_instance", {a, 0}), 1);  // a descendant of the object
  EXPECT_EQ(N("layer_has_instance", {a, 1}), 1);
  EXPECT_EQ(N("layer_has_instance", {a, 2}), -1);
  EXPECT_EQ(N("layer_has_instance", {a, child->id}), 1);
  N("layer_add_instance", {"B", child->id});
  EXPECT_EQ(child->layer, b);
  EXPECT_EQ(child->depth, 20);
  EXPECT_EQ(N("layer_has_instance", {a, child->id}), -1);
  EXPECT_EQ(N("layer_has_instance", {a, 100999}), -1);
  EXPECT_EQ(TakeConsole(), "layer_has_instance() - could not find specified instance\n");
  N("layer_add_instance", {"B", 100999});
  EXPECT_NE(TakeError().find("layer_add_instance() - could not find specified instance"), std::string::npos);
}

TEST_F(LayerBuiltinsTest, DestroyingLayersAndTheirInstances) {
  MakeObject(0, "obj");
  BindLog(0, EVENT_DESTROY, 0, "destroy");
  const double keep = N("layer_create", {0, "Keep"});
  const double gone = N("layer_create", {5, "Gone"});
  CInstance* a = Room_CreateInstanceOnLayer(0, 0, static_cast<int32_t>(keep), 0);
  CInstance* b = Room_CreateInstanceOnLayer(0, 0, static_cast<int32_t>(gone), 0);
  N("layer_destroy_instances", {keep});
  EXPECT_EQ(TakeLog(), std::vector<std::string>{"destroy:" + Id(a)});
  EXPECT_EQ(N("layer_exists", {keep}), 1);  // the layer stays
  N("layer_destroy", {"gone"});
  EXPECT_EQ(TakeLog(), std::vector<std::string>{"destroy:" + Id(b)});
  EXPECT_EQ(N("layer_exists", {gone}), 0);
}

TEST_F(LayerBuiltinsTest, LayerDepthRequeuesItsInstancesUnlessUnchanged) {
  MakeObject(0, "obj");
  const double l = N("layer_create", {10, "L"});
  CInstance* i = Room_CreateInstanceOnLayer(0, 0, static_cast<int32_t>(l), 0);
  Pending_DepthChanges().Clear();
  N("layer_depth", {l, 10});
  EXPECT_TRUE(Pending_DepthChanges().Empty());
  N("layer_depth", {l, -30});
  EXPECT_EQ(N("layer_get_depth", {l}), -30);
  EXPECT_EQ(i->depth, -30);
  EXPECT_EQ(Pending_DepthChanges().Count(), 1);
  Pending_DepthChanges().Clear();
}

TEST_F(LayerBuiltinsTest, ElementsInGeneral) {
  const double a = N("layer_create", {0, "A"});
  const double b = N("layer_create", {1, "B"});
  const double e0 = N("layer_sprite_create", {a, 0, 0, 1});
  const double e1 = N("layer_tile_create", {a, 0, 0, 1, 0, 0, 4, 4});
  EXPECT_EQ(A("layer_get_all_elements", {a}), (std::vector<double>{e1, e0}));
  EXPECT_EQ(N("layer_get_element_layer", {e0}), a);
  EXPECT_EQ(N("layer_get_element_type", {e0}), kLayerElementSprite);
  EXPECT_EQ(N("layer_get_element_type", {e1}), kLayerElementTile);
  N("layer_element_move", {e0, b});
  EXPECT_EQ(N("layer_get_element_layer", {e0}), b);
  N("layer_element_move", {e0, 404});
  EXPECT_EQ(TakeConsole(), "layer_element_move() - can't find target layer\n");
}

TEST_F(LayerBuiltinsTest, ForcedDrawDepthKeepsItsLastDepth) {
  EXPECT_EQ(N("layer_is_draw_depth_forced"), 0);
  RValue r = Call("layer_force_draw_depth", {1, -250.7});
  EXPECT_EQ(KindOf(&r), KIND_UNDEFINED);
  EXPECT_EQ(N("layer_is_draw_depth_forced"), 1);
  EXPECT_EQ(N("layer_get_forced_depth"), -250);
  Call("layer_force_draw_depth", {0, 9});
  EXPECT_EQ(N("layer_is_draw_depth_forced"), 0);
  EXPECT_EQ(N("layer_get_forced_depth"), 9);  // read also while not forced
}

TEST_F(LayerBuiltinsTest, ActivationWalksTheDeactivatedBackAndTheActiveFront) {
  MakeObject(0, "obj");
  const double l = N("layer_create", {0, "L"});
  std::vector<CInstance*> made;
  for (int k = 0; k < 3; ++k) made.push_back(Room_CreateInstanceOnLayer(0, 0, static_cast<int32_t>(l), 0));
  Pending_Activation().Clear();
  EXPECT_EQ(N("instance_deactivate_layer", {l}), 0);
  for (CInstance* i : made) EXPECT_TRUE(i->deactivated);
  EXPECT_EQ(Pending_Activation().Count(), 3);
  Pending_Activation().Clear();
  made[1]->SetDeactivated(false);  // front; the walk from the back stops there
  EXPECT_EQ(N("instance_activate_layer", {"l"}), 0);
  EXPECT_FALSE(made[0]->deactivated);
  EXPECT_FALSE(made[2]->deactivated);
  EXPECT_EQ(Pending_Activation().Count(), 2);
  Pending_Activation().Clear();
  SyncDeactivation();
}

}  // namespace
}  // namespace kv
