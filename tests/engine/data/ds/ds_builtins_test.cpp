// The ds_* built-ins through the built-in table: handles, reports, marks
// and nesting.
#include "tests/engine/data/ds/ds_test_support.h"

namespace kv::test {
namespace {

using DsBuiltinsTest = DsTest;

TEST_F(DsBuiltinsTest, BadHandlesAreReportedWithoutStopping) {
  const double grid = CallReal("ds_grid_create", {2, 2});
  Call("ds_grid_destroy", {grid});
  ASSERT_TRUE(NothingReported());
  struct Case {
    const char* name;
    std::vector<Val> args;
  };
  const Case cases[] = {
      {"ds_list_size", {99}},        {"ds_stack_pop", {5}},          {"ds_queue_head", {-1}},
      {"ds_map_size", {0}},          {"ds_priority_find_min", {3}},  {"ds_grid_get", {grid, 0, 0}},
      {"ds_stack_push", {0}},        {"ds_list_add", {0}},           {"ds_map_find_value", {7, "k"}},
      {"ds_grid_destroy", {grid}},   {"ds_stack_destroy", {0}},      {"ds_list_destroy", {-1}},
      {"ds_map_destroy", {1000000}}, {"ds_list_copy", {0, 0}},       {"ds_grid_set", {grid, 0, 0, 1}},
  };
  // Destroy ignores a free slot inside the table, and tables never shrink, so
  // the map handle must lie beyond any table another test could have grown.
  for (const Case& c : cases) {
    Val result;
    EXPECT_NO_THROW(test_support::CallBuiltinInto(&result.v, c.name, c.args));
    EXPECT_TRUE(ReportedBadHandle()) << c.name;
    EXPECT_TRUE(result.undefined()) << c.name;
  }
  // Width and height preset 0.
  EXPECT_EQ(CallReal("ds_grid_width", {grid}), 0);
  EXPECT_TRUE(ReportedBadHandle());
}

TEST_F(DsBuiltinsTest, HandlesAreReusedLowestFirstPerKind) {
  EXPECT_EQ(CallReal("ds_list_create"), 0);
  EXPECT_EQ(CallReal("ds_list_create"), 1);
  EXPECT_EQ(CallReal("ds_list_create"), 2);
  Call("ds_list_destroy", {1});
  EXPECT_EQ(CallReal("ds_exists", {1, kDsTypeList}), 0);
  EXPECT_EQ(CallReal("ds_map_create"), 0);  // maps number their own handles
  EXPECT_EQ(CallReal("ds_list_create"), 1);
  EXPECT_EQ(CallReal("ds_exists", {1, kDsTypeList}), 1);
  for (int i = 0; i < 20; ++i) CallReal("ds_stack_create");
  EXPECT_EQ(DsStackTable().Capacity(), 32);
  EXPECT_EQ(CallReal("ds_exists", {"2", kDsTypeList}), 1);  // a string names a handle too
  for (int kind : {0, 7}) EXPECT_EQ(CallReal("ds_exists", {0, kind}), 0);
  EXPECT_EQ(CallReal("ds_exists", {-1, kDsTypeMap}), 0);
  EXPECT_TRUE(NothingReported());
}

TEST_F(DsBuiltinsTest, DestroyingTwice) {
  const double list = CallReal("ds_list_create");
  Call("ds_list_destroy", {list});
  Call("ds_list_destroy", {list});
  const double map = CallReal("ds_map_create");
  Call("ds_map_destroy", {map});
  Call("ds_map_destroy", {map});
  EXPECT_TRUE(NothingReported());
  const double stack = CallReal("ds_stack_create");
  Call("ds_stack_destroy", {stack});
  EXPECT_TRUE(NothingReported());
  Call("ds_stack_destroy", {stack});
  EXPECT_TRUE(ReportedBadHandle());
}

TEST_F(DsBuiltinsTest, StackQueueAndListValuesFlowInArgumentOrder) {
  const double s = CallReal("ds_stack_create");
  Call("ds_stack_push", {s});  // the handle alone: reported
  EXPECT_TRUE(ReportedBadHandle());
  Call("ds_stack_push", {s, "a", "b", "c"});
  EXPECT_EQ(Call("ds_stack_pop", {s}).str(), "c");
  EXPECT_EQ(Call("ds_stack_top", {s}).str(), "b");
  const double q = CallReal("ds_queue_create");
  Call("ds_queue_enqueue", {q});  // the handle alone: silent
  EXPECT_TRUE(NothingReported());
  Call("ds_queue_enqueue", {q, 1, 2, 3});
  EXPECT_EQ(Call("ds_queue_dequeue", {q}).real(), 1);
  EXPECT_EQ(Call("ds_queue_tail", {q}).real(), 3);
  const double l = CallReal("ds_list_create");
  Call("ds_list_add", {l, "x", "y"});
  EXPECT_EQ(Call("ds_list_set_post", {l, 0, "z"}).str(), "x");
  EXPECT_EQ(Call("ds_list_set_pre", {l, 3, "w"}).str(), "w");
  EXPECT_EQ(CallReal("ds_list_size", {l}), 4);
  EXPECT_EQ(CallReal("ds_list_find_index", {l, "y"}), 1);
  EXPECT_TRUE(Call("ds_list_find_value", {l, 9}).undefined());
  // Empty structures give undefined without a report.
  Call("ds_stack_clear", {s});
  EXPECT_TRUE(Call("ds_stack_pop", {s}).undefined());
  Call("ds_queue_clear", {q});
  EXPECT_TRUE(Call("ds_queue_head", {q}).undefined());
  EXPECT_TRUE(NothingReported());
}

TEST_F(DsBuiltinsTest, MapAddSetAndReplaceResults) {
  const double m = CallReal("ds_map_create");
  EXPECT_EQ(CallReal("ds_map_add", {m, "k", 1}), 1);
  EXPECT_EQ(CallReal("ds_map_add", {m, "k", 2}), 0);
  EXPECT_EQ(Call("ds_map_find_value", {m, "k"}).real(), 1);
  EXPECT_EQ(CallReal("ds_map_replace", {m, "k", 3}), 1);
  EXPECT_EQ(CallReal("ds_map_replace", {m, "new", 4}), 0);
  EXPECT_EQ(Call("ds_map_find_value", {m, "k"}).real(), 3);
  EXPECT_EQ(Call("ds_map_set_post", {m, "absent", 5}).real(), 5);
  EXPECT_EQ(Call("ds_map_set_post", {m, "absent", 6}).real(), 5);
  EXPECT_EQ(Call("ds_map_set_pre", {m, "absent", 7}).real(), 7);
  EXPECT_EQ(CallReal("ds_map_size", {m}), 3);
  Call("ds_map_delete", {m, "absent"});
  Call("ds_map_delete", {m, "absent"});
  EXPECT_EQ(CallReal("ds_map_exists", {m, "absent"}), 0);
  EXPECT_TRUE(Call("ds_map_find_next", {m, "nothing"}).undefined());
  // A walk from find_first visits every key once.
  int keys = 0;
  for (Val k = Call("ds_map_find_first", {m}); !k.undefined(); k = Call("ds_map_find_next", {m, k})) ++keys;
  EXPECT_EQ(keys, 2);
  EXPECT_TRUE(NothingReported());
}

TEST_F(DsBuiltinsTest, NestedHandlesMustBePlainLiveNumbers) {
  const double m = CallReal("ds_map_create");
  for (int i = 0; i < 4; ++i) CallReal("ds_list_create");
  EXPECT_EQ(CallReal("ds_map_add_list", {m, "l", "3"}), 0);
  EXPECT_TRUE(Reported("Invalid list index for value"));
  EXPECT_EQ(CallReal("ds_map_add_list", {m, "l", 9}), 0);
  EXPECT_TRUE(Reported("Invalid list index for value"));
  EXPECT_EQ(CallReal("ds_map_add_map", {m, "m", 5}), 0);
  EXPECT_TRUE(Reported("Invalid map index for value"));
  EXPECT_EQ(CallReal("ds_map_size", {m}), 0);
  // The replace form converts the argument, so the string names list 3.
  EXPECT_EQ(CallReal("ds_map_replace_list", {m, "l", "3"}), 0);
  EXPECT_TRUE(NothingReported());
  EXPECT_EQ(CallReal("ds_map_replace_map", {m, "self", m}), 0);
  EXPECT_TRUE(Reported("Unable to use same map for replace"));
  // Reads hand the nested handle out as a plain value.
  const Val nested = Call("ds_map_find_value", {m, "l"});
  EXPECT_EQ(nested.v.kind, KIND_STRING);
  EXPECT_EQ(nested.str(), "3");
  Call("ds_map_destroy", {m});
  EXPECT_EQ(CallReal("ds_exists", {3, kDsTypeList}), 0);
}

TEST_F(DsBuiltinsTest, DestroyingAMapDestroysItsMarkedChildren) {
  const double outer = CallReal("ds_map_create");
  const double innerMap = CallReal("ds_map_create");
  const double innerList = CallReal("ds_list_create");
  const double grandChild = CallReal("ds_map_create");
  EXPECT_EQ(CallReal("ds_map_add_list", {outer, "list", innerList}), 1);
  EXPECT_EQ(CallReal("ds_map_add_map", {outer, "map", innerMap}), 1);
  Call("ds_list_add", {innerList, grandChild});
  Call("ds_list_mark_as_map", {innerList, 0});
  const Val plain = Call("ds_map_find_value", {outer, "map"});
  EXPECT_EQ(plain.v.kind, KIND_NUMBER);  // the mark is cut off
  const double other = CallReal("ds_map_create");
  Call("ds_map_add", {other, "copy", plain});  // not an owner
  Call("ds_map_destroy", {outer});
  EXPECT_EQ(CallReal("ds_exists", {innerMap, kDsTypeMap}), 0);
  EXPECT_EQ(CallReal("ds_exists", {innerList, kDsTypeList}), 0);
  EXPECT_EQ(CallReal("ds_exists", {grandChild, kDsTypeMap}), 0);
  EXPECT_EQ(CallReal("ds_exists", {other, kDsTypeMap}), 1);
  Call("ds_map_destroy", {other});  // its number names a dead map: fine
  EXPECT_TRUE(NothingReported());
}

TEST_F(DsBuiltinsTest, ListMarksSurviveReadsAndCopies) {
  const double l = CallReal("ds_list_create");
  const double child = CallReal("ds_map_create");
  Call("ds_list_add", {l, child});
  EXPECT_TRUE(Call("ds_list_mark_as_list", {l, 5}).undefined());
  const Val marked = Call("ds_list_mark_as_map", {l, 0});
  EXPECT_EQ(marked.v.kind, KIND_NUMBER | kDsMapMark);
  EXPECT_EQ(Call("ds_list_find_value", {l, 0}).v.kind, KIND_NUMBER | kDsMapMark);
  const double copy = CallReal("ds_list_create");
  Call("ds_list_copy", {copy, l});
  Call("ds_list_clear", {l});
  EXPECT_EQ(CallReal("ds_exists", {child, kDsTypeMap}), 0);
  EXPECT_EQ(Call("ds_list_find_value", {copy, 0}).v.kind, KIND_NUMBER | kDsMapMark);
  EXPECT_TRUE(NothingReported());
}

TEST_F(DsBuiltinsTest, StructuresThatHoldThemselvesAreDestroyedOnce) {
  const double m = CallReal("ds_map_create");
  EXPECT_EQ(CallReal("ds_map_add_map", {m, "self", m}), 1);
  Call("ds_map_clear", {m});
  EXPECT_EQ(CallReal("ds_exists", {m, kDsTypeMap}), 1);
  EXPECT_EQ(CallReal("ds_map_size", {m}), 0);
  EXPECT_EQ(CallReal("ds_map_add_map", {m, "self", m}), 1);
  Call("ds_map_destroy", {m});
  EXPECT_EQ(CallReal("ds_exists", {m, kDsTypeMap}), 0);

  // A list and a map that own each other.
  const double l = CallReal("ds_list_create");
  const double m2 = CallReal("ds_map_create");
  Call("ds_list_add", {l, m2, l});
  Call("ds_list_mark_as_map", {l, 0});
  Call("ds_list_mark_as_list", {l, 1});
  Call("ds_map_add_list", {m2, "back", l});
  Call("ds_list_clear", {l});  // destroys m2, which finds l busy
  EXPECT_EQ(CallReal("ds_exists", {m2, kDsTypeMap}), 0);
  EXPECT_EQ(CallReal("ds_exists", {l, kDsTypeList}), 1);
  const double m3 = CallReal("ds_map_create");
  Call("ds_list_add", {l, m3});
  Call("ds_list_mark_as_map", {l, 0});
  Call("ds_map_add_list", {m3, "back", l});
  Call("ds_list_destroy", {l});
  EXPECT_EQ(CallReal("ds_exists", {m3, kDsTypeMap}), 0);
  EXPECT_EQ(CallReal("ds_exists", {l, kDsTypeList}), 0);
  EXPECT_TRUE(NothingReported());
}

TEST_F(DsBuiltinsTest, MapCopyOntoItselfKeepsTheEntries) {
  const double m = CallReal("ds_map_create");
  Call("ds_map_add", {m, "k", 1});
  Call("ds_map_copy", {m, m});
  EXPECT_EQ(CallReal("ds_map_size", {m}), 1);
}

TEST_F(DsBuiltinsTest, GuardedGridAccessPrintsAndChangesNothing) {
  const double g = CallReal("ds_grid_create", {3, 2});
  Call("ds_grid_set", {g, 3, 0, 5});
  EXPECT_EQ(TakeOutput(), "Grid 0, index out of bounds writing [3,0] - size is [3,2]\n");
  EXPECT_TRUE(Call("ds_grid_get", {g, 0, -1}).undefined());
  EXPECT_EQ(TakeOutput(), "Grid 0, index out of bounds reading [0,-1] - size is [3,2]\n");
  Call("ds_grid_add", {g, 0, 2, 5});
  EXPECT_EQ(TakeOutput(), "Grid 0, index out of bounds writing [0,2] - size is [3,2]\n");
  EXPECT_EQ(CallReal("ds_grid_get_sum", {g, 0, 0, 2, 1}), 0);
  EXPECT_TRUE(NothingReported());

  Call("ds_grid_set", {g, 2, 1, "x"});
  EXPECT_EQ(Call("ds_grid_set_post", {g, 2, 1, "y"}).str(), "x");
  EXPECT_EQ(Call("ds_grid_get", {g, 2, 1}).str(), "y");

  // Release mode keeps the checks.
  DsGrid_RegisterAccessors(false);
  Call("ds_grid_set", {g, 7, 7, 1});
  EXPECT_NE(TakeOutput().find("writing [7,7]"), std::string::npos);
  Call("ds_grid_destroy", {g});
  EXPECT_TRUE(Call("ds_grid_get", {g, 0, 0}).undefined());
  EXPECT_TRUE(ReportedBadHandle());
}

TEST_F(DsBuiltinsTest, GridBuiltinsDriveTheClass) {
  const double g = CallReal("ds_grid_create", {3, 3});
  Call("ds_grid_set_region", {g, 0, 0, 2, 2, 1});
  Call("ds_grid_add_disk", {g, 1, 1, 1, 1});
  EXPECT_EQ(CallReal("ds_grid_get_sum", {g, 0, 0, 2, 2}), 14);
  EXPECT_EQ(CallReal("ds_grid_get_max", {g, 0, 0, 2, 2}), 2);
  EXPECT_EQ(CallReal("ds_grid_value_x", {g, 0, 0, 2, 2, 2}), 0);
  EXPECT_EQ(CallReal("ds_grid_value_y", {g, 0, 0, 2, 2, 2}), 1);
  const double h = CallReal("ds_grid_create", {3, 3});
  Call("ds_grid_set_grid_region", {h, g, 0, 0, 2, 2, 0, 0});
  Call("ds_grid_multiply_grid_region", {h, g, 0, 0, 2, 2, 0, 0});
  EXPECT_EQ(CallReal("ds_grid_get_disk_sum", {h, 1, 1, 1}), 20);  // five cells of 2 * 2
  Call("ds_grid_resize", {h, 1, 1});
  EXPECT_EQ(CallReal("ds_grid_width", {h}), 1);
  Call("ds_grid_sort", {g, 0, 0});
  const Val text = Call("ds_grid_write", {g});
  Call("ds_grid_read", {h, text});
  EXPECT_EQ(CallReal("ds_grid_height", {h}), 3);
  const double big = CallReal("ds_grid_create", {100000, 100000});
  EXPECT_EQ(CallReal("ds_grid_width", {big}), 0);
  EXPECT_NE(TakeOutput().find("too large"), std::string::npos);
  EXPECT_TRUE(NothingReported());
}

TEST_F(DsBuiltinsTest, ReadBuiltinsTakeTheLegacyFlagOnlyAsAThirdArgument) {
  // A list of the real 1.0: the legacy form reads a real and then a string
  // for every entry, so the same text reads differently with the flag set.
  const char* text = "2E0100000100000000000000000000000000F03F";
  const double l = CallReal("ds_list_create");
  Call("ds_list_read", {l, text, 0.7});  // ArgToInt32(0.7) is 0: not legacy
  EXPECT_EQ(Call("ds_list_find_value", {l, 0}).real(), 1.0);
  const double p = CallReal("ds_priority_create");
  Call("ds_priority_read", {p, "F6010000" "01000000" "00000000000000000000F03F" "00000000000000000000F03F", 0.7});
  const Val legacyValue = Call("ds_priority_find_min", {p});
  Call("ds_priority_read", {p, "F6010000" "01000000" "00000000000000000000F03F" "00000000000000000000F03F"});
  const Val currentValue = Call("ds_priority_find_min", {p});
  EXPECT_EQ(currentValue.real(), 1.0);
  EXPECT_FALSE(legacyValue.kind() == KIND_NUMBER && legacyValue.real() == 1.0);
}

TEST_F(DsBuiltinsTest, SetPrecisionKeepsTheAbsoluteValue) {
  Call("ds_set_precision", {-0.5});
  EXPECT_EQ(DsPrecision(), 0.5);
  const double l = CallReal("ds_list_create");
  Call("ds_list_add", {l, 0.3});
  EXPECT_EQ(CallReal("ds_list_find_index", {l, 0.6}), 0);
  Call("ds_set_precision", {0});
  EXPECT_EQ(CallReal("ds_list_find_index", {l, 0.1 + 0.2}), -1);
}

}  // namespace
}  // namespace kv::test
