// Cameras, the camera manager and the camera/view built-ins.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/builtin_function.h"
#include "engine/core/value.h"
#include "engine/graphics/gr_view_area.h"
#include "engine/graphics/matrix.h"
#include "engine/resources/room_draw/camera.h"
#include "engine/resources/room_draw/camera_builtins.h"
#include "engine/world/instance.h"
#include "engine/world/instance_registry.h"
#include "engine/world/room_record.h"
#include "engine/world/world_state.h"
#include "tests/engine/resources/resources_fixture.h"
#include "tests/support/builtin_call.h"

namespace kv::test {
namespace {

class CameraTest : public ResourcesTest {
 protected:
  void SetUp() override {
    ResourcesTest::SetUp();
    InitCameraFunctions();
    room.width = 2000;
    room.height = 2000;
    World_CurrentRoom() = &room;
  }
  void TearDown() override {
    for (CInstance* i : owned) {
      Instance_HashRemove(i);
      delete i;
    }
    FreeValue(&result);
    ResourcesTest::TearDown();
  }
  CInstance* Add(float x, float y) {
    auto* i = new CInstance(x, y, 100001 + static_cast<int>(owned.size()), -1, false);
    i->bbox_dirty = false;
    Instance_HashAdd(i);
    owned.push_back(i);
    return i;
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

  CRoom room;
  std::vector<CInstance*> owned;
  RValue result{};
};

TEST_F(CameraTest, SpeedZeroNeverMovesHorizontallyWhileNegativeSpeedFollowsFreely) {
  CInstance* target = Add(1000, 900);
  CCamera* still = Camera_Manager().CreateCamera();
  still->SetViewPos(0, 0);
  still->SetViewSize(200, 100);
  still->SetBorder(32, 32);
  still->SetSpeed(0, -1);
  still->SetTarget(target->id);
  CCamera* free = Camera_Manager().CreateCamera();
  free->SetViewPos(0, 0);
  free->SetViewSize(200, 100);
  free->SetBorder(32, 32);
  free->SetSpeed(-1, 5);
  free->SetTarget(target->id);
  for (int frame = 0; frame < 3; ++frame) {
    still->Update();
    free->Update();
  }
  EXPECT_FLOAT_EQ(still->ViewX(), 0);
  EXPECT_FLOAT_EQ(still->ViewY(), 900 + 32 - 100);
  EXPECT_FLOAT_EQ(free->ViewX(), 1000 + 32 - 200);
  EXPECT_FLOAT_EQ(free->ViewY(), 15);  // 5 per update
  EXPECT_FALSE(free->IsDirty());
  // The view matrix centres the camera on its area.
  const float* inv = free->InverseViewMat().m;
  EXPECT_NEAR(inv[12], free->ViewX() + 100, 1e-2);
  EXPECT_NEAR(inv[13], free->ViewY() + 50, 1e-2);
}

TEST_F(CameraTest, FollowingAMarkedOrMissingTargetLeavesTheCamera) {
  CInstance* target = Add(1000, 900);
  target->marked = true;
  CCamera* c = Camera_Manager().CreateCamera();
  c->SetViewSize(200, 100);
  c->SetSpeed(-1, -1);
  c->SetTarget(target->id);
  c->Update();
  EXPECT_FLOAT_EQ(c->ViewX(), 0);
  c->SetTarget(-1);
  c->Update();
  EXPECT_FLOAT_EQ(c->ViewX(), 0);
}

TEST_F(CameraTest, ManagerIdsFindDestroyAndActive) {
  CCameraManager& m = Camera_Manager();
  CCamera* a = m.CreateCamera();
  CCamera* b = m.CreateCamera();
  CCamera* c = m.CreateCamera();
  EXPECT_EQ(a->GetId(), 0);
  EXPECT_EQ(c->GetId(), 2);
  EXPECT_EQ(m.Find(1), b);
  EXPECT_EQ(m.SetActive(1), b);
  m.Destroy(1);
  EXPECT_EQ(m.GetActiveCamera(), nullptr);
  EXPECT_EQ(m.Find(1), nullptr);
  EXPECT_EQ(m.Find(2), c);
  EXPECT_EQ(m.Find(7), nullptr);
  EXPECT_EQ(m.CreateCamera()->GetId(), 3);  // ids are not reused
  c->SetViewPos(5, 6);
  c->SetTarget(42);
  CCamera* copy = m.Clone(2);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetId(), 4);
  EXPECT_FLOAT_EQ(copy->ViewX(), 5);
  EXPECT_EQ(copy->Target(), 42);
  EXPECT_EQ(m.Clone(99), nullptr);
}

TEST_F(CameraTest, NewCameraDefaultsAndTwoDimensionalFlag) {
  CCamera* c = Camera_Manager().CreateCamera();
  EXPECT_TRUE(c->Is2D());
  EXPECT_FALSE(c->IsDirty());
  for (float v : c->ViewProjMat().m) EXPECT_EQ(v, 0.0f);
  EXPECT_EQ(c->Target(), -1);
  EXPECT_EQ(c->UpdateScript(), -1);
  c->SetViewSize(320, 240);
  c->BuildOrtho(160, 120);
  EXPECT_TRUE(c->Is2D());
  c->BuildPerspective(160, 120);
  EXPECT_FALSE(c->Is2D());
  EXPECT_NE(c->ProjMat().m[11], 0.0f);
  // A perspective camera stays perspective when rebuilt.
  c->SetViewPos(10, 0);
  c->Rebuild();
  EXPECT_NE(c->ProjMat().m[11], 0.0f);
}

TEST_F(CameraTest, ApplyDerivesTheViewAreaFromTheMatrices) {
  CCamera* c = Camera_Manager().CreateCamera();
  c->SetViewPos(10, 20);
  c->SetViewSize(300, 200);
  c->Apply();
  EXPECT_FALSE(c->IsDirty());
  const GR_ViewAreaState& area = GR_ViewArea();
  EXPECT_NEAR(area.x, 10, 1e-2);
  EXPECT_NEAR(area.y, 20, 1e-2);
  EXPECT_NEAR(area.width, 300, 1e-2);
  EXPECT_NEAR(area.height, 200, 1e-2);
  EXPECT_NEAR(area.angle, 0, 1e-3);
  c->SetAngle(90);
  c->Apply();
  // The up vector of a 90 degree camera points along -x: the area angle,
  // measured from the matrices, comes out as 360 - 90.
  EXPECT_NEAR(GR_ViewArea().angle, 270, 1e-2);
  EXPECT_NEAR(GR_ViewArea().width, 300, 1e-2);
}

TEST_F(CameraTest, ApplyFlipsTheClipSpaceYOfAnOffCentreProjection) {
  // An off-centre orthographic projection: y is shifted after scaling
  // (element 13), so flipping the input y instead of the output would keep
  // the shift's sign and show the wrong part of the room.
  Matrix44 proj;
  const float values[16] = {0.01f, 0, 0, 0, 0, 0.02f, 0, 0, 0, 0, 0.001f, 0, 0.3f, 0.25f, 0.5f, 1};
  std::copy(std::begin(values), std::end(values), proj.m);
  CCamera* c = Camera_Manager().CreateCamera();
  c->SetProjMat(proj);
  struct Case {
    int verticalDirection;
    float sign;  // applied to the second column
  } cases[] = {{1, -1.0f}, {-1, 1.0f}};
  for (const Case& k : cases) {
    GR_ViewArea().verticalDirection = k.verticalDirection;
    c->Apply();
    Matrix44 applied;
    GR_GetMatrix(kMatrixProjection, &applied);
    // The back end nudges the translation by a half pixel; the tolerance
    // allows that, not a sign.
    for (int i = 0; i < 16; ++i)
      EXPECT_NEAR(applied.m[i], i % 4 == 1 ? k.sign * values[i] : values[i], 0.01) << k.verticalDirection << " " << i;
  }
}

TEST_F(CameraTest, WrongArgumentCountsShowMessagesAndMakeNothing) {
  EXPECT_EQ(Number("camera_create", {1}), -1);
  EXPECT_EQ(Camera_Manager().Count(), 0);
  EXPECT_EQ(Number("camera_create_view", {0, 0, 640}), -1);
  EXPECT_EQ(Camera_Manager().Count(), 0);
  EXPECT_EQ(Number("camera_apply", {}), -1);
  const std::vector<std::string> expected = {"camera_create() - doesn't take any arguments",
                                             "camera_create_view() - must have at least 4 arguments",
                                             "camera_apply() - wrong number of arguments"};
  EXPECT_EQ(Capture().errors, expected);
}

TEST_F(CameraTest, CameraBuiltinsSetAndGet) {
  const double id = Number("camera_create", {});
  EXPECT_EQ(id, 0);
  EXPECT_EQ(Number("camera_get_view_speed_x", {id}), 0);
  RValue& m = Call("camera_get_view_mat", {id});
  ASSERT_EQ(m.kind, KIND_ARRAY);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(ArrayElementIfPresent(&m, i)->real, (i % 5 == 0) ? 1.0 : 0.0) << i;
  const double view = Number("camera_create_view", {10, 20, 300, 200});
  EXPECT_EQ(Number("camera_get_view_speed_x", {view}), -1);
  EXPECT_EQ(Number("camera_get_view_target", {view}), -1);
  EXPECT_EQ(Number("camera_get_view_width", {view}), 300);
  // Speed changes do not touch the matrices.
  Call("camera_get_view_mat", {view});
  const double before = ArrayElementIfPresent(&result, 12)->real;
  Number("camera_set_view_speed", {view, 4, 4});
  Number("camera_apply", {view});
  Call("camera_get_view_mat", {view});
  EXPECT_EQ(ArrayElementIfPresent(&result, 12)->real, before);
  EXPECT_EQ(Number("camera_get_view_speed_y", {view}), 4);
  // A destroyed camera answers -1 and changes nothing.
  EXPECT_EQ(Number("camera_destroy", {id}), -1);
  EXPECT_EQ(Number("camera_set_view_pos", {id, 5, 5}), -1);
  EXPECT_EQ(Number("camera_get_view_x", {id}), -1);
  EXPECT_TRUE(Capture().errors.empty());
}

TEST_F(CameraTest, MatrixSettersTakeSixteenEntriesOrReportAndKeepTheCamera) {
  const double id = Number("camera_create", {});
  CCamera* c = Camera_Manager().Find(static_cast<int>(id));
  ASSERT_NE(c, nullptr);
  // A view matrix moving the room by (-40, -30).
  std::vector<double> moved(16, 0.0);
  moved[0] = moved[5] = moved[10] = moved[15] = 1;
  moved[12] = -40;
  moved[13] = -30;
  std::vector<double> short15(moved.begin(), moved.end() - 1);
  auto Array = [](const std::vector<double>& values) {
    RValue arr{};
    arr.arr = CreateArrayRecord(&arr);
    arr.flags = 0;
    arr.kind = KIND_ARRAY;
    for (int i = static_cast<int>(values.size()) - 1; i >= 0; --i) {
      RValue v;
      MakeReal(&v, values[static_cast<size_t>(i)]);
      ArraySetElement(&arr, &v, i);
    }
    return arr;
  };
  struct Case {
    const char* name;
    RValue matrix;
    const char* error;  // null: accepted
  } cases[] = {
      {"camera_set_view_mat", RValue{}, "camera_set_view_mat() - array invalid (has it been created properly?)"},
      {"camera_set_proj_mat", Array(short15), "camera_set_proj_mat() - must be 16 entries in array"},
      {"camera_set_view_mat", Array(short15), "camera_set_view_mat() - must be 16 entries in array"},
      {"camera_set_view_mat", Array(moved), nullptr},
  };
  MakeReal(&cases[0].matrix, 7);
  for (Case& k : cases) {
    Capture().errors.clear();
    RValue args[2];
    MakeReal(&args[0], id);
    args[1] = k.matrix;
    RValue r{};
    MakeReal(&r, -999);
    BuiltinRoutine routine = nullptr;
    Builtin_GetInfo(Builtin_FindIndex(k.name), nullptr, &routine, nullptr, nullptr);
    routine(r, nullptr, nullptr, 2, args);
    EXPECT_EQ(r.real, -1) << k.name;
    if (k.error != nullptr) {
      EXPECT_EQ(Capture().errors, std::vector<std::string>{k.error});
      EXPECT_EQ(c->ViewMat().m[12], 0.0f) << "rejected matrices leave the camera alone";
      EXPECT_EQ(c->ProjMat().m[14], 0.0f);
    } else {
      EXPECT_TRUE(Capture().errors.empty());
      EXPECT_EQ(c->ViewMat().m[12], -40.0f);
      EXPECT_EQ(c->InverseViewMat().m[13], 30.0f);  // the inverse follows the new matrix
    }
    FreeValue(&k.matrix);
  }
}

TEST_F(CameraTest, ViewBuiltinsRoundHalvesToEvenAndClampTheIndex) {
  struct Case {
    double value;
    double stored;
  } cases[] = {{320.5, 320}, {321.5, 322}, {-0.5, 0}, {99.4, 99}};
  for (const Case& c : cases) {
    Number("view_set_wport", {0, c.value});
    EXPECT_EQ(Number("view_get_wport", {0}), c.stored) << c.value;
  }
  room.views[0].portX = 17;
  EXPECT_EQ(Number("view_get_xport", {9}), 17);
  Number("view_set_visible", {-3, 1});
  EXPECT_TRUE(room.views[0].enabled);
  Number("view_set_visible", {0, 0.4});
  EXPECT_FALSE(room.views[0].enabled);
  Number("view_set_camera", {3, 5});
  EXPECT_EQ(Number("view_get_camera", {3}), 5);
  EXPECT_EQ(Number("view_get_surface_id", {2}), -1);
}

}  // namespace
}  // namespace kv::test
