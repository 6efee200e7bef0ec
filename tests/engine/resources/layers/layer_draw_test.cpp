// Layer drawing: the texture corners of mirrored, flipped and rotated
// tiles, and pixels drawn by OpenGL (a layer background without a sprite,
// the walk ending at a deactivated instance, tile-map cells and the
// tile-map masks), and the room colour's clear.
#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/archive_records.h"
#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_frame.h"
#include "engine/graphics/gr_targets.h"
#include "engine/graphics/gr_texture_table.h"
#include "engine/graphics/surface.h"
#include "engine/resources/background_registry.h"
#include "engine/resources/layers/layer_draw.h"
#include "engine/resources/resources_reset.h"
#include "engine/resources/room_draw/camera.h"
#include "engine/resources/layers/tileset_draw.h"
#include "engine/resources/room_draw/room_draw.h"
#include "engine/resources/sprite_registry.h"
#include "engine/world/instance.h"
#include "engine/world/layers/layer_globals.h"
#include "engine/world/layers/layer_instances.h"
#include "engine/world/layers/layer_pools.h"
#include "engine/world/layers/room_layers.h"
#include "engine/world/room_record.h"
#include "engine/world/world_state.h"
#include "tests/engine/graphics/gr_fixture.h"

namespace kv::test {
namespace {

TEST(TileCornersTest, MirrorFlipThenRotateClockwise) {
  constexpr float L = 0, T = 10, R = 1, B = 11;
  struct Case {
    const char* what;
    uint32_t cell;
    float u[4], v[4];  // top-left, top-right, bottom-left, bottom-right
  } cases[] = {
      {"plain", 1, {L, R, L, R}, {T, T, B, B}},
      {"mirror", 1 | kTileMirror, {R, L, R, L}, {T, T, B, B}},
      {"flip", 1 | kTileFlip, {L, R, L, R}, {B, B, T, T}},
      {"rotate", 1 | kTileRotate, {L, L, R, R}, {B, T, B, T}},
      {"mirror and rotate", 1 | kTileMirror | kTileRotate, {R, R, L, L}, {B, T, B, T}},
      {"all three", 1 | kTileMirror | kTileFlip | kTileRotate, {R, R, L, L}, {T, B, T, B}},
      {"other bits kept out", 1 | 0x80000000u | (1u << 20), {L, R, L, R}, {T, T, B, B}},
  };
  for (const Case& c : cases) {
    const TileCorners got = Tile_TextureCorners(L, T, R, B, c.cell);
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(got.u[k], c.u[k]) << c.what << " corner " << k;
      EXPECT_EQ(got.v[k], c.v[k]) << c.what << " corner " << k;
    }
  }
}

class LayerDrawPixels : public GraphicsTest {
 protected:
  void ResetEngine() override { Resources_Reset(); }
  void SetUp() override {
    GraphicsTest::SetUp();
    StartBackEnd(false, 64, 64);
    if (!GR_Device()) GTEST_SKIP() << "no OpenGL device";
    World_Modes().layerEra = true;
    RoomDrawHooks hooks;
    hooks.drawLayers = Room_DrawLayers;
    RoomDraw_SetHooks(hooks);
    room.width = room.height = 64;
    room.colour = 0xFF0000;  // blue (0xBBGGRR); pixels read 0xRRGGBB
    World_CurrentRoom() = &room;
    // An 8 x 8 white sprite and a tile set of two 4 x 4 tiles (0 empty, 1 green).
    const std::vector<uint32_t> white(64, 0xFFFFFFFFu);
    Entry(whiteEntry, GR_Texture_Create(8, 8, white.data(), white.size() * 4), 8, 8);
    const uint32_t tiles[8 * 4] = {0, 0, 0, 0, 0xFF00FF00u, 0xFF00FF00u, 0xFF00FF00u, 0xFF00FF00u,
                                   0, 0, 0, 0, 0xFF00FF00u, 0xFF00FF00u, 0xFF00FF00u, 0xFF00FF00u,
                                   0, 0, 0, 0, 0xFF00FF00u, 0xFF00FF00u, 0xFF00FF00u, 0xFF00FF00u,
                                   0, 0, 0, 0, 0xFF00FF00u, 0xFF00FF00u, 0xFF00FF00u, 0xFF00FF00u};
    Entry(tileEntry, GR_Texture_Create(8, 4, tiles, sizeof tiles), 8, 4);
    Sprite_ResetSlots(1);
    CSprite* s = Sprite_SetSlot(0, "spr_white");
    s->frames.push_back(&whiteEntry);
    s->frameCount = 1;
    s->width = s->height = 8;
    s->boundingRadius = 12;
    Background_ResetSlots(1);
    CBackground* ts = Background_SetSlot(0, "ts");
    ts->page = &tileEntry;
    ts->width = 8;
    ts->height = 4;
    ts->hasTileSet = true;
    ts->tileWidth = ts->tileHeight = 4;
    ts->columns = 2;
    ts->tileCount = 2;
    ts->framesPerTile = 1;
    ts->frameTable = frames;
  }
  void TearDown() override {
    Room_FreeLayers(&room);  // the test's room and instances
    for (CInstance* i : owned) delete i;
    GraphicsTest::TearDown();
  }
  static void Entry(TexturePageEntry& e, int texture, uint16_t w, uint16_t h) {
    e.sourceWidth = e.targetWidth = e.boundingWidth = w;
    e.sourceHeight = e.targetHeight = e.boundingHeight = h;
    e.page = static_cast<int16_t>(texture);
  }
  CInstance* Instance(RoomLayer* layer, float x, float y) {
    auto* i = new CInstance(x, y, 100001 + static_cast<int>(owned.size()), -1, false);
    i->visible = true;
    i->sprite_index = 0;
    Layer_AddInstance(&room, layer, i);
    owned.push_back(i);
    return i;
  }
  // The pixel of the last frame (0xRRGGBB) in the window.
  uint32_t Pixel(int x, int y) const { return frame_.at(static_cast<size_t>(y) * 64 + x) & 0xFFFFFFu; }
  // One frame drawn, the window read back before it ends.
  void Draw() {
    Start_Frame();
    DrawRoom();
    GraphicsFlush();
    int w = 64, h = 64;
    frame_ = GR_D3D_GrabScreenRect(64, 64, 0, 0, &w, &h);
    End_Frame(false);
  }
  std::vector<uint32_t> frame_;

