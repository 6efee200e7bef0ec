#include "tests/engine/runner/room_draw/room_frame_fixture.h"

#include <iterator>

#include "engine/core/builtin_function.h"
#include "engine/core/code.h"
#include "engine/core/console.h"
#include "engine/core/function_table.h"
#include "engine/core/error_report.h"
#include "engine/core/globals.h"
#include "engine/core/value.h"
#include "engine/graphics/archive_records.h"
#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_frame.h"
#include "engine/graphics/gr_render_state.h"
#include "engine/graphics/gr_services.h"
#include "engine/graphics/gr_targets.h"
#include "engine/graphics/gr_texture.h"
#include "engine/graphics/gr_texture_table.h"
#include "engine/graphics/surface.h"
#include "engine/resources/room_draw/camera.h"
#include "engine/resources/room_draw/room_draw.h"
#include "engine/runner/archive/archive_loader.h"
#include "engine/runner/commands/game_values.h"
#include "engine/runner/archive/builtin_families.h"
#include "engine/runner/archive/code_link.h"
#include "engine/runner/archive/extension_packages.h"
#include "engine/runner/archive/loader_state.h"
#include "engine/base/input/gamepad_services.h"
#include "engine/base/save_area.h"
#include "engine/runner/loop/loop_services.h"
#include "engine/runner/startup/compiled_game.h"
#include "engine/runner/startup/engine_reset.h"
#include "engine/runner/startup/startup_services.h"
#include "engine/world/game_builtins.h"
#include "engine/world/instance_registry.h"
#include "engine/world/object_lists.h"
#include "engine/world/room_live.h"
#include "engine/world/room_record.h"
#include "engine/world/world_state.h"
#include "tools/archive/archive_desc.h"
#include "tools/archive/archive_writer.h"
#include "tests/support/builtin_call.h"

