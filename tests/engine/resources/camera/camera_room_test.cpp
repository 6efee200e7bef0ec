// Cameras with rooms in the layer-era runtime: the quick table, the camera
// script instance and scripts run by the room drawing, the default camera's
// cached view areas, and cameras in saved games.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/code.h"
#include "engine/core/function_table.h"
#include "engine/core/value_compare.h"
#include "engine/data/buffer/buffer.h"
#include "engine/graphics/gr_frame.h"
#include "engine/graphics/gr_view_area.h"
#include "engine/graphics/surface.h"
#include "engine/resources/room_draw/camera.h"
#include "engine/resources/room_draw/room_draw.h"
#include "engine/world/layers/room_layers.h"
#include "engine/world/event_dispatch.h"
#include "engine/world/instance.h"
#include "engine/world/instance_registry.h"
#include "engine/world/room_record.h"
#include "engine/world/room_save.h"
#include "engine/world/room_save_stream.h"
#include "engine/world/script_registry.h"
#include "engine/world/world_state.h"
#include "tests/engine/resources/resources_fixture.h"

namespace kv::test {
namespace {

std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

// What a camera script sees: whether self and other are the camera script
// instance, the current event object (the camera id) and the current view.
std::string Seen(const char* what, CInstance* self, CInstance* other) {
  const bool scriptInstance = self != nullptr && self == Camera_Manager().ScriptInstance() && other == self;
  return std::string(what) + (scriptInstance ? " self" : " other") + " cam" + std::to_string(Event_CurrentObject()) +
         " view" + std::to_string(RoomDraw_State().currentView);
}

void BeginScript(CInstance* self, CInstance* other) { Log().push_back(Seen("begin", self, other)); }
void EndScript(CInstance* self, CInstance* other) { Log().push_back(Seen("end", self, other)); }
void UpdateScript(CInstance* self, CInstance* other) { Log().push_back(Seen("update", self, other)); }
// A script that destroys the camera running it.
void DestroyingScript(CInstance*, CInstance*) {
  Log().push_back("destroy");
  Camera_Manager().Destroy(Event_CurrentObject());
}

enum Script { kBegin, kEnd, kUpdate, kDestroying, kScripts };
const CompiledFunctionRow kRows[kScripts] = {{"begin", BeginScript, nullptr},
                                             {"end", EndScript, nullptr},
                                             {"update", UpdateScript, nullptr},
                                             {"destroying", DestroyingScript, nullptr}};

int64_t& Frame() {
  static int64_t frame = 0;
  return frame;
}

// The room drawing's layer pass as a probe: the active camera and the draw
// rectangle at the moment the room is drawn.
void ProbeLayers(CRoom*, const GR_Rect& r) {
  const CCamera* c = Camera_Manager().GetActiveCamera();
  Log().push_back("draw cam" + std::to_string(c != nullptr ? c->GetId() : -1) + " " + std::to_string(r.left) + "," +
                  std::to_string(r.top) + "," + std::to_string(r.right) + "," + std::to_string(r.bottom));
}

class CameraRoomTest : public ResourcesTest {
 protected:
  void SetUp() override {
    ResourcesTest::SetUp();
    StartBackEnd(true, 640, 480);
    if (!GR_Device()) GTEST_SKIP() << "no graphics device";
    World_Modes().layerEra = true;
    Camera_InstallHooks();
    Camera_ArchiveLoaded();
    Camera_Services().frameNumber = [] { return Frame(); };
    Frame() = 1;
    Code_SetCompiledFunctionTable(kRows, kScripts);
    Script_ResetSlots(kScripts);
    for (int i = 0; i < kScripts; ++i) Script_SetSlot(i, kRows[i].name)->code = new CCode(i, 0);
    RoomDrawHooks hooks;
    hooks.drawLayers = ProbeLayers;
    hooks.applyGuiView = [](GR_Rect* rect) { *rect = GR_Rect{0, 0, 640, 480}; };
    RoomDraw_SetHooks(hooks);
    Log().clear();
    room.width = 1000;
    room.height = 800;
    World_CurrentRoom() = &room;
    Start_Frame();
  }
  void TearDown() override {
    if (GR_Device()) End_Frame(false);
    Room_FreeLayers(&room);  // the test's room gives its layers back
    ResourcesTest::TearDown();
  }