  CRoom room;
  std::vector<CInstance*> owned;
  TexturePageEntry whiteEntry, tileEntry;
  const uint32_t frames[2] = {0, 1};
};

TEST_F(LayerDrawPixels, ABackgroundWithoutASpriteFillsTheTargetWithItsBlend) {
  RoomLayer* l = Room_CreateLayer(&room, 0, "fill");
  BackgroundElement* b = LayerPool_TakeBackground();
  b->data.sprite = -1;
  b->data.blend = 0x0000FF;  // red in the game's order
  b->data.alpha = 0.5f;
  Layer_AddElement(&room, l, b, true);
  Start_Frame();
  DrawRoom();
  // On the application surface itself: the window shows it blended once more.
  const std::vector<uint32_t> surface = Surface_ReadPixels(Surface_AppSurface().id, 0, 0, 64, 64);
  End_Frame(false);
  ASSERT_EQ(surface.size(), 64u * 64u);
  for (const auto& [x, y] : {std::pair{0, 0}, {63, 63}, {31, 5}}) {
    const uint32_t p = surface[static_cast<size_t>(y) * 64 + x] & 0xFFFFFFu;
    EXPECT_NEAR(static_cast<int>(p >> 16), 128, 2) << x << "," << y;    // red over blue, half and half
    EXPECT_NEAR(static_cast<int>(p & 255), 127, 2) << x << "," << y;
  }
}

TEST_F(LayerDrawPixels, InstancesAfterADeactivatedOneAreNotDrawn) {
  RoomLayer* l = Room_CreateLayer(&room, 0, "things");
  CInstance* hidden = Instance(l, 40, 40);  // linked first, so at the back
  CInstance* sleeper = Instance(l, 20, 20);
  Instance(l, 0, 0);
  sleeper->SetDeactivated(true);  // now last: the walk reaches every active one
  Draw();
  EXPECT_EQ(Pixel(2, 2), 0xFFFFFFu);
  EXPECT_EQ(Pixel(42, 42), 0xFFFFFFu);
  EXPECT_EQ(Pixel(22, 22), 0x0000FFu);  // deactivated: not drawn
  // Behind the deactivated instance nothing more is drawn.
  hidden->SetDeactivated(true);  // its element goes behind the deactivated one
  hidden->deactivated = false;   // active again, the element left there
  Draw();
  EXPECT_EQ(Pixel(2, 2), 0xFFFFFFu);
  EXPECT_EQ(Pixel(42, 42), 0x0000FFu);
}

TEST_F(LayerDrawPixels, TileMapCellsAreMaskedAndDrawnAtTheMapsPosition) {
  RoomLayer* l = Room_CreateLayer(&room, 0, "map");
  l->x = 8;
  TilemapElement* map = LayerPool_TakeTilemap();
  map->tileSet = 0;
  map->width = 3;
  map->height = 1;
  map->cells = {1, 0, 3};  // 3 & the mask 1 is tile 1
  map->mask = 1;
  Layer_AddElement(&room, l, map, true);
  Draw();
  EXPECT_EQ(Pixel(9, 1), 0x00FF00u);   // cell 0 at layer x 8
  EXPECT_EQ(Pixel(13, 1), 0x0000FFu);  // cell 1 empty
  EXPECT_EQ(Pixel(17, 1), 0x00FF00u);  // cell 2 masked to tile 1
  EXPECT_EQ(Pixel(7, 1), 0x0000FFu);
  Layer_Globals().tilemapGlobalMask = 0;  // every cell masked to the empty tile
  Draw();
  EXPECT_EQ(Pixel(9, 1), 0x0000FFu);
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

TEST_F(LayerDrawPixels, TheRoomColourClearsInTheGamesColourOrder) {
  room.colour = 0x0000FF;  // red
  Draw();
  EXPECT_EQ(Pixel(5, 5), 0xFF0000u);
  room.colour = 0x00FF00;
  Draw();
  EXPECT_EQ(Pixel(5, 5), 0x00FF00u);
}

}  // namespace
}  // namespace kv::test
