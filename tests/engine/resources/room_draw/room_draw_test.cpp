// The room drawing: ports onto the application surface, the depth merge
// order, the default instance frame, tile culling, and the frame pipeline on
// the recording device (viewports of two views, the unbalanced surface
// stack).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/archive_records.h"
#include "engine/graphics/d3d_state.h"
#include "engine/graphics/draw_state.h"
#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_frame.h"
#include "engine/graphics/gr_targets.h"
#include "engine/graphics/gr_texture_table.h"
#include "engine/resources/background_record.h"
#include "engine/resources/background_registry.h"
#include "engine/resources/sprite_registry.h"
#include "engine/graphics/surface.h"
#include "engine/resources/room_draw/room_draw.h"
#include "engine/resources/room_draw/room_draw_merge.h"
#include "engine/resources/room_draw/room_draw_views.h"
#include "engine/world/instance.h"
#include "engine/world/instance_list.h"
#include "engine/world/room_record.h"
#include "engine/world/room_tiles.h"
#include "engine/world/world_state.h"
#include "tests/engine/resources/resources_fixture.h"

namespace kv::test {
namespace {

void TwoViews(CRoom& room) {
  room.viewsEnabled = true;
  room.views[0].enabled = true;
  room.views[0].portX = 0, room.views[0].portY = 0, room.views[0].portWidth = 320, room.views[0].portHeight = 240;
  room.views[1].enabled = true;
  room.views[1].portX = 320, room.views[1].portY = 0, room.views[1].portWidth = 320, room.views[1].portHeight = 240;
}

TEST(RoomDrawViews, PortsStretchOverTheApplicationSurface) {
  CRoom room;
  TwoViews(room);
  const PortScale s = RoomDraw_PortScale(room, 1280, 480);
  EXPECT_FLOAT_EQ(s.x, 2.0f);
  EXPECT_FLOAT_EQ(s.y, 2.0f);
  Viewport vp;
  ASSERT_TRUE(RoomDraw_PortViewport(room, 1, s, &vp));
  EXPECT_EQ(vp.x, 640);
  EXPECT_EQ(vp.y, 0);
  EXPECT_EQ(vp.width, 640);
  EXPECT_EQ(vp.height, 480);
  EXPECT_FALSE(RoomDraw_PortViewport(room, 8, s, &vp));

  // No visible view, or ports of no extent: a scale of 1 (never a division by zero).
  CRoom none;
  EXPECT_FLOAT_EQ(RoomDraw_PortScale(none, 1280, 480).x, 1.0f);
  CRoom flat;
  flat.views[0].enabled = true;
  flat.views[0].portWidth = 0;
  flat.views[0].portHeight = 0;
  const PortScale f = RoomDraw_PortScale(flat, 640, 480);
  EXPECT_FLOAT_EQ(f.x, 1.0f);
  EXPECT_FLOAT_EQ(f.y, 1.0f);
}

// What the merge drew, in order: "i<id>@z", "t<id>@z", "p<depth>@z".
struct Recorder {
  std::vector<std::string> drawn;
  float z = 0;
  std::vector<float> particleDepths;  // greatest first
};

RoomDrawSink RecordingSink(Recorder& r) {
  RoomDrawSink s;
  s.context = &r;
  s.setDepth = [](void* c, float z) { static_cast<Recorder*>(c)->z = z; };
  s.drawInstance = [](void* c, CInstance* i) {
    auto* r = static_cast<Recorder*>(c);
    r->drawn.push_back("i" + std::to_string(i->id) + "@" + std::to_string(static_cast<int>(r->z)));
  };
  s.drawTile = [](void* c, const RoomTile& t) {
    auto* r = static_cast<Recorder*>(c);
    r->drawn.push_back("t" + std::to_string(t.id) + "@" + std::to_string(static_cast<int>(r->z)));
  };
  s.drawParticles = [](void* c, float d) {
    auto* r = static_cast<Recorder*>(c);
    r->drawn.push_back("p" + std::to_string(static_cast<int>(d)) + "@" + std::to_string(static_cast<int>(r->z)));
  };
  s.maxParticleDepth = [](void* c) {
    auto* r = static_cast<Recorder*>(c);
    return r->particleDepths.empty() ? -1e9f : r->particleDepths.front();
  };
  s.nextParticleDepth = [](void* c, float d) {
    for (float p : static_cast<Recorder*>(c)->particleDepths)
      if (p < d) return p;
    return -1e9f;
  };
  return s;
}

class RoomDrawMerge : public ::testing::Test {
 protected:
  void TearDown() override {
    list.UnlinkAll();
    for (CInstance* i : owned) delete i;
  }
  CInstance* Add(int id, float depth, bool visible = true) {
    auto* i = new CInstance(0, 0, id, -1, false);
    i->visible = visible;
    i->depth = depth;
    list.InsertByDepth(i);
    owned.push_back(i);
    return i;
  }
  void AddTile(int id, float depth, bool visible = true) {
    RoomTile t;
    t.id = id;
    t.depth = depth;
    t.visible = visible;
    tiles.AppendTileKeepingId(t);
  }
  InstanceList list;
  RoomTileArray tiles;
  std::vector<CInstance*> owned;
};

TEST_F(RoomDrawMerge, BackToFrontWithInstancesBeforeParticlesBeforeTilesAtEqualDepth) {
  Add(1, 10);
  Add(2, 20000);
  Add(3, -5);
  Add(4, 10, false);          // invisible: stepped over
  Add(5, 0)->marked = true;   // marked: stepped over
  AddTile(100, 10);
  AddTile(101, 50);
  AddTile(102, 0, false);     // hidden tile
  AddTile(103, -5);
  tiles.SortTilesByDepth();
  Recorder r;
  r.particleDepths = {10, -20};
  Room_DrawByDepth(list, &tiles, RecordingSink(r));
  const std::vector<std::string> expected = {"i2@11000", "t101@50", "i1@10", "p10@10", "t100@10",
                                             "i3@-5",    "t103@-5", "p-20@-20"};
  EXPECT_EQ(r.drawn, expected);
}

TEST_F(RoomDrawMerge, EmptyAndParticleOnlyRoomsEnd) {
  Recorder r;
  Room_DrawByDepth(list, nullptr, RecordingSink(r));
  EXPECT_TRUE(r.drawn.empty());
  // A particle query that never moves down would loop for ever.
  RoomDrawSink s = RecordingSink(r);
  r.particleDepths = {3};
  s.nextParticleDepth = [](void*, float d) { return d; };
  Room_DrawByDepth(list, &tiles, s);
  EXPECT_EQ(r.drawn, std::vector<std::string>{"p3@3"});
}

TEST(RoomDrawInstances, DefaultFrameTruncatesTheImageIndex) {
  EXPECT_EQ(RoomDraw_DefaultSubimage(2.7f), 2);
  EXPECT_EQ(RoomDraw_DefaultSubimage(-2.7f), -2);
  EXPECT_EQ(RoomDraw_DefaultSubimage(0.0f), 0);
  EXPECT_FLOAT_EQ(RoomDraw_VertexDepth(20000), 11000.0f);
  EXPECT_FLOAT_EQ(RoomDraw_VertexDepth(-20000), -20000.0f);
}

TEST(RoomDrawTiles, CullingIsInclusiveAndHandlesFlippedTiles) {
  const GR_Rect view{100, 100, 200, 200};
  struct Case {
    float x, y, xscale, yscale;
    bool visible;
  } cases[] = {
      {150, 150, 1, 1, true},    // inside
      {68, 100, 1, 1, true},     // right edge touches the left of the view
      {67, 100, 1, 1, false},    // one pixel short
      {200, 200, 1, 1, true},    // top-left on the bottom-right corner
      {201, 150, 1, 1, false},   // past the right
      {132, 150, -1, 1, true},   // flipped: covers 100..132
      {99, 150, -1, 1, false},   // flipped: covers 67..99
  };
  for (const Case& c : cases) {
    RoomTile t;
    t.x = c.x, t.y = c.y, t.xscale = c.xscale, t.yscale = c.yscale;
    t.width = 32, t.height = 32;
    EXPECT_EQ(RoomDraw_TileVisible(t, view), c.visible) << c.x << "," << c.y;
  }
}

// The frame on the recording device.
class RoomDrawFrame : public ResourcesTest {
 protected:
  void SetUp() override {
    ResourcesTest::SetUp();
    StartBackEnd(true, 640, 480);
    if (!GR_Device()) GTEST_SKIP() << "no graphics device";
    RoomDrawHooks hooks;
    hooks.showError = [](const char* text) { Errors().push_back(text); };
    hooks.applyGuiView = [](GR_Rect* rect) {
      ++GuiFrames();
      *rect = GR_Rect{0, 0, 640, 480};
    };
    RoomDraw_SetHooks(hooks);
    Errors().clear();
    GuiFrames() = 0;
    World_CurrentRoom() = &room;
    Start_Frame();
  }
  void TearDown() override {
    if (GR_Device()) End_Frame(false);
    ResourcesTest::TearDown();
  }
  static std::vector<std::string>& Errors() {
    static std::vector<std::string> e;
    return e;
  }
  static int& GuiFrames() {
    static int n = 0;
    return n;
  }
  bool SawViewport(int x, int y, int w, int h) {
    const int64_t size = (static_cast<int64_t>(w) << 32) | static_cast<uint32_t>(h);
    for (const auto& c : Dev().calls)
      if (c.name == "SetViewport" && c.a == x && c.b == y && c.c == size) return true;
    return false;
  }
  CRoom room;
};

TEST_F(RoomDrawFrame, TwoViewsDrawThroughScaledPortsOfTheApplicationSurface) {
  TwoViews(room);
  RoomDraw_State().appSurfaceDefaultWidth = 1280;
  RoomDraw_State().appSurfaceDefaultHeight = 480;
  Dev().ClearLog();
  DrawRoom();
  EXPECT_TRUE(Surface_Exists(Surface_AppSurface().id));
  EXPECT_EQ(Surface_AppSurface().width, 1280);
  EXPECT_FLOAT_EQ(RoomDraw_State().portScale.x, 2.0f);
  EXPECT_TRUE(SawViewport(0, 0, 640, 480));
  EXPECT_TRUE(SawViewport(640, 0, 640, 480));
  EXPECT_EQ(Surface_StackDepth(), 0);
  EXPECT_EQ(GuiFrames(), 1);
  EXPECT_TRUE(Errors().empty());
  EXPECT_EQ(RoomDraw_State().currentView, 0);
}

TEST_F(RoomDrawFrame, ATargetLeftSetSkipsTheGuiWithTheError) {
  const int32_t s = Surface_Create(64, 64, -1);
  ASSERT_TRUE(Surface_SetTarget(s));
  DrawRoom();
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_EQ(Errors()[0], "Unbalanced surface stack. You MUST use surface_reset_target() for each set.");
  EXPECT_EQ(GuiFrames(), 0);
  EXPECT_EQ(Surface_StackDepth(), 1);  // left as it was
  ASSERT_TRUE(Surface_ResetTarget());
  DrawRoom();
  EXPECT_EQ(Errors().size(), 1u);
  EXPECT_EQ(GuiFrames(), 1);
}

// The clear at the start of each view's drawing: depth and stencil when the
// depth mode is on and always in the layer era, the room's colour when the
// room asks for it; nothing else clears depth.
TEST_F(RoomDrawFrame, EachViewClearsDepthAndStencilInTheLayerEraAndTheColourWhenAsked) {
  struct Case {
    bool layerEra, roomColour, depthMode;
    int depthClears;
    uint32_t flags;
  } cases[] = {
      {true, false, false, 1, gfx::kClearZBuffer | gfx::kClearStencil},
      {true, true, false, 1, gfx::kClearTarget | gfx::kClearZBuffer | gfx::kClearStencil},
      {false, false, false, 0, 0},
      {false, true, false, 1, gfx::kClearTarget | gfx::kClearZBuffer | gfx::kClearStencil},
      {false, false, true, 1, gfx::kClearZBuffer | gfx::kClearStencil},
  };
  const bool savedEra = World_Modes().layerEra;
  for (const Case& c : cases) {
    World_Modes().layerEra = c.layerEra;
    room.drawColour = c.roomColour;
    GR_3D_SetMode(c.depthMode);
    Dev().ClearLog();
    DrawRoom();
    GR_3D_SetMode(false);
    int depthClears = 0;
    int64_t flags = 0;
    for (const auto& call : Dev().calls) {
      if (call.name != "Clear" || (call.a & gfx::kClearZBuffer) == 0) continue;
      ++depthClears;
      flags = call.a;
    }
    EXPECT_EQ(depthClears, c.depthClears) << c.layerEra << c.roomColour << c.depthMode;
    if (c.depthClears > 0) {
      EXPECT_EQ(flags, c.flags) << c.layerEra << c.roomColour << c.depthMode;
    }
  }
  World_Modes().layerEra = savedEra;
}

// Layer era: the application surface is presented at vertex depth 0 (set
// before the presentation, not after it).
TEST_F(RoomDrawFrame, TheLayerEraPresentsTheApplicationSurfaceAtDepthZero) {
  const bool savedEra = World_Modes().layerEra;
  World_Modes().layerEra = true;
  const bool savedVersion = GR_3D().majorVersion2;
  GR_3D().majorVersion2 = true;
  static float presentedAt = 1;
  // The aspect question is asked right before the presentation.
  RoomDraw_Hooks().keepAspect = [] {
    presentedAt = Draw_GetVertexDepth();
    return false;
  };
  presentedAt = 1;
  DrawRoom();  // the room's own drawing leaves the vertex depth at -13000
  EXPECT_EQ(presentedAt, 0.0f);
  EXPECT_EQ(Draw_GetVertexDepth(), 0.0f);
  RoomDraw_Hooks().keepAspect = nullptr;
  GR_3D().majorVersion2 = savedVersion;
  World_Modes().layerEra = savedEra;
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

// A small room drawn by OpenGL into the application surface: room colour,
// an instance and a tile at the same depth (the tile covers the instance),
// and a second instance further back.
class RoomDrawPixels : public ResourcesTest {
 protected:
  void SetUp() override {
    ResourcesTest::SetUp();
    StartBackEnd(false, 64, 64);
    if (!GR_Device()) GTEST_SKIP() << "no OpenGL device";
  }
  void TearDown() override {
    World_CurrentRoom() = nullptr;
    if (room != nullptr) {  // the test's room and instances
      room->lists.active.UnlinkAll();
      delete room;
    }
    for (CInstance* i : owned) delete i;
    ResourcesTest::TearDown();
  }
  static void Entry(TexturePageEntry& e, int texture) {
    e.sourceWidth = e.sourceHeight = e.targetWidth = e.targetHeight = e.boundingWidth = e.boundingHeight = 1;
    e.page = static_cast<int16_t>(texture);
  }
  CInstance* Add(float x, float y, float depth, float scale) {
    auto* i = new CInstance(x, y, 100001 + static_cast<int>(owned.size()), -1, false);
    i->visible = true;
    i->sprite_index = 0;
    i->depth = depth;
    i->image_xscale = i->image_yscale = scale;
    room->lists.active.InsertByDepth(i);
    owned.push_back(i);
    return i;
  }
  CRoom* room = nullptr;
  std::vector<CInstance*> owned;
  TexturePageEntry blue, green;
};

TEST_F(RoomDrawPixels, TileCoversTheInstanceOfItsDepthOverTheRoomColour) {
  const uint32_t greenTexel = 0xFF00FF00u;
  const std::vector<uint32_t> blueTexels(8 * 8, 0xFF0000FFu);
  Entry(green, GR_Texture_Create(1, 1, &greenTexel, 4));
  Entry(blue, GR_Texture_Create(8, 8, blueTexels.data(), blueTexels.size() * 4));
  blue.sourceWidth = blue.sourceHeight = blue.targetWidth = blue.targetHeight = 8;
  blue.boundingWidth = blue.boundingHeight = 8;
  Sprite_ResetSlots(1);
  CSprite* s = Sprite_SetSlot(0, "spr_blue");
  s->frames.push_back(&blue);
  s->frameCount = 1;
  s->width = s->height = 8;
  s->boundingRadius = 12;
  Background_ResetSlots(1);
  CBackground* b = Background_SetSlot(0, "bg_green");
  b->page = &green;
  b->width = b->height = 1;

  room = new CRoom;
  room->width = room->height = 64;
  room->colour = 0x000000;  // black
  World_CurrentRoom() = room;
  Add(0, 0, 10, 4);    // blue 0..32 x 0..32, scaled
  Add(40, 40, 10, 1);  // blue 40..48, the simple draw
  RoomTile t;
  t.background = 0;
  t.width = t.height = 1;
  t.xscale = t.yscale = 16;
  t.depth = 10;
  room->liveTiles.AppendTileKeepingId(t);  // green 0..16

  Start_Frame();
  DrawRoom();
  End_Frame(false);
  const int32_t app = Surface_AppSurface().id;
  ASSERT_TRUE(Surface_Exists(app));
  auto pixel = [&](int x, int y) { return Surface_ReadPixels(app, x, y, 1, 1).at(0) & 0xFFFFFFu; };
  EXPECT_EQ(pixel(8, 8), 0x00FF00u);    // the tile over the instance
  const uint32_t sprite = pixel(24, 24);  // the scaled instance
  EXPECT_NE(sprite, 0u);
  EXPECT_NE(sprite, 0x00FF00u);
  EXPECT_EQ(pixel(44, 44), sprite);     // the simple draw
  EXPECT_EQ(pixel(60, 2), 0u);          // room colour
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

// What was drawn translucently into the application surface reaches the
// window as the surface holds it: the surface is copied, not blended a
// second time over the window.
TEST_F(RoomDrawPixels, TheApplicationSurfaceIsCopiedIntoTheWindowUnblended) {
  const uint32_t halfWhite = 0x80FFFFFFu;
  Entry(green, GR_Texture_Create(1, 1, &halfWhite, 4));
  Sprite_ResetSlots(1);
  CSprite* s = Sprite_SetSlot(0, "spr_half");
  s->frames.push_back(&green);
  s->frameCount = 1;
  s->width = s->height = 1;
  s->boundingRadius = 2;
  room = new CRoom;
  room->width = room->height = 64;
  room->colour = 0x0000FF;  // red
  World_CurrentRoom() = room;
  Add(0, 0, 0, 32);  // half-transparent white over 0..32

  struct Case {
    const char* what;
    bool keepAspect;
  } cases[] = {{"stretched", false}, {"keeping the aspect", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RoomDrawHooks hooks;
    hooks.keepAspect = c.keepAspect ? +[] { return true; } : +[] { return false; };
    RoomDraw_SetHooks(hooks);
    Start_Frame();
    DrawRoom();
    GraphicsFlush();
    int w = 64, h = 64;
    const std::vector<uint32_t> window = GR_D3D_GrabScreenRect(64, 64, 0, 0, &w, &h);
    End_Frame(false);
    const int32_t app = Surface_AppSurface().id;
    ASSERT_TRUE(Surface_Exists(app));
    ASSERT_EQ(window.size(), 64u * 64u);
    const uint32_t inSurface = Surface_ReadPixels(app, 8, 8, 1, 1).at(0);
    EXPECT_LT(inSurface >> 24, 0xFFu) << "the surface holds a translucent pixel";
    EXPECT_EQ(inSurface & 0xFFFFFFu, 0xFF8080u);  // white half over red
    EXPECT_EQ(window[8 * 64 + 8] & 0xFFFFFFu, inSurface & 0xFFFFFFu) << std::hex << window[8 * 64 + 8];
    EXPECT_EQ(window[50 * 64 + 50] & 0xFFFFFFu, 0xFF0000u);  // the room colour, opaque
  }
}

}  // namespace
}  // namespace kv::test
