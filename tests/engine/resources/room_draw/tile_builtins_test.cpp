// The tile_* built-ins on the current room's tiles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/builtin_function.h"
#include "engine/core/value.h"
#include "engine/resources/background_registry.h"
#include "engine/resources/room_draw/tile_builtins.h"
#include "engine/world/room_record.h"
#include "engine/world/world_state.h"
#include "tests/engine/resources/resources_fixture.h"
#include "tests/support/builtin_call.h"

namespace kv::test {
namespace {

class TileBuiltins : public ResourcesTest {
 protected:
  void SetUp() override {
    ResourcesTest::SetUp();
    InitTileFunctions();
    Background_ResetSlots(1);
    Background_SetSlot(0, "bg_tiles");
    World_CurrentRoom() = &room;
    Capture().errors.clear();
  }
  void TearDown() override {
    FreeValue(&result);
    ResourcesTest::TearDown();
  }
  // Runs the routine itself on a result preset to -999, so a test sees what
  // it leaves unset.
  RValue& Call(const char* name, std::vector<double> args) {
    FreeValue(&result);
    MakeReal(&result, -999);
    test_support::CallRoutineNamed(result, name, test_support::NumberArgs(args));
    return result;
  }
  double Number(const char* name, std::vector<double> args) { return Call(name, std::move(args)).real; }
  std::vector<double> Ids(const char* name, std::vector<double> args) {
    RValue& r = Call(name, std::move(args));
    std::vector<double> out;
    if (r.kind != KIND_ARRAY) return out;
    for (int i = 0;; ++i) {
      RValue* e = ArrayElementIfPresent(&r, i);
      if (e == nullptr) break;
      out.push_back(e->real);
    }
    return out;
  }
  CRoom room;
  RValue result{};
};

TEST_F(TileBuiltins, AddReadAndMissing) {
  EXPECT_EQ(Number("tile_get_x", {12345}), 0);
  ASSERT_EQ(Capture().errors.size(), 1u);
  EXPECT_EQ(Capture().errors[0], "Tile does not exist.");
  EXPECT_EQ(Number("tile_add", {3, 0, 0, 16, 16, 0, 0, 0}), -1);  // no background 3
  EXPECT_EQ(Capture().errors.back(), "Background does not exist.");
  EXPECT_EQ(room.liveTiles.Count(), 0);

  const double a = Number("tile_add", {0, 16, 0, 16, 16, 100, 50, 10});
  const double b = Number("tile_add", {0, 0, 0, 32, 32, 90, 40, 20});
  EXPECT_NE(a, b);
  EXPECT_EQ(Number("tile_get_x", {a}), 100);
  EXPECT_EQ(Number("tile_get_left", {a}), 16);
  EXPECT_EQ(Number("tile_get_depth", {b}), 20);
  EXPECT_EQ(Number("tile_get_blend", {a}), 0xFFFFFF);
  EXPECT_EQ(Number("tile_get_count", {}), 2);
  EXPECT_EQ(Number("tile_get_id", {-1}), -1);
  EXPECT_EQ(Number("tile_get_id", {2}), -1);
  EXPECT_EQ(Number("tile_get_id", {1}), b);
  EXPECT_EQ(Ids("tile_get_ids", {}), (std::vector<double>{a, b}));
  EXPECT_EQ(Ids("tile_get_ids_at_depth", {20}), (std::vector<double>{b}));
  EXPECT_EQ(Ids("tile_get_ids_at_depth", {99}), (std::vector<double>{0}));
  EXPECT_EQ(Call("tile_exists", {b}).kind, KIND_BOOL);
  EXPECT_EQ(Number("tile_exists", {b}), 1);
  Call("tile_delete", {a});
  EXPECT_EQ(Number("tile_exists", {a}), 0);
  EXPECT_EQ(Number("tile_get_id", {0}), b);
}

TEST_F(TileBuiltins, LayerFindAndDeleteAtUseTheOrderedRectangle) {
  const double wide = Number("tile_add", {0, 0, 0, 40, 40, 0, 0, 5});    // centre 20, 20
  const double small = Number("tile_add", {0, 0, 0, 10, 10, 10, 10, 5});  // centre 15, 15
  EXPECT_EQ(Number("tile_layer_find", {5, 14, 14}), small);
  EXPECT_EQ(Number("tile_layer_find", {5, 30, 30}), wide);
  EXPECT_EQ(Number("tile_layer_find", {6, 14, 14}), -1);
  // A flipped tile covers 60..100.
  const double flipped = Number("tile_add", {0, 0, 0, 40, 40, 100, 0, 7});
  Call("tile_set_scale", {flipped, -1, 1});
  Call("tile_layer_delete_at", {7, 70, 5});
  EXPECT_EQ(Number("tile_exists", {flipped}), 0);
  Call("tile_layer_hide", {5});
  EXPECT_EQ(Number("tile_get_visible", {wide}), 0);
}

}  // namespace
}  // namespace kv::test
