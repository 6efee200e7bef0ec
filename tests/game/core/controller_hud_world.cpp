#include "tests/game/core/controller_hud_world.h"

#include <gtest/gtest.h>

#include "game/core/api/api.h"

namespace kv::game::test {

namespace {

constexpr const char* kHudRoom = "room_hud_test";

}  // namespace

std::vector<double> Numbers(const DrawCall& call) {
  std::vector<double> out;
  for (const Val& a : call.args) out.push_back(a.num());
  return out;
}

HudWorld::HudWorld() {
  for (const char* o : {"obj_popup", "obj_menu_abilities_sidebar"}) w.UseObject(o);
  w.AddObject(ObjectSpec{.name = "obj_test_player"});
  w.AddObject(ObjectSpec{.name = "obj_test_door"});
  w.AddObject(ObjectSpec{.name = "obj_test_villager", .parent = "obj_enemy"});
  for (const char* s :
       {"spr_symbol_alert", "spr_symbol_lost_detection", "spr_symbol_search", "spr_symbol_spooked", "spr_symbol_panic",
        "spr_symbol_follow", "spr_symbol_death", "spr_zzz_1", "spr_zzz_2", "spr_zzz_3", "spr_arrow_detection_red",
        "spr_arrow_detection_yellow", "spr_icon_sword", "spr_fire_glow_256", "spr_vignette_white_quarter",
        "spr_vignette_tutorial_quarter", "spr_control_icon_pc", "spr_light_black",
        "spr_menu_abilities_background_glow"}) {
    w.AddSprite(s);
  }
  w.AddFont("font_pixel_type");
  for (const char* s : {"shader_bw", "shader_sepia"}) w.AddShader(s);
  for (const char* r : {"room_performance", "room_tutorial_chicken1", "room_tutorial_chicken2",
                        "room_tutorial_chicken3", "room_palace_lobby", "room_palace_sewers", "room_palace_reactor",
                        "room_palace_labs", "room_cutscene_snow_end", "room_cutscene_palace_end",
                        "room_cutscene_boss_start", "room_editor", "room_editor_init", "room_cutscene_forest_end",
                        "room_forest_elsewhere", "room_village_start_backup"}) {
    w.AddRoom(RoomSpec{.name = r});
  }
  const ViewSpec view{.x = static_cast<int32_t>(kViewX), .y = static_cast<int32_t>(kViewY),
                      .width = static_cast<int32_t>(kViewWidth), .height = static_cast<int32_t>(kViewHeight),
                      .port_width = static_cast<int32_t>(kGuiWidth), .port_height = static_cast<int32_t>(kGuiHeight)};
  w.AddRoom(RoomSpec{.name = kHudRoom, .width = 2000, .height = 1000, .views = {view}});
}

bool HudWorld::Start() {
  if (!cw.Start()) return false;
  w.SetGlobal(v::drawGUI, 1);
  w.SetGlobal(v::awarenessSymbols, 1);
  w.SetGlobal(v::releaseBuild, 1);
  w.SetGlobal(v::tutorialLevel, 0);
  w.SetGlobal(v::lastVisitedPalaceRoom, -1);
  w.SetGlobal(v::paused, 0);
  w.SetGlobal(v::menu, 0);
  w.SetGlobal(v::currentMenu, 0);
  w.SetGlobal(v::previousMenu, -1);
  w.SetGlobal(v::levelEditor, 0);
  w.SetGlobal(v::objectivesFailed, 0);
  w.SetGlobal(v::letterboxing, 1);
  w.SetGlobal(v::cameraCutscene, 0);
  w.SetGlobal(v::forceLetterboxing, 0);
  w.SetGlobal(v::debug, 0);
  w.SetGlobal(v::letterboxingOffsetMax, 24);
  w.SetGlobal(v::language, 0);
  w.SetGlobal(v::previousRoom, w.RoomIndex("room_title"));
  return Enter(kHudRoom);
}

bool HudWorld::Enter(const std::string& room) {
  controller = cw.CreateIn(room);
  if (controller == nullptr) return false;
  w.Set(controller, v::viewStartTimer, 10);
  w.Set(controller, v::paused, 0);
  w.Set(controller, v::menu, 0);
  w.Set(controller, v::releaseBuild, 1);
  w.Set(controller, v::player1Exists, 0);
  w.Set(controller, v::player2Exists, 0);
  display = w.Create("obj_display_controller", 0, 0);
  w.Set(display, v::guiWidth, kGuiWidth);
  w.Set(display, v::guiHeight, kGuiHeight);
  w.Set(display, v::guiWidthHalf, kGuiWidth / 2);
  w.Set(display, v::guiHeightHalf, kGuiHeight / 2);
  w.Set(display, v::viewZoom, kZoom);
  if (started_) return true;
  started_ = true;
  // The options menus come later: no options row is highlighted here, so
  // their help text is empty.
  w.FakeScript("scr_menu_options_text", [](Ctx&, Args) { return Val(""); });
  // scr_inview belongs to the camera code of a later part of the game: it
  // answers whether self's own position lies strictly inside view 0 grown
  // by the margin (128 when none is given).
  w.FakeScript("scr_inview", [](Ctx& c, Args a) {
    const Val margin = a.count() > 0 ? a[0] : Val(128);
    const Val left = c[gv::view_xview][0] - margin;
    const Val top = c[gv::view_yview][0] - margin;
    const Val right = c[gv::view_xview][0] + c[gv::view_wview][0] + margin;
    const Val bottom = c[gv::view_yview][0] + c[gv::view_hview][0] + margin;
    const bool inside = c[bv::x] > left && c[bv::x] < right && c[bv::y] > top && c[bv::y] < bottom;
    return Val(inside ? 1 : 0);
  });
  return display != nullptr;
}

CInstance* HudWorld::Npc(double x, double y, double state, const std::string& object) {
  CInstance* n = w.Create(object, x, y);
  const std::vector<std::pair<VarSlot, Val>> fields = {
      {v::state, state},
      {v::hp, 3},
      {v::removed, 0},
      {v::bodyState, 0},
      {v::parent, k::noone},
      {v::temperature, 0},
      {v::temperatureDefault, 0},
      {v::spooked, 0},
      {v::dir, 1},
      {v::class_, 0},
      {v::inView, 0},
      {v::wakeUp, 0},
      {v::tryToWakeUp, 0},
      {v::myEntanglingVine, k::noone},
      {v::crippled, 0},
      {v::sight, 1},
      {v::panicCooldown, 0},
      {v::surpriseToAlert, 0},
      {v::surpriseToPanic, 0},
      {v::showDyingIcon, 1},
      {v::dyingIconTimer, -1},
      {v::scriptedDeath, 0},
      {v::sleepingPips, 3},
      {v::zFrame1, 0},
      {v::zFrame2, 0},
      {v::zFrame3, 0},
      {v::zOffsetLeft, -24},
      {v::zOffsetRight, 0},
      {v::searchBuildTimer, 0},
      {v::alertBuildTimer, 0},
      {v::alertCooldownDelay, 0},
      {v::detectionLost, 0},
      {v::hasSeenAlertTargetEnterGrass, 0},
      {v::hasSeenAlertTargetEnterCoffin, 0},
      {v::hasSeenAlertTargetHide, 0},
      {v::myLastKnownPositionX, x},
      {v::myLastKnownPositionY, y},
      {v::lastKnownPositionOffset, 0},
      {v::alertStackOffset, 0},
      {v::alertStackHeight, 8},
      {v::alertTarget, k::noone},
      {v::symbolTargetAppearanceOffset, 0},
      {v::symbolTargetAppearanceOffsetDefault, 50},
      {v::hideMyAwarenessSymbol, 0},
      {v::symbolOffsetY, -24},
      {v::stateSpriteScale, 1.5},
      {v::movementState, 0},
      {v::moveSpeed, 0},
      {v::mantling, 0},
      {v::jumping, 0},
      {v::vsp, 0},
  };
  for (const auto& [slot, value] : fields) w.Set(n, slot, value);
  return n;
}

CInstance* HudWorld::TextController(const std::vector<LanguageEntry>& texts) {
  std::vector<CInstance*> controllers = w.InstancesOf("obj_text_controller");
  if (controllers.size() != 1) {
    ADD_FAILURE() << controllers.size() << " text controllers";
    return nullptr;
  }
  if (!texts.empty()) {
    w.WriteSave("Languages/lang_common.json", LanguageJson(texts));
    w.CallScript("scr_language_change", {0}, controllers.front());
  }
  return controllers.front();
}

const std::vector<DrawCall>& HudWorld::DrawGuiBegin() {
  w.ClearDrawLog();
  w.RunEvent(controller, ev::DrawGuiBegin);
  return w.DrawLog();
}

const std::vector<DrawCall>& HudWorld::DrawGui() {
  w.ClearDrawLog();
  w.RunEvent(controller, ev::DrawGui);
  return w.DrawLog();
}

const std::vector<DrawCall>& HudWorld::DrawGuiEnd() {
  w.ClearDrawLog();
  w.RunEvent(controller, ev::DrawGuiEnd);
  return w.DrawLog();
}

std::vector<DrawCall> HudWorld::Calls(const std::string& name) const {
  std::vector<DrawCall> out;
  for (const DrawCall& d : w.DrawLog()) {
    if (d.name == name) out.push_back(d);
  }
  return out;
}

}  // namespace kv::game::test
