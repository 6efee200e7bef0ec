// The controller's Draw GUI Begin event, the layer under the HUD: the
// pause look (the frame redrawn through the sepia or grey shader, the menu
// background, the easing strengths, the sepia tint and the vignette), the
// abilities screen's backdrop with its clocks and cursor memory, and the
// developer's frame stepper.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/core/api/api.h"
#include "tests/game/core/controller_hud_world.h"

namespace kv::game::test {
namespace {

constexpr double kWhite = 16777215;
constexpr double kSepia = 112 + 66 * 256 + 20 * 65536;

class PauseLook : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(hud.Start());
    w.SetGlobal(v::shaders, 1);
    w.SetGlobal(v::saturation, 1);
    w.SetGlobal(v::deathTimer, 0);
    w.SetGlobal(v::sepiaShader, 11);
    w.SetGlobal(v::saturationShader, 12);
    // The shader calls are recorded, not run (the test archive's programs have no uniforms).
    for (const char* name : {"shader_set", "shader_set_uniform_f", "shader_reset"}) {
      w.FakeBuiltin(name, [this, name](const Ctx&, const std::vector<Val>& args) {
        std::string call = name;
        for (const Val& a : args) call += " " + a.text();
        shaderCalls.push_back(call);
        return Val();
      });
    }
    w.FakeBuiltin("application_surface_is_enabled",
                  [this](const Ctx&, const std::vector<Val>&) { return Val(surfaceEnabled); });
    backgrounds = &w.SpyScript("scr_menu_draw_background");
    vignettes = &w.SpyScript("scr_draw_vignette_quarter");
  }

  // What one run drew.
  struct Look {
    std::vector<std::string> shaders;
    double redrawAlpha = -1;  // -1: the frame was not redrawn
    size_t backgrounds = 0;
    double tintAlpha = -1;     // -1: no tint
    double vignetteAlpha = -1;
  };
  Look Run() {
    shaderCalls.clear();
    const_cast<std::vector<ScriptCall>*>(backgrounds)->clear();
    const_cast<std::vector<ScriptCall>*>(vignettes)->clear();
    hud.DrawGuiBegin();
    Look look;
    look.shaders = shaderCalls;
    for (const DrawCall& d : hud.Calls("draw_surface_ext")) look.redrawAlpha = d.args[7].num();
    look.backgrounds = backgrounds->size();
    double alpha = -1, colour = -1;
    for (const DrawCall& d : w.DrawLog()) {
      if (d.name == "draw_set_alpha") alpha = d.args[0].num();
      if (d.name == "draw_set_colour") colour = d.args[0].num();
      if (d.name == "draw_rectangle") {
        EXPECT_EQ(Numbers(d), (std::vector<double>{-32, -32, kGuiWidth + 32, kGuiHeight + 32, 0}));
        EXPECT_EQ(colour, kSepia);
        look.tintAlpha = alpha;
      }
    }
    for (const ScriptCall& v : *vignettes) {
      EXPECT_EQ(v.args[0], hud.Sprite("spr_vignette_tutorial_quarter"));
      EXPECT_EQ(v.args[1], kWhite);
      EXPECT_EQ(v.args[3], 1);
      look.vignetteAlpha = v.args[2].num();
    }
    return look;
  }
  void Pause(double paused, double menu) {
    w.Set(hud.controller, v::paused, paused);
    w.Set(hud.controller, v::menu, menu);
  }
  double Strength(VarSlot slot) { return w.Get(hud.controller, slot).num(); }

  HudWorld hud;
  GameWorld& w = hud.w;
  std::vector<std::string> shaderCalls;
  double surfaceEnabled = 1;
  const std::vector<ScriptCall>* backgrounds = nullptr;
  const std::vector<ScriptCall>* vignettes = nullptr;
};