  // View v shows (x, y, w, h) through a camera made from it.
  CCamera* ViewWithCamera(int v, float x, float y, float w, float h) {
    RoomView& view = room.views[static_cast<size_t>(v)];
    view.enabled = true;
    view.viewX = x, view.viewY = y, view.viewWidth = w, view.viewHeight = h;
    view.follow = -1;
    CCamera* c = Camera_Manager().CreateFromView(view);
    view.camera = c->GetId();
    return c;
  }
  CCamera* Default() { return Camera_Manager().Find(Camera_DefaultId()); }

  CRoom room;
};

TEST_F(CameraRoomTest, ViewCameraTakesTheRecordValues) {
  RoomView v;
  v.viewX = 30, v.viewY = 40, v.viewWidth = 320, v.viewHeight = 200;
  v.hspeed = 4, v.vspeed = -1, v.hborder = 60, v.vborder = 50, v.follow = 3;
  CCamera* c = Camera_Manager().CreateFromView(v);
  EXPECT_EQ(c->GetId(), Camera_DefaultId() + 1);
  EXPECT_FLOAT_EQ(c->ViewX(), 30);
  EXPECT_FLOAT_EQ(c->ViewHeight(), 200);
  EXPECT_FLOAT_EQ(c->SpeedX(), 4);
  EXPECT_FLOAT_EQ(c->SpeedY(), -1);
  EXPECT_FLOAT_EQ(c->BorderX(), 60);
  EXPECT_FLOAT_EQ(c->BorderY(), 50);
  EXPECT_EQ(c->Target(), 3);
  EXPECT_FLOAT_EQ(c->Angle(), 0);
  EXPECT_FALSE(c->IsDirty());
  c->Apply();
  EXPECT_NEAR(GR_ViewArea().x, 30, 1e-3);
  EXPECT_NEAR(GR_ViewArea().y, 40, 1e-3);
  EXPECT_NEAR(GR_ViewArea().width, 320, 1e-3);
}

TEST_F(CameraRoomTest, QuickTableAndScriptInstanceFollowTheRoom) {
  CCameraManager& m = Camera_Manager();
  CCamera* view0 = ViewWithCamera(0, 0, 0, 320, 240);
  room.views[2].camera = 99;  // names no camera
  CCamera* other = m.CreateCamera();
  m.RoomStart();
  EXPECT_EQ(m.QuickEntry(0), Default());
  EXPECT_EQ(m.QuickEntry(1), view0);
  EXPECT_EQ(m.QuickEntry(3), nullptr);
  EXPECT_EQ(m.QuickEntry(9), nullptr);

  // Lookups of quick-table cameras leave the last found index alone.
  EXPECT_EQ(m.Find(other->GetId()), other);
  const int last = m.LastFoundIndex();
  EXPECT_EQ(m.At(last), other);
  EXPECT_EQ(m.Find(view0->GetId()), view0);
  EXPECT_EQ(m.Find(Camera_DefaultId()), Default());
  EXPECT_EQ(m.LastFoundIndex(), last);

  // A destroyed camera leaves the table.
  const int id = view0->GetId();
  m.Destroy(id);
  EXPECT_EQ(m.QuickEntry(1), nullptr);
  EXPECT_EQ(m.Find(id), nullptr);
  EXPECT_EQ(m.QuickEntry(0), Default());

  // The script instance: at 0, 0, no object, in no list or hash; kept
  // across room starts, deleted at the room end.
  CInstance* si = m.ScriptInstance();
  ASSERT_NE(si, nullptr);
  EXPECT_EQ(si->x, 0);
  EXPECT_EQ(si->y, 0);
  EXPECT_EQ(si->object, nullptr);
  EXPECT_EQ(si->room_list, nullptr);
  EXPECT_NE(Instance_Find(si->id), si);
  m.RoomStart();
  EXPECT_EQ(m.ScriptInstance(), si);
  m.RoomEnd();
  EXPECT_EQ(m.ScriptInstance(), nullptr);
}

TEST_F(CameraRoomTest, ViewsDrawThroughTheirCamerasBetweenBeginAndEndScripts) {
  Room_CreateLayer(&room, 0, nullptr);  // the layer pass is the probe
  room.viewsEnabled = true;
  CCamera* a = ViewWithCamera(0, 100, 50, 320, 240);
  a->SetBeginScript(kBegin);
  a->SetEndScript(kEnd);
  CCamera* b = ViewWithCamera(2, 0, 0, 200, 100);
  b->SetUpdateScript(kUpdate);
  room.views[1].enabled = true;  // a visible view without a camera
  room.views[1].viewX = 10, room.views[1].viewY = 20, room.views[1].viewWidth = 30, room.views[1].viewHeight = 40;
  Camera_Manager().RoomStart();
  Event_CurrentObject() = 77;
  DrawRoom();
  const std::string ca = "cam" + std::to_string(a->GetId());
  const std::string cb = "cam" + std::to_string(b->GetId());
  const std::vector<std::string> expected = {
      "update self " + cb + " view2",                        // the view update
      "begin self " + ca + " view0", "draw " + ca + " 99,49,420,290", "end self " + ca + " view0",
      "draw cam-1 9,19,40,60",                               // view 1: its own area, no camera
      "draw " + cb + " 0,0,200,100"};
  EXPECT_EQ(Log(), expected);
  EXPECT_EQ(Event_CurrentObject(), 77);
  // The application surface's reset restores the window's area through the
  // default camera.
  EXPECT_EQ(Camera_Manager().GetActiveCamera(), Default());
  EXPECT_EQ(RoomDraw_State().currentView, 0);
}

TEST_F(CameraRoomTest, ScriptsThatDestroyTheirCameraAreSurvived) {
  Room_CreateLayer(&room, 0, nullptr);
  room.viewsEnabled = true;
  CCamera* a = ViewWithCamera(0, 100, 50, 320, 240);
  a->SetBeginScript(kDestroying);
  CCamera* b = ViewWithCamera(1, 0, 0, 64, 64);
  b->SetUpdateScript(kDestroying);
  const int aId = a->GetId(), bId = b->GetId();
  Camera_Manager().RoomStart();
  DrawRoom();
  // b goes in the view update, a in its begin script: view 0 then draws its
  // own area and view 1 has no camera left.
  EXPECT_EQ(Log(), (std::vector<std::string>{"destroy", "destroy", "draw cam-1 99,49,420,290",
                                              "draw cam-1 0,0,64,64"}));
  EXPECT_EQ(Camera_Manager().Find(aId), nullptr);
  EXPECT_EQ(Camera_Manager().Find(bId), nullptr);
}

TEST_F(CameraRoomTest, WithoutViewsTheRoomDrawsThroughTheDefaultCamera) {
  Room_CreateLayer(&room, 0, nullptr);
  DrawRoom();
  EXPECT_EQ(Log(), std::vector<std::string>{"draw cam" + std::to_string(Camera_DefaultId()) + " 0,0,1000,800"});
  EXPECT_EQ(Camera_Manager().GetActiveCamera(), Default());
}

TEST_F(CameraRoomTest, SurfaceTargetsSetTheirAreaThroughTheDefaultCamera) {
  const int32_t s = Surface_Create(64, 32, -1);
  ASSERT_TRUE(Surface_SetTarget(s));
  EXPECT_EQ(Camera_Manager().GetActiveCamera(), Default());
  EXPECT_FLOAT_EQ(Default()->ViewWidth(), 64);
  EXPECT_FLOAT_EQ(Default()->ViewHeight(), 32);
  EXPECT_NEAR(GR_ViewArea().width, 64, 1e-3);
  ASSERT_TRUE(Surface_ResetTarget());
}

TEST_F(CameraRoomTest, CachedAreasHitWithinEpsilonAndReplaceTheOldest) {
  auto& pool = Camera_Pool();
  Camera_SetViewArea(0, 0, 640, 480, 0);
  EXPECT_EQ(pool[0].Target(), 1);
  EXPECT_EQ(pool[1].Target(), -1);
  EXPECT_EQ(Camera_Manager().GetActiveCamera(), Default());
  const Matrix44 firstView = Default()->ViewMat();

  // Another area misses; going back hits the first entry and restores its
  // matrices in the default camera.
  Frame() = 2;
  Camera_SetViewArea(10, 20, 300, 200, 0);
  EXPECT_EQ(pool[1].Target(), 2);
  EXPECT_NEAR(GR_ViewArea().x, 10, 1e-3);
  Frame() = 3;
  Camera_SetViewArea(0, 0, 640, 480, static_cast<float>(1e-12));
  EXPECT_EQ(pool[0].Target(), 3);
  EXPECT_EQ(pool[2].Target(), -1);
  EXPECT_EQ(std::memcmp(Default()->ViewMat().m, firstView.m, sizeof firstView.m), 0);
  EXPECT_NEAR(GR_ViewArea().width, 640, 1e-3);
  EXPECT_NEAR(GR_ViewArea().x, 0, 1e-3);
  // A larger epsilon widens the match.
  const double eps = MathEpsilon();
  SetMathEpsilon(0.5);
  Frame() = 4;
  Camera_SetViewArea(10.25f, 20, 300, 200, 0);
  SetMathEpsilon(eps);
  EXPECT_EQ(pool[1].Target(), 4);
  EXPECT_EQ(pool[2].Target(), -1);

  // Fill the pool; the next new area replaces the entry used longest ago
  // (entry 0, stamped 3).
  for (int i = 2; i < kCameraPoolSize; ++i) {
    Frame() = 10 + i;
    Camera_SetViewArea(static_cast<float>(i), 0, 100, 100, 0);
  }
  Frame() = 50;
  Camera_SetViewArea(500, 0, 100, 100, 0);
  EXPECT_FLOAT_EQ(pool[0].ViewX(), 500);
  EXPECT_EQ(pool[0].Target(), 50);
  EXPECT_FLOAT_EQ(pool[1].ViewX(), 10);
  EXPECT_NEAR(GR_ViewArea().x, 500, 1e-3);
}

TEST_F(CameraRoomTest, AreaWithoutDefaultOrWithA3DDefaultCamera) {
  Default()->SetViewSize(640, 480);
  Default()->BuildPerspective(320, 240);
  Camera_SetViewArea(0, 0, 640, 480, 0);
  EXPECT_FALSE(Default()->Is2D());
  EXPECT_NE(Default()->ProjMat().m[11], 0.0f);
  EXPECT_EQ(Camera_Pool()[0].Target(), -1);  // no caching
  EXPECT_EQ(Camera_Manager().GetActiveCamera(), Default());

  Camera_Manager().Destroy(Camera_DefaultId());
  const GR_ViewAreaState before = GR_ViewArea();
  Camera_SetViewArea(1, 2, 3, 4, 0);
  EXPECT_EQ(GR_ViewArea().x, before.x);
  EXPECT_EQ(Camera_Manager().GetActiveCamera(), nullptr);
}

std::vector<uint8_t> Bytes(Buffer& b) { return std::vector<uint8_t>(b.Data(), b.Data() + b.Tell()); }

std::unique_ptr<Buffer_Standard> BufferOf(const std::vector<uint8_t>& bytes) {
  auto b = std::make_unique<Buffer_Standard>(static_cast<int32_t>(bytes.size()), BUFFER_FIXED, 1);
  if (!bytes.empty()) std::memcpy(b->Data(), bytes.data(), bytes.size());
  return b;
}

TEST_F(CameraRoomTest, SavedCamerasComeBackAndCutShortDataIsRefused) {
  CCameraManager& m = Camera_Manager();
  CCamera* a = ViewWithCamera(0, 12.5f, 7, 300, 200);
  a->SetAngle(30);
  a->Rebuild();
  a->SetSpeed(3, -1);
  a->SetBorder(8, 9);
  a->SetTarget(100005);
  a->SetBeginScript(kBegin);
  a->SetUpdateScript(kUpdate);
  m.Destroy(m.CreateCamera()->GetId());  // a gap in the ids
  CCamera* p = m.CreateCamera();
  p->SetViewSize(640, 480);
  p->BuildPerspective(320, 240);
  p->SetViewPos(1, 1);  // dirty
  const int aId = a->GetId(), pId = p->GetId();
  const Matrix44 aView = a->ViewMat(), aInverse = a->InverseViewProjMat();

  Buffer_Standard out(64, BUFFER_GROW, 1);
  m.Write(&out);
  const std::vector<uint8_t> image = Bytes(out);

  m.Destroy(aId);
  CCamera* extra = m.CreateCamera();
  const int extraId = extra->GetId();

  // Every cut-short image is refused and changes nothing.
  for (size_t n = 0; n < image.size(); n += 7) {
    std::vector<uint8_t> cut(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(n));
    auto in = BufferOf(cut);
    EXPECT_FALSE(m.Read(in.get(), true)) << n;
  }
  EXPECT_EQ(m.Find(extraId), extra);
  EXPECT_EQ(m.Find(aId), nullptr);

  auto check = BufferOf(image);
  EXPECT_TRUE(m.Read(check.get(), false));
  EXPECT_EQ(check->Tell(), static_cast<int32_t>(image.size()));
  EXPECT_EQ(m.Find(aId), nullptr);  // checking alone replaces nothing

  auto in = BufferOf(image);
  ASSERT_TRUE(m.Read(in.get(), true));
  EXPECT_EQ(m.Count(), 3);
  EXPECT_EQ(m.Find(extraId), nullptr);
  CCamera* ra = m.Find(aId);
  ASSERT_NE(ra, nullptr);
  EXPECT_FLOAT_EQ(ra->ViewX(), 12.5f);
  EXPECT_FLOAT_EQ(ra->Angle(), 30);
  EXPECT_FLOAT_EQ(ra->SpeedX(), 3);
  EXPECT_FLOAT_EQ(ra->BorderY(), 9);
  EXPECT_EQ(ra->Target(), 100005);
  EXPECT_EQ(ra->BeginScript(), kBegin);
  EXPECT_EQ(ra->EndScript(), -1);
  EXPECT_EQ(ra->UpdateScript(), kUpdate);
  EXPECT_EQ(std::memcmp(ra->ViewMat().m, aView.m, sizeof aView.m), 0);
  EXPECT_EQ(std::memcmp(ra->InverseViewProjMat().m, aInverse.m, sizeof aInverse.m), 0);
  CCamera* rp = m.Find(pId);
  ASSERT_NE(rp, nullptr);
  EXPECT_FALSE(rp->Is2D());
  EXPECT_TRUE(rp->IsDirty());
  EXPECT_NE(m.Find(Camera_DefaultId()), nullptr);
  // New cameras never take a restored id.
  EXPECT_GT(m.CreateCamera()->GetId(), extraId);
}

// Writes a camera block by hand: (id, view x) per camera.
std::vector<uint8_t> Block(const std::vector<std::pair<int, float>>& cameras) {
  Buffer_Standard out(64, BUFFER_GROW, 1);
  SaveWriter w(&out);
  w.Int(static_cast<int32_t>(cameras.size()));
  for (const auto& [id, x] : cameras) {
    w.Int(1);
    CCamera c;
    c.SetViewPos(x, 0);
    c.SetId(id);
    c.Write(&out);
  }
  return Bytes(out);
}

TEST_F(CameraRoomTest, SavedIdsMinusOneGetNewIdsAndDisorderIsRefused) {
  CCameraManager& m = Camera_Manager();
  const int next = m.NextId();
  auto in = BufferOf(Block({{-1, 1}, {40, 2}, {-1, 3}}));
  ASSERT_TRUE(m.Read(in.get(), true));
  ASSERT_EQ(m.Count(), 3);
  EXPECT_EQ(m.At(0)->GetId(), 40);
  EXPECT_EQ(m.At(1)->GetId(), 41);
  EXPECT_FLOAT_EQ(m.At(1)->ViewX(), 1);
  EXPECT_EQ(m.At(2)->GetId(), 42);
  EXPECT_EQ(m.Find(42), m.At(2));
  EXPECT_GE(42, next);

  for (const auto& bad : {Block({{5, 0}, {5, 0}}), Block({{6, 0}, {2, 0}}), Block({{-7, 0}})}) {
    auto b = BufferOf(bad);
    EXPECT_FALSE(m.Read(b.get(), true));
  }
  EXPECT_EQ(m.Count(), 3);
}

TEST_F(CameraRoomTest, RoomsReadAsideAndDroppedLeaveTheCamerasAlone) {
  CCamera* c = ViewWithCamera(0, 0, 0, 100, 100);
  const int id = c->GetId();
  // A room table of two rooms whose second one is cut short: the first
  // room, read aside, names the camera in its view.
  Buffer_Standard out(256, BUFFER_GROW, 1);
  SaveWriter w(&out);
  w.Int(2);
  w.Int(100000);
  w.Int(10000000);
  w.Int(1);
  room.Serialise(&out);
  w.Int(1);
  w.Int(5);
  World_CurrentRoom() = nullptr;
  auto in = BufferOf(Bytes(out));
  LoadedRoomTable table;
  EXPECT_FALSE(RoomTable_Read(in.get(), &table));
  EXPECT_EQ(Camera_Manager().Find(id), c);

  // Rooms that are copied clone their cameras; destroyed rooms hand
  // theirs back.
  auto copy = std::make_unique<CRoom>();
  copy->CopyFrom(room);
  const int cloned = copy->views[0].camera;
  EXPECT_NE(cloned, id);
  ASSERT_NE(Camera_Manager().Find(cloned), nullptr);
  EXPECT_EQ(copy->views[1].camera, -1);
  copy.reset();
  EXPECT_EQ(Camera_Manager().Find(cloned), nullptr);
  EXPECT_EQ(Camera_Manager().Find(id), c);
}

}  // namespace
}  // namespace kv::test
