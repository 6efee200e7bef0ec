// A builder-made room of the layer era drawn headless through the runner:
// a scrolling checker background layer, a tile map with mirrored, flipped
// and rotated tiles, an asset layer with a sprite and a tile, and two
// instance layers either side of the tile map. The frame is compared with
// the golden PNG beside this test and probed where it matters. The same
// room made at run time by the layer built-ins alone draws the same frame.
#include "engine/core/builtin_function.h"
#include "engine/core/function_table.h"
#include "engine/core/value.h"
#include "engine/runner/startup/compiled_game.h"
#include "engine/world/layers/room_layers.h"
#include "engine/world/room_record.h"
#include "engine/world/world_state.h"
#include "tests/engine/runner/room_draw/room_frame_fixture.h"
#include "tests/support/builtin_call.h"
#include "tests/support/golden_frame.h"

namespace kv::room_frame_test {
namespace {

using namespace kv::archive;

constexpr const char* kGolden = "tests/engine/runner/room_draw/golden/layer_room.png";
constexpr uint32_t kMirror = 0x10000000, kFlip = 0x20000000, kRotate = 0x40000000;

ImageDesc Solid(uint32_t rgba) {
  ImageDesc i;
  i.colour = rgba;
  return i;
}

// Three 16 x 16 tiles side by side: 0 empty, 1 green with a white 4 x 4
// mark in its top-left corner, 2 blue.
ImageDesc TileSetImage() {
  ImageDesc img;
  img.kind = ImageDesc::Kind::Pixels;
  img.width = 48;
  img.height = 16;
  img.rgba.assign(48 * 16 * 4, 0);
  for (uint32_t y = 0; y < 16; ++y) {
    for (uint32_t x = 16; x < 48; ++x) {
      uint8_t* p = &img.rgba[(y * 48 + x) * 4];
      const bool mark = x < 20 && y < 4;
      p[0] = mark ? 255 : 0;
      p[1] = x < 32 ? 255 : (mark ? 255 : 0);
      p[2] = x < 32 ? (mark ? 255 : 0) : 255;
      p[3] = 255;
    }
  }
  return img;
}

ArchiveDesc LayerRoomDesc() {
  ArchiveDesc d;
  d.header.game_name = "layerroom";
  d.header.major = 2;
  d.header.window_width = kWindowWidth;
  d.header.window_height = kWindowHeight;
  SpriteDesc checker;
  checker.name = "spr_checker";
  checker.width = checker.height = 8;
  checker.frames.push_back(Solid(0));
  checker.frames[0].kind = ImageDesc::Kind::Checker;
  checker.frames[0].colour = 0x303030FFu;
  checker.frames[0].colour2 = 0x606060FFu;
  d.sprites.push_back(checker);
  SpriteDesc red;
  red.name = "spr_red";
  red.width = red.height = 16;
  red.frames.push_back(Solid(0xFF0000FFu));
  d.sprites.push_back(red);
  SpriteDesc yellow;
  yellow.name = "spr_yellow";
  yellow.width = yellow.height = 16;
  yellow.frames.push_back(Solid(0xFFFF00FFu));
  d.sprites.push_back(yellow);
  BackgroundDesc tiles;
  tiles.name = "ts_tiles";
  tiles.image = TileSetImage();
  TileSetDesc ts;
  ts.columns = 3;
  ts.tile_count = 3;
  tiles.tile_set = ts;
  d.backgrounds.push_back(tiles);
  ObjectDesc box;
  box.name = "obj_box";
  box.sprite = Ref("spr_red");
  d.objects.push_back(box);

  RoomDesc room;
  room.name = "room_layers";
  room.width = kWindowWidth;
  room.height = kWindowHeight;
  room.colour = 0x000000;
  InstanceDesc behind, front;
  behind.object = front.object = Ref("obj_box");
  behind.x = 40, behind.y = 40;   // under tile (1, 0)
  front.x = 72, front.y = 40;     // over tile (3, 0)
  room.instances = {behind, front};

  LayerDesc background;
  background.name = "Background";
  background.depth = 1000;
  background.hspeed = 2;
  background.background.sprite = Ref("spr_checker");
  background.background.htiled = background.background.vtiled = true;
  LayerDesc map;
  map.name = "Tiles";
  map.kind = LayerDesc::kTilemap;
  map.depth = 100;
  map.x = 16;
  map.y = 32;
  map.tile_set = Ref("ts_tiles");
  map.map_width = 6;
  map.map_height = 2;
  map.cells = {1, 1 | kMirror, 1 | kFlip, 1 | kRotate, 1 | kMirror | kRotate, 0, 2, 2, 2, 2, 2, 2};
  LayerDesc deep;
  deep.name = "Behind";
  deep.kind = LayerDesc::kInstances;
  deep.depth = 200;
  deep.instances = {0};
  LayerDesc near;
  near.name = "Front";
  near.kind = LayerDesc::kInstances;
  near.depth = 0;
  near.instances = {1};
  LayerDesc assets;
  assets.name = "Assets";
  assets.kind = LayerDesc::kAssets;
  assets.depth = -50;
  LayerSpriteDesc sprite;
  sprite.sprite = Ref("spr_yellow");
  sprite.x = 150, sprite.y = 100;
  assets.sprites.push_back(sprite);
  LayerTileDesc part;  // the right half of the yellow sprite tinted red (0xAARRGGBB)
  part.sprite = Ref("spr_yellow");
  part.x = 120, part.y = 100;
  part.source_x = 8;
  part.width = 8;
  part.colour = 0xFFFF0000u;
  assets.tiles.push_back(part);
  room.layers = {background, map, deep, near, assets};
  d.rooms.push_back(room);
  return d;
}

// Calls a built-in by name as compiled code does; its number result.
double CallNumber(CInstance* self, const char* name, std::vector<RValue> args) {
  int id = -1;
  EXPECT_TRUE(Function_Find(name, &id)) << name;
  RValue result;
  MakeUndefined(&result);
  test_support::CallBuiltinIdInto(&result, id, args, self, self);
  const double n = KindOf(&result) == KIND_NUMBER || KindOf(&result) == KIND_BOOL ? result.real : -999;
  ReleaseValue(&result);
  for (RValue& a : args) ReleaseValue(&a);
  return n;
}

RValue Num(double d) {
  RValue v;
  MakeReal(&v, d);
  return v;
}

RValue Str(const char* s) {
  RValue v;
  MakeString(&v, s);
  return v;
}

// The room creation code of the scripted room: the layers of LayerRoomDesc
// made through the built-ins alone (sprites 0 checker, 2 yellow; tile set
// 0; object 0 the red box).
void BuildLayersByScript(CInstance* self, CInstance*) {
  auto call = [self](const char* name, std::vector<RValue> args) { return CallNumber(self, name, std::move(args)); };
  const double back = call("layer_create", {Num(1000), Str("Background")});
  const double checker = call("layer_background_create", {Num(back), Num(0)});
  call("layer_background_htiled", {Num(checker), Num(1)});
  call("layer_background_vtiled", {Num(checker), Num(1)});
  call("layer_hspeed", {Num(back), Num(2)});

  const double tiles = call("layer_create", {Num(100), Str("Tiles")});
  call("layer_x", {Num(tiles), Num(16)});
  call("layer_y", {Num(tiles), Num(32)});
  const double map = call("layer_tilemap_create", {Num(tiles), Num(0), Num(0), Num(0), Num(6), Num(2)});
  const double mirrored = call("tile_set_mirror", {Num(1), Num(1)});
  const double cells[] = {1,
                          mirrored,
                          call("tile_set_flip", {Num(1), Num(1)}),
                          call("tile_set_rotate", {Num(1), Num(1)}),
                          call("tile_set_rotate", {Num(mirrored), Num(1)})};
  for (int x = 0; x < 5; ++x) call("tilemap_set", {Num(map), Num(cells[x]), Num(x), Num(0)});
  for (int x = 0; x < 6; ++x) call("tilemap_set", {Num(map), Num(2), Num(x), Num(1)});

  call("layer_create", {Num(200), Str("Behind")});
  call("instance_create_layer", {Num(40), Num(40), Str("Behind"), Num(0)});
  const double front = call("layer_create", {Num(0), Str("Front")});
  call("instance_create_layer", {Num(72), Num(40), Num(front), Num(0)});

  const double assets = call("layer_create", {Num(-50), Str("Assets")});
  call("layer_sprite_create", {Num(assets), Num(150), Num(100), Num(2)});
  const double part = call("layer_tile_create", {Num(assets), Num(120), Num(100), Num(2), Num(8), Num(0), Num(8), Num(16)});
  call("layer_tile_blend", {Num(part), Num(255)});  // the game's red
}

class LayerRoomFrameTest : public RoomFrameTest {
 protected:
  bool StartLayers() {
    std::string why;
    if (StartWith(LayerRoomDesc(), nullptr, &why)) return true;
    if (why == "no OpenGL device") skip_ = true;
    else ADD_FAILURE() << why;
    return false;
  }
  static uint32_t Rgb(const std::vector<uint32_t>& px, int x, int y) { return At(px, x, y); }
  bool skip_ = false;
};

TEST_F(LayerRoomFrameTest, LayersDrawDeepestFirstWithTheirTileMapAndInstances) {
  if (!StartLayers()) {
    if (skip_) GTEST_SKIP() << "no OpenGL device";
    return;
  }
  const std::vector<uint32_t> px = DrawFrame(false);
  ASSERT_EQ(px.size(), static_cast<size_t>(kWindowWidth) * kWindowHeight);
  EXPECT_TRUE(test::FrameMatchesGolden(px, kWindowWidth, kWindowHeight, kGolden, 2));
  const struct {
    int x, y;
    uint32_t rgb;
    const char* what;
  } probes[] = {
      {2, 2, 0x303030, "background checker"},
      {6, 2, 0x606060, "background checker, next cell"},
      {17, 33, 0xFFFFFF, "tile 1: its mark top-left"},
      {30, 46, 0x00FF00, "tile 1: green"},
      {46, 33, 0xFFFFFF, "mirrored: the mark top-right"},
      {49, 46, 0xFFFFFF, "flipped: the mark bottom-left"},
      {78, 33, 0xFFFFFF, "rotated a quarter turn clockwise: the mark top-right"},
      {94, 46, 0xFFFFFF, "mirrored and rotated: the mark bottom-right"},
      {108, 40, 0x606060, "cell 0 draws nothing"},
      {44, 44, 0x00FF00, "the deep instance is behind the tiles"},
      {76, 44, 0xFF0000, "the near instance is in front of the tiles"},
      {40, 60, 0x0000FF, "tile 2"},
      {155, 105, 0xFFFF00, "sprite element"},
      {124, 105, 0xFF0000, "a tile element: part of the yellow sprite tinted red"},
      {129, 105, 0x303030, "the tile element is 8 pixels wide"},
  };
  for (const auto& p : probes) {
    const uint32_t got = Rgb(px, p.x, p.y);
    for (int s = 0; s < 24; s += 8) {
      EXPECT_NEAR(static_cast<int>((got >> s) & 255), static_cast<int>((p.rgb >> s) & 255), 2)
          << p.what << ": (" << p.x << ", " << p.y << ") = " << std::hex << got;
    }
  }
}

TEST_F(LayerRoomFrameTest, TheInstanceLayersDepthMovesItsInstanceInFrontOfTheTiles) {
  if (!StartLayers()) {
    if (skip_) GTEST_SKIP() << "no OpenGL device";
    return;
  }
  CRoom* room = World_CurrentRoom();
  RoomLayer* behind = Room_FindLayerByName(room, "Behind");
  ASSERT_NE(behind, nullptr);
  Room_SetLayerDepth(room, behind, 50);
  EXPECT_EQ(Rgb(DrawFrame(false), 44, 44), 0xFF0000u);
  Room_SetLayerDepth(room, behind, 150);
  EXPECT_EQ(Rgb(DrawFrame(false), 44, 44), 0x00FF00u);
}

TEST_F(LayerRoomFrameTest, ABackgroundLayerScrollsByItsSpeedEachStep) {
  if (!StartLayers()) {
    if (skip_) GTEST_SKIP() << "no OpenGL device";
    return;
  }
  CRoom* room = World_CurrentRoom();
  RoomLayer* background = Room_FindLayerByName(room, "Background");
  ASSERT_NE(background, nullptr);
  ASSERT_NE(World_RoomServices().updateLayers, nullptr);  // installed by the start-up
  // Checker cells of 4 pixels; window pixel x shows the sprite's pixel
  // (x - layer x) modulo 8.
  EXPECT_EQ(Rgb(DrawFrame(false), 1, 2), 0x303030u);
  World_RoomServices().updateLayers(room);
  EXPECT_FLOAT_EQ(background->x, 2);
  std::vector<uint32_t> px = DrawFrame(false);
  EXPECT_EQ(Rgb(px, 1, 2), 0x606060u);
  EXPECT_EQ(Rgb(px, 2, 2), 0x303030u);
  World_RoomServices().updateLayers(room);
  EXPECT_FLOAT_EQ(background->x, 4);
  px = DrawFrame(false);
  EXPECT_EQ(Rgb(px, 3, 2), 0x606060u);
  EXPECT_EQ(Rgb(px, 4, 2), 0x303030u);
}

TEST_F(LayerRoomFrameTest, ARoomBuiltByTheLayerBuiltInsAloneDrawsTheSameFrame) {
  static const NamedCompiledFunction kCreation[] = {{"qvs_Room_room_layers_Create", BuildLayersByScript, nullptr}};
  CompiledGame_Register(kCreation, 1);
  ArchiveDesc d = LayerRoomDesc();
  d.rooms[0].layers.clear();
  d.rooms[0].instances.clear();
  d.rooms[0].creation_code = true;
  std::string why;
  if (!StartWith(d, nullptr, &why)) {
    if (why == "no OpenGL device") GTEST_SKIP() << why;
    FAIL() << why;
  }
  CRoom* room = World_CurrentRoom();
  EXPECT_EQ(room->layers.count, 5);
  EXPECT_TRUE(test::FrameMatchesGolden(DrawFrame(false), kWindowWidth, kWindowHeight, kGolden, 2));
}

}  // namespace
}  // namespace kv::room_frame_test