TEST_F(PauseLook, APauseMenuTurnsTheFrameSepiaAndEasesTheLookIn) {
  const std::string sepia = "shader_set " + Val(w.Call("asset_get_index", {"shader_sepia"})).text();
  Pause(1, 1);
  Look first = Run();
  EXPECT_EQ(first.shaders, (std::vector<std::string>{sepia, "shader_set_uniform_f 11 0", "shader_reset 0"}));
  EXPECT_EQ(first.redrawAlpha, 0) << "drawn with the strength before it moves";
  EXPECT_EQ(first.backgrounds, 1u);
  EXPECT_NEAR(first.tintAlpha, 0.045, 1e-9);
  EXPECT_NEAR(first.vignetteAlpha, 0.09, 1e-9);
  EXPECT_NEAR(Strength(v::menuBackgroundAlpha), 0.02, 1e-9);
  for (int frame = 2; frame <= 9; ++frame) Run();
  Look tenth = Run();
  EXPECT_NEAR(tenth.tintAlpha, 0.45, 1e-9);
  EXPECT_NEAR(tenth.vignetteAlpha, 0.9, 1e-9);
  EXPECT_NEAR(Strength(v::menuBackgroundAlpha), 0.2, 1e-9);
  Look eleventh = Run();
  EXPECT_NEAR(eleventh.redrawAlpha, 0.9, 1e-9);
  EXPECT_NEAR(eleventh.vignetteAlpha, 0.9, 1e-9) << "held at its limit";

  // The menu closed: ten frames back to nothing, then no tint at all.
  Pause(0, 0);
  for (int frame = 1; frame <= 9; ++frame) EXPECT_GT(Run().tintAlpha, 0);
  Look gone = Run();
  EXPECT_NEAR(Strength(v::menuVignetteAlpha), 0, 1e-9);
  EXPECT_TRUE(gone.shaders.empty());
  EXPECT_EQ(Run().tintAlpha, -1);
}