namespace kv::room_frame_test {
namespace {

using namespace kv::archive;

// Calls a built-in by name as compiled code does.
void Call(CInstance* self, const char* name, std::vector<RValue> args) {
  RValue result = test_support::CallBuiltinTaking(name, std::move(args), self, self);
  FreeValue(&result);
}

RValue Real(double d) {
  RValue v;
  MakeReal(&v, d);
  return v;
}

RValue Text(const char* s) {
  RValue v;
  MakeString(&v, s);
  return v;
}

// obj_gui's Draw GUI event: "HI" in white block glyphs at (140, 110).
void GuiDraw(CInstance* self, CInstance*) {
  Call(self, "draw_set_font", {Real(0)});
  Call(self, "draw_set_colour", {Real(0xFFFFFF)});
  Call(self, "draw_text", {Real(140), Real(110), Text("HI")});
}

ImageDesc SolidImage(uint32_t rgba) {
  ImageDesc i;
  i.colour = rgba;
  return i;
}

// The layer-era form of the same room: the background slot, the tiles and
// the instances become layers (background at depth 1000, the two tiles on
// asset layers either side of the instance layer); tiles and backgrounds
// of layers are sprites.
void UseLayers(ArchiveDesc& d, RoomDesc& room) {
  SpriteDesc checker;
  checker.name = "spr_checker";
  checker.width = checker.height = 8;
  checker.frames.push_back(d.backgrounds[0].image);
  d.sprites.push_back(checker);
  for (const char* colour : {"green", "yellow"}) {
    SpriteDesc s;
    s.name = std::string("spr_") + colour;
    s.width = s.height = 16;
    s.frames.push_back(d.backgrounds[std::string(colour) == "green" ? 1 : 2].image);
    d.sprites.push_back(s);
  }
  LayerDesc background;
  background.name = "Background";
  background.depth = 1000;
  background.background.sprite = Ref("spr_checker");
  background.background.htiled = background.background.vtiled = true;
  LayerDesc instances;
  instances.name = "Instances";
  instances.kind = LayerDesc::kInstances;
  instances.instances = {0, 1};
  room.layers = {background, instances};
  for (const TileDesc& t : room.tiles) {
    LayerDesc tiles;
    tiles.name = t.depth > 0 ? "TilesBack" : "TilesFront";
    tiles.kind = LayerDesc::kAssets;
    tiles.depth = t.depth;
    LayerTileDesc tile;
    tile.x = t.x, tile.y = t.y;
    tile.sprite = Ref(t.depth > 0 ? "spr_green" : "spr_yellow");
    tiles.tiles.push_back(tile);
    room.layers.push_back(tiles);
  }
  room.backgrounds.clear();
  room.tiles.clear();
}

// Room 0..320 x 0..240; the view shows (40, 30)..(140, 105) over the whole
// 200 x 150 window, so one room pixel is 2 x 2 window pixels.
ArchiveDesc FrameDesc(bool layerEra) {
  ArchiveDesc d;
  d.header.game_name = "roomframe";
  if (layerEra) d.header.major = 2;
  d.header.window_width = kWindowWidth;
  d.header.window_height = kWindowHeight;

  SpriteDesc red;
  red.name = "spr_red";
  red.frames.push_back(SolidImage(0xFF0000FFu));
  red.width = red.height = 16;
  d.sprites.push_back(red);

  BackgroundDesc checker;
  checker.name = "bg_checker";
  checker.width = checker.height = 8;
  checker.image.kind = ImageDesc::Kind::Checker;
  checker.image.colour = 0x204080FFu;
  checker.image.colour2 = 0x80A0C0FFu;
  checker.image.cell = 4;
  d.backgrounds.push_back(checker);
  BackgroundDesc green;
  green.name = "bg_green";
  green.width = green.height = 16;
  green.image = SolidImage(0x00FF00FFu);
  d.backgrounds.push_back(green);
  BackgroundDesc yellow;
  yellow.name = "bg_yellow";
  yellow.width = yellow.height = 16;
  yellow.image = SolidImage(0xFFFF00FFu);
  d.backgrounds.push_back(yellow);

  FontDesc font;
  font.name = "fnt_block";
  font.size = 12;  // block glyphs 6 x 12
  d.fonts.push_back(font);

  ObjectDesc box;
  box.name = "obj_box";
  box.sprite = Ref("spr_red");
  d.objects.push_back(box);
  ObjectDesc gui;
  gui.name = "obj_gui";
  EventDesc drawGui;
  drawGui.type = kEvDraw;
  drawGui.sub = Ref(64);
  gui.events.push_back(drawGui);
  d.objects.push_back(gui);

  RoomDesc room;
  room.name = "room_frame";
  room.width = 320;
  room.height = 240;
  room.colour = 0x000000;
  room.views_enabled = true;
  RoomBackgroundDesc bg;
  bg.visible = true;
  bg.background = Ref("bg_checker");
  room.backgrounds.push_back(bg);
  RoomViewDesc view;
  view.enabled = true;
  view.view_x = 40, view.view_y = 30, view.view_w = 100, view.view_h = 75;
  view.port_x = 0, view.port_y = 0, view.port_w = kWindowWidth, view.port_h = kWindowHeight;
  view.hborder = 12, view.vborder = 14, view.hspeed = 3, view.vspeed = 5;
  room.views.push_back(view);
  TileDesc back;
  back.x = 60, back.y = 40;
  back.background = Ref("bg_green");
  back.depth = 100;
  room.tiles.push_back(back);
  TileDesc front;
  front.x = 68, front.y = 48;
  front.background = Ref("bg_yellow");
  front.depth = -100;
  room.tiles.push_back(front);
  InstanceDesc boxAt;
  boxAt.object = Ref("obj_box");
  boxAt.x = 64, boxAt.y = 44;
  room.instances.push_back(boxAt);
  InstanceDesc guiAt;
  guiAt.object = Ref("obj_gui");
  room.instances.push_back(guiAt);
  if (layerEra) UseLayers(d, room);
  d.rooms.push_back(room);
  return d;
}

// Room point to the window pixel that samples it (two pixels per room pixel).
int WX(int roomX) { return (roomX - 40) * 2; }
int WY(int roomY) { return (roomY - 30) * 2; }

}  // namespace

const std::vector<ExpectedPixel>& ExpectedPixels() {
  static const std::vector<ExpectedPixel> pixels = {
      {WX(42), WY(34), 0x204080, "background, first checker cell"},
      {WX(46), WY(34), 0x80A0C0, "background, second checker cell"},
      {WX(130), WY(98), 0x204080, "background tiled further on"},
      {WX(62), WY(42), 0x00FF00, "back tile alone"},
      {WX(66), WY(46), 0xFF0000, "instance over the back tile"},
      {WX(78), WY(46), 0xFF0000, "instance alone"},
      {WX(74), WY(54), 0xFFFF00, "front tile over instance and back tile"},
      {WX(82), WY(62), 0xFFFF00, "front tile alone"},
      {143, 115, 0xFFFFFF, "GUI text, first glyph"},
      {149, 115, 0xFFFFFF, "GUI text, second glyph"},
      {130, 104, 0x204080, "left of and above the text"},
      {160, 115, 0x80A0C0, "right of the text"},
  };
  return pixels;
}

void RoomFrameTest::SetUp() {
  Engine_Reset();
  GetConsoleSettings().headless = true;
  GetConsoleSettings().debuggerSink = [](const char*) {};
  Runner_InstallServices();
  GameValues_ResetForGameStart();  // no cursor sprite, as at a game's start
  static const NamedCompiledFunction kFunctions[] = {{"qvs_Object_obj_gui_Draw_64", GuiDraw, nullptr}};
  CompiledGame_Register(kFunctions, static_cast<int>(std::size(kFunctions)));
  CompiledGame_Install();
}

bool RoomFrameTest::Start(SDL_Window* window, std::string* why, bool layerEra) {
  return StartWith(FrameDesc(layerEra), window, why);
}

bool RoomFrameTest::StartWith(const ArchiveDesc& desc, SDL_Window* window, std::string* why) {
  // The runner's order: archive bytes and code, the graphics device and the
  // resource textures, then the chunks and the link, then the first room.
  std::string error;
  if (!RunnerLoadGameBytes(WriteArchive(desc), "", &error)) {
    *why = "load: " + error;
    return false;
  }
  if (!Code_Load()) {
    *why = "load: " + Loader().lastError;
    return false;
  }
  GraphicsServices s = GR_Services();
  s.exitProcess = +[](int) {};
  SetGraphicsServices(s);
  GR_State() = GR_DeviceState{};
  GR_RenderGlobalState() = GR_RenderGlobals{};
  if (!GR_D3D_Init(window, kWindowWidth, kWindowHeight, 0)) {
    *why = "no OpenGL device";
    return false;
  }
  if (!Runner_PrepareGameData()) {
    *why = "prepare: " + Loader().lastError;
    return false;
  }
  RoomDraw_Reset();
  Surface_AppSurface() = AppSurfaceState{};
  ObjectLists_Rebuild();  // as the game start does
  Room_Start(0, true);
  if (World_CurrentRoom() == nullptr) {
    *why = "the room did not start";
    return false;
  }
  return true;
}

std::vector<uint32_t> RoomFrameTest::DrawFrame(bool present) {
  Start_Frame();
  DrawRoom();
  GraphicsFlush();
  int w = kWindowWidth, h = kWindowHeight;
  std::vector<uint32_t> px = GR_D3D_GrabScreenRect(kWindowWidth, kWindowHeight, 0, 0, &w, &h);
  End_Frame(present);
  return px;
}

void RoomFrameTest::ExpectFrame(const std::vector<uint32_t>& px, int tolerance) {
  ASSERT_EQ(px.size(), static_cast<size_t>(kWindowWidth) * kWindowHeight);
  for (const ExpectedPixel& e : ExpectedPixels()) {
    const uint32_t got = At(px, e.x, e.y);
    for (int s = 0; s < 24; s += 8) {
      EXPECT_NEAR(static_cast<int>((got >> s) & 255), static_cast<int>((e.rgb >> s) & 255), tolerance)
          << e.what << ": pixel (" << e.x << ", " << e.y << ") = " << std::hex << got << " want " << e.rgb;
    }
  }
}

void RoomFrameTest::TearDown() {
  Engine_Reset();
  CompiledGame_Clear();  // the test's function
}

}  // namespace kv::room_frame_test