TEST_F(PauseLook, WhatCallsForTheLook) {
  const std::string sepia = "shader_set " + Val(w.Call("asset_get_index", {"shader_sepia"})).text();
  const std::string grey = "shader_set " + Val(w.Call("asset_get_index", {"shader_bw"})).text();
  struct Case {
    const char* name;
    std::string room;
    std::function<void(PauseLook&)> arrange;
    std::string shader;  // "" no redraw
    size_t backgrounds;
    bool rises;
  };
  const std::vector<Case> cases = {
      {"playing", "room_hud_test", [](PauseLook&) {}, "", 0, false},
      {"the score screen", "room_hud_test", [](PauseLook& t) { t.w.Set(t.hud.controller, v::scoreScreen, 1); }, sepia,
       0, true},
      {"a popup", "room_hud_test", [](PauseLook& t) { t.w.Create("obj_popup", 0, 0); }, sepia, 1, true},
      {"a popup in the credits", "room_credits", [](PauseLook& t) { t.w.Create("obj_popup", 0, 0); }, "", 0, false},
      {"a death, no menu", "room_hud_test", [](PauseLook& t) { t.w.SetGlobal(v::deathTimer, 60); }, "", 0, true},
      {"a failed objective's pause", "room_hud_test",
       [](PauseLook& t) {
         t.Pause(1, 0);
         t.w.SetGlobal(v::objectivesFailed, 1);
       },
       sepia, 1, true},
      {"a grey world", "room_hud_test", [](PauseLook& t) { t.w.SetGlobal(v::saturation, 0.5); }, grey, 0, true},
      {"shaders off, paused in a menu", "room_hud_test",
       [](PauseLook& t) {
         t.w.SetGlobal(v::shaders, 0);
         t.Pause(1, 1);
       },
       "", 1, true},
      {"shaders off, a popup", "room_hud_test",
       [](PauseLook& t) {
         t.w.SetGlobal(v::shaders, 0);
         t.w.Create("obj_popup", 0, 0);
       },
       "", 0, true},
      {"stepping frames, paused in a menu", "room_hud_test",
       [](PauseLook& t) {
         t.w.Set(t.hud.controller, v::frameSkip, 1);
         t.Pause(1, 1);
       },
       "", 0, true},
      {"stepping frames in a grey world, in a menu", "room_hud_test",
       [](PauseLook& t) {
         t.w.Set(t.hud.controller, v::frameSkip, 1);
         t.w.SetGlobal(v::saturation, 0.5);
         t.Pause(1, 1);
       },
       grey, 1, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ASSERT_TRUE(hud.Enter(k.room));
    w.SetGlobal(v::shaders, 1);
    w.SetGlobal(v::saturation, 1);
    w.SetGlobal(v::deathTimer, 0);
    w.SetGlobal(v::objectivesFailed, 0);
    for (CInstance* p : w.InstancesOf("obj_popup")) w.Call("instance_destroy", {}, p);
    k.arrange(*this);
    Look look = Run();
    EXPECT_EQ(look.shaders.empty() ? "" : look.shaders[0], k.shader);
    EXPECT_EQ(look.redrawAlpha != -1, !k.shader.empty());
    EXPECT_EQ(look.backgrounds, k.backgrounds);
    EXPECT_EQ(Strength(v::menuVignetteAlpha) > 0, k.rises);
    if (k.shader == grey) {
      EXPECT_EQ(look.shaders[1], "shader_set_uniform_f 12 0.50");
    }
  }
}

TEST_F(PauseLook, AClosingPopupFadesTheLookOutThoughTheFrameStaysSepia) {
  CInstance* popup = w.Create("obj_popup", 0, 0);
  w.Set(popup, v::destroy, 0);
  for (int frame = 0; frame < 10; ++frame) Run();
  EXPECT_NEAR(Strength(v::menuVignetteAlpha), 0.9, 1e-9);
  w.Set(popup, v::destroy, 1);
  Look closing = Run();
  EXPECT_FALSE(closing.shaders.empty());
  EXPECT_NEAR(closing.redrawAlpha, 0.9, 1e-9);
  EXPECT_NEAR(Strength(v::menuVignetteAlpha), 0.81, 1e-9);
  // With a menu open a closing popup keeps it.
  Pause(1, 1);
  Run();
  EXPECT_NEAR(Strength(v::menuVignetteAlpha), 0.9, 1e-9);
}

TEST_F(PauseLook, WithoutTheApplicationSurfaceTheRestStillDraws) {
  surfaceEnabled = 0;
  Pause(1, 1);
  Look look = Run();
  EXPECT_EQ(look.redrawAlpha, -1);
  EXPECT_EQ(look.backgrounds, 1u);
  EXPECT_GT(look.tintAlpha, 0);
}

// ---------------------------------------------------------------------------
// The abilities screen's backdrop

class AbilitiesBackdrop : public PauseLook {
 public:
  void SetUp() override {
    PauseLook::SetUp();
    w.SetGlobal(v::fontLarge, w.Call("asset_get_index", {"font_m6x11_24"}));
    w.SetGlobal(v::shaders, 0);
    Pause(0, 1);
    w.SetGlobal(v::currentMenu, enums::menu_id::kAbilities);
    w.Create("obj_menu_abilities_sidebar", 0, 0);
    Unlock({1, 0, 0, 1});  // fire and spirit
    Cursor(-1, -1);
    icons = &w.SpyScript("scr_menu_abilities_element_icons");
  }
  void Unlock(const std::vector<double>& rows) {
    Val grid;
    for (int r = 0; r < 4; ++r) {
      for (int c = 0; c < 6; ++c) grid.at(r, c) = c == 0 ? rows[static_cast<size_t>(r)] : 0;
    }
    w.SetGlobal(v::abilities, grid);
  }
  void Cursor(double row, double column) {
    w.SetGlobal(v::menuUpgradeHeight, row);
    w.SetGlobal(v::menuUpgradeLength, column);
  }
  struct Row {
    double centre, glowColour, glowAlpha, bandTop, bandBottom, bandColour, bandAlpha;
    bool operator==(const Row&) const = default;
  };
  // The rows drawn in one run (glow and band).
  std::vector<Row> Rows() {
    hud.DrawGuiBegin();
    std::vector<Row> rows;
    double alpha = -1, colour = -1;
    for (const DrawCall& d : w.DrawLog()) {
      if (d.name == "draw_set_alpha") alpha = d.args[0].num();
      if (d.name == "draw_set_colour") colour = d.args[0].num();
      if (d.name == "draw_sprite_ext" && d.args[0] == hud.Sprite("spr_menu_abilities_background_glow")) {
        const std::vector<double> n = Numbers(d);
        EXPECT_EQ(n[2], kGuiWidth / 2 - 480);
        rows.push_back({n[3], n[7], n[8], 0, 0, 0, 0});
      }
      if (d.name == "draw_rectangle" && !rows.empty()) {
        const std::vector<double> n = Numbers(d);
        EXPECT_EQ(n[0], 0);
        EXPECT_EQ(n[2], 653);
        rows.back().bandTop = n[1];
        rows.back().bandBottom = n[3];
        rows.back().bandColour = colour;
        rows.back().bandAlpha = alpha;
      }
    }
    return rows;
  }
  static double Rgb(double r, double g, double b) { return r + g * 256 + b * 65536; }
  double Get(VarSlot slot) { return w.Get(hud.controller, slot).num(); }

  const std::vector<ScriptCall>* icons = nullptr;
};

TEST_F(AbilitiesBackdrop, UnlockedElementsGetAGlowAndABandWithoutGaps) {
  const double fireGlow = Rgb(232, 91, 12), fireBand = Rgb(205, 69, 9);
  const double spiritGlow = Rgb(0, 179, 110), spiritBand = Rgb(2, 144, 89);
  EXPECT_EQ(Rows(), (std::vector<Row>{{175, fireGlow, 0.1, 175 - 21, 175 + 9, fireBand, 0.1},
                                      {271, spiritGlow, 0.1, 271 - 21, 271 + 9, spiritBand, 0.1}}));
  // The darkening light twice, the counters in order, fog off after them.
  std::vector<DrawCall> lights;
  for (const DrawCall& d : hud.Calls("draw_sprite_ext")) {
    if (d.args[0] == hud.Sprite("spr_light_black")) lights.push_back(d);
  }
  ASSERT_EQ(lights.size(), 2u);
  EXPECT_EQ(Numbers(lights[0]), (std::vector<double>{hud.Sprite("spr_light_black"), 0, kGuiWidth / 2, kGuiHeight / 2,
                                                     2, 1.5, 0, kWhite, 1}));
  std::vector<double> elements;
  for (const ScriptCall& call : *icons) elements.push_back(call.args[0].num());
  EXPECT_EQ(elements, (std::vector<double>{0, 1, 2, 3}));

  // The cursor on the spirit row: lit, its band taller and in the glow colour.
  Cursor(3, 2);
  EXPECT_EQ(Rows()[1], (Row{271, spiritGlow, 0.25, 271 - 51, 271 + 39, spiritGlow, 0.25}));
  EXPECT_EQ(Get(v::previousMenuHeight), 3);
  EXPECT_EQ(Get(v::previousMenuLength), 2);
  // Off the grid to no cell: the remembered row stays lit.
  Cursor(-1, -1);
  EXPECT_EQ(Rows()[1].glowAlpha, 0.25);
  // Beyond the grid: all dim, and the first frame back is dim too.
  Cursor(3, 6);
  EXPECT_EQ(Rows()[1].glowAlpha, 0.1);
  EXPECT_EQ(Get(v::previousMenuLength), 6);
  Cursor(3, 1);
  EXPECT_EQ(Rows()[1].glowAlpha, 0.1);
  EXPECT_EQ(Rows()[1].glowAlpha, 0.25);

  // Nothing unlocked: the light and the counters only.
  Unlock({0, 0, 0, 0});
  EXPECT_TRUE(Rows().empty());
  EXPECT_FALSE(hud.Calls("draw_sprite_ext").empty());
}

TEST_F(AbilitiesBackdrop, ThePulseAndTheFlashClockAdvanceOnlyWhileTheScreenIsUp) {
  std::vector<double> timers, scales;
  for (int frame = 0; frame < 64; ++frame) {
    hud.DrawGuiBegin();
    timers.push_back(Get(v::upgradeSymbolTimer));
    scales.push_back(Get(v::upgradeSymbolScale));
  }
  EXPECT_EQ(timers[0], 1);
  EXPECT_EQ(timers[59], 60);
  EXPECT_EQ(timers[60], 60) << "the turn";
  EXPECT_EQ(timers[61], 59);
  EXPECT_NEAR(scales[60], 1.375, 1e-9);
  EXPECT_NEAR(scales[61], 1.35, 1e-9);
  EXPECT_EQ(Get(v::upgradeSymbolLight), 0);
  // The flash clock: 0, 1, ... 25, 0 (26 frames); 64 frames leave it at 12.
  EXPECT_EQ(Get(v::upgradePointFlashTimer), 12);

  struct Case {
    const char* name;
    std::function<void(AbilitiesBackdrop&)> arrange;
  };
  const std::vector<Case> stops = {
      {"a popup", [](AbilitiesBackdrop& t) { t.w.Create("obj_popup", 0, 0); }},
      {"no side panel",
       [](AbilitiesBackdrop& t) {
         for (CInstance* s : t.w.InstancesOf("obj_menu_abilities_sidebar")) t.w.Call("instance_destroy", {}, s);
       }},
      {"another menu", [](AbilitiesBackdrop& t) { t.w.SetGlobal(v::currentMenu, enums::menu_id::kPause); }},
      {"no menu open", [](AbilitiesBackdrop& t) { t.Pause(0, 0); }},
  };
  for (const Case& k : stops) {
    SCOPED_TRACE(k.name);
    k.arrange(*this);
    const double timer = Get(v::upgradeSymbolTimer), flash = Get(v::upgradePointFlashTimer);
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(Get(v::upgradeSymbolTimer), timer);
    EXPECT_EQ(Get(v::upgradePointFlashTimer), flash);
  }
}

// ---------------------------------------------------------------------------
// Frame stepper

TEST_F(PauseLook, TheFrameStepperPausesAfterACountedRun) {
  struct Case {
    const char* name;
    double frameSkip, advance, paused;
    double advanceAfter, pausedAfter;
  };
  for (const Case& k : {Case{"counting", 1, 0, 0, 1, 0}, Case{"at its end", 1, 1, 0, -1, 1},
                        Case{"past its end", 1, 3, 0, -1, 1}, Case{"idle", 1, -1, 0, -1, 0},
                        Case{"switched off", 0, 0, 0, 0, 0}, Case{"paused", 1, 0, 1, 0, 1}}) {
    SCOPED_TRACE(k.name);
    w.SetGlobal(v::paused, k.paused);
    w.Set(hud.controller, v::frameSkip, k.frameSkip);
    w.Set(hud.controller, v::frameSkipAdvance, k.advance);
    w.Set(hud.controller, v::paused, k.paused);
    hud.DrawGuiBegin();
    EXPECT_EQ(w.Get(hud.controller, v::frameSkipAdvance), k.advanceAfter);
    EXPECT_EQ(w.Get(hud.controller, v::paused), k.pausedAfter);
    EXPECT_EQ(w.Global(v::paused), k.pausedAfter);
  }
}

}  // namespace
}  // namespace kv::game::test
