// The later sections of the controller's Draw GUI event: the upgrade and
// shard prompts, the speedrun timer, the build and frame-rate readout, the
// heat and burn vignettes with the controls screen, the pause glow, the
// options help text and the gamepad panel's set-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/core/api/api.h"
#include "tests/game/core/controller_hud_world.h"

namespace kv::game::test {
namespace {

constexpr double kWhite = 16777215, kBlack = 0, kRed = 255;

class HudOverlays : public ::testing::Test {
 public:
  void SetUp() override { ASSERT_TRUE(hud.Start()); }

  // The timer fields of a level time of 3 minutes, 7 seconds and 42 hundredths.
  void FakeTimer() {
    w.FakeScript("scr_draw_timer", [](Ctx&, Args) {
      Val fields;
      fields.at(0, 0) = "042";
      fields.at(0, 1) = "42";
      fields.at(1, 0) = "07";
      fields.at(1, 1) = "07";
      fields.at(2, 0) = "03";
      fields.at(2, 1) = "03";
      return fields;
    });
  }
  // The calls of a draw-state built-in in the last run, by their first argument.
  std::vector<double> States(const std::string& name) {
    std::vector<double> values;
    for (const DrawCall& d : hud.Calls(name)) values.push_back(d.args[0].num());
    return values;
  }
  void ClearCalls(const std::vector<ScriptCall>& calls) { const_cast<std::vector<ScriptCall>&>(calls).clear(); }

  HudWorld hud;
  GameWorld& w = hud.w;
};

// ---------------------------------------------------------------------------
// Prompts, speedrun timer, debug readout

TEST_F(HudOverlays, TheMapPromptIsAskedEveryFrameTheShardPromptOnlyInPlay) {
  const std::vector<ScriptCall>& prompts = w.SpyScript("scr_gui_upgrade_points_available");
  struct Case {
    const char* name;
    double wanted, paused, menu;
    std::vector<double> modes;
  };
  for (const Case& k : {Case{"nothing wanted", 0, 0, 0, {0}}, Case{"shards wanted", 1, 0, 0, {0, 1}},
                        Case{"shards wanted, paused", 1, 1, 0, {0}}, Case{"shards wanted, in a menu", 1, 0, 1, {0}}}) {
    SCOPED_TRACE(k.name);
    w.Set(hud.controller, v::drawCharmChangePrompt, k.wanted);
    w.Set(hud.controller, v::paused, k.paused);
    w.Set(hud.controller, v::menu, k.menu);
    ClearCalls(prompts);
    hud.DrawGui();
    std::vector<double> modes;
    for (const ScriptCall& call : prompts) modes.push_back(call.args[0].num());
    EXPECT_EQ(modes, k.modes);
  }
}

TEST_F(HudOverlays, TheSpeedrunTimerShowsTheLevelTimeInMainLevels) {
  FakeTimer();
  CInstance* text = hud.TextController();
  const double main = w.Get(text, v::font_en).num();
  const double fontMain = w.Global(v::fontMain).num();
  double isMain = 1;
  w.FakeScript("scr_level_is_main", [&isMain](Ctx&, Args) { return Val(isMain); });
  const std::vector<ScriptCall>& outlined = w.SpyScript("scr_draw_text_outline");
  const std::vector<ScriptCall>& timers = w.SpyScript("scr_draw_timer");
  w.SetGlobal(v::speedrun, 1);
  w.Set(hud.controller, v::timeThisLevel, 11262);
  hud.DrawGui();
  ASSERT_EQ(outlined.size(), 1u);
  EXPECT_EQ(outlined[0].args, (std::vector<Val>{32, 32, "03 : 07 : 42"}));
  ASSERT_EQ(timers.size(), 1u);
  EXPECT_EQ(timers[0].args[0], 11262);
  EXPECT_EQ(States("draw_set_font"), (std::vector<double>{main, fontMain}));
  EXPECT_EQ(States("draw_set_halign"), std::vector<double>{0});
  EXPECT_EQ(States("draw_set_valign"), std::vector<double>{0});

  struct Case {
    const char* name;
    std::function<void(HudWorld&)> arrange;
    double isMain;
    std::string room;
    bool shown;
  };
  const std::vector<Case> cases = {
      {"a main level", [](HudWorld&) {}, 1, "room_hud_test", true},
      {"the forest's other place", [](HudWorld&) {}, 0, "room_forest_elsewhere", true},
      {"no main level", [](HudWorld&) {}, 0, "room_hud_test", false},
      {"option off", [](HudWorld& h) { h.w.SetGlobal(v::speedrun, 0); }, 1, "room_hud_test", false},
      {"paused", [](HudWorld& h) { h.w.Set(h.controller, v::paused, 1); }, 1, "room_hud_test", false},
      {"in a menu", [](HudWorld& h) { h.w.Set(h.controller, v::menu, 1); }, 1, "room_hud_test", false},
      {"settling", [](HudWorld& h) { h.w.Set(h.controller, v::viewStartTimer, 9); }, 1, "room_hud_test", false},
      {"a camera cutscene", [](HudWorld& h) { h.w.Set(h.controller, v::cameraCutscene, 1); }, 1, "room_hud_test",
       false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ASSERT_TRUE(hud.Enter(k.room));
    w.SetGlobal(v::speedrun, 1);
    isMain = k.isMain;
    k.arrange(hud);
    ClearCalls(outlined);
    hud.DrawGui();
    EXPECT_EQ(outlined.size(), k.shown ? 1u : 0u);
  }
}

TEST_F(HudOverlays, TheDebugReadoutShowsTheBuildAndTheFrameRate) {
  FakeTimer();
  w.PinBuiltinVariable("fps", 60);
  w.SetGlobal(v::drawDebugOverlay, 1);
  w.SetGlobal(v::debugOverlay, 0);
  w.SetGlobal(v::levelEditorMenu, 0);
  w.SetGlobal(v::ruvBuild, 0);
  // Before the first sample: MIN 300, FPS REAL 0, the average 0 / 0.
  hud.DrawGui();
  std::vector<DrawCall> texts = hud.Calls("draw_text");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].args, (std::vector<Val>{4, 4, "Build v0.17.7.230 - 03 : 07 : 42"}));
  EXPECT_EQ(texts[1].args[0], 4);
  EXPECT_EQ(texts[1].args[1], 16);
  EXPECT_EQ(texts[1].args[2].text().rfind("FPS REAL   0 - FPS  60 - MIN 300 - AVG ", 0), 0u) << texts[1].args[2].text();
  EXPECT_EQ(States("draw_set_font"),
            (std::vector<double>{static_cast<double>(w.Call("asset_get_index", {"font_pixel_type"}).num()),
                                 w.Global(v::fontMain).num()}));
  EXPECT_EQ(States("draw_set_colour"), std::vector<double>{kWhite});
  EXPECT_EQ(States("draw_set_alpha"), std::vector<double>{1});

  // Samples taken; the debug overlay moves the readout down.
  w.Set(hud.controller, v::fpsDraw, 58);
  w.Set(hud.controller, v::fpsMin, 55);
  w.Set(hud.controller, v::fpsAvg, 118);
  w.Set(hud.controller, v::fpsCount, 2);
  w.SetGlobal(v::debugOverlay, 1);
  hud.DrawGui();
  texts = hud.Calls("draw_text");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].args[1], 22);
  EXPECT_EQ(texts[1].args, (std::vector<Val>{4, 34, "FPS REAL  58 - FPS  60 - MIN  55 - AVG   59"}));

  struct Case {
    const char* name;
    std::function<void(HudWorld&)> arrange;
    std::string room;
    bool shown;
  };
  const std::vector<Case> cases = {
      {"shown", [](HudWorld&) {}, "room_hud_test", true},
      {"paused without the score screen", [](HudWorld& h) { h.w.Set(h.controller, v::paused, 1); }, "room_hud_test",
       true},
      {"paused over the score screen",
       [](HudWorld& h) {
         h.w.Set(h.controller, v::paused, 1);
         h.w.Set(h.controller, v::scoreScreenExists, 1);
       },
       "room_hud_test", false},
      {"the score screen up, not paused", [](HudWorld& h) { h.w.Set(h.controller, v::scoreScreenExists, 1); },
       "room_hud_test", true},
      {"the title crawl", [](HudWorld&) {}, "room_title_crawl", false},
      {"the editor's menu", [](HudWorld& h) { h.w.SetGlobal(v::levelEditorMenu, 1); }, "room_hud_test", false},
      {"the expo build", [](HudWorld& h) { h.w.SetGlobal(v::ruvBuild, 1); }, "room_hud_test", false},
      {"HUD off", [](HudWorld& h) { h.w.SetGlobal(v::drawGUI, 0); }, "room_hud_test", false},
      {"option off", [](HudWorld& h) { h.w.SetGlobal(v::drawDebugOverlay, 0); }, "room_hud_test", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ASSERT_TRUE(hud.Enter(k.room));
    w.SetGlobal(v::drawGUI, 1);
    w.SetGlobal(v::drawDebugOverlay, 1);
    w.SetGlobal(v::levelEditorMenu, 0);
    w.SetGlobal(v::ruvBuild, 0);
    k.arrange(hud);
    hud.DrawGui();
    EXPECT_EQ(hud.Calls("draw_text").size(), k.shown ? 2u : 0u);
  }
}

// ---------------------------------------------------------------------------
// Heat and burn vignettes, controls screen

class HudHeat : public HudOverlays {
 public:
  void SetUp() override {
    HudOverlays::SetUp();
    vignettes_ = &w.SpyScript("scr_draw_vignette_quarter");
    Arrange();
  }
  // Two players at rest, player 1 in a one-player game, the burn tint at rest.
  void Arrange() {
    p1 = Player();
    p2 = Player();
    w.Set(hud.controller, v::player1, hud.Id(p1));
    w.Set(hud.controller, v::player2, hud.Id(p2));
    w.Set(hud.controller, v::player1Exists, 1);
    w.Set(hud.controller, v::player2Exists, 0);
    w.Set(hud.controller, v::coop, 0);
    w.Set(hud.controller, v::burnColourOverlayTimer, 0);
    w.SetGlobal(v::displayControls, 0);
  }
  CInstance* Player() {
    CInstance* p = w.Create("obj_test_player", 300, 200);
    for (VarSlot slot : {v::temperature, v::temperatureDefault, v::sizzling, v::onFire}) w.Set(p, slot, 0);
    w.Set(p, v::hp, 3);
    return p;
  }
  // The alphas of the vignettes drawn in one run (burn, then heat), each red at scale 1.
  std::vector<double> Run() {
    ClearCalls(*vignettes_);
    hud.DrawGui();
    std::vector<double> alphas;
    for (const ScriptCall& call : *vignettes_) {
      EXPECT_EQ(call.args[0], hud.Sprite("spr_vignette_white_quarter"));
      EXPECT_EQ(call.args[1], kRed);
      EXPECT_EQ(call.args[3], 1);
      alphas.push_back(call.args[2].num());
    }
    return alphas;
  }
  double Timer() { return w.Get(hud.controller, v::burnColourOverlayTimer).num(); }

  CInstance* p1 = nullptr;
  CInstance* p2 = nullptr;
  const std::vector<ScriptCall>* vignettes_ = nullptr;
};

TEST_F(HudHeat, TheVignettesFollowTheirPlayersHeat) {
  using Set = std::function<void(GameWorld&, CInstance*, CInstance*, CInstance*)>;
  struct Case {
    const char* name;
    Set arrange;
    std::vector<double> alphas;  // burn, heat; none when not hot
  };
  const std::vector<Case> cases = {
      {"at the resting temperature", [](GameWorld&, CInstance*, CInstance*, CInstance*) {}, {}},
      {"a resting temperature of 10, at 10",
       [](GameWorld& g, CInstance*, CInstance* a, CInstance*) {
         g.Set(a, v::temperatureDefault, 10);
         g.Set(a, v::temperature, 10);
       },
       {}},
      {"50 above", [](GameWorld& g, CInstance*, CInstance* a, CInstance*) { g.Set(a, v::temperature, 50); }, {0, 0.5}},
      {"150 above (drawn opaque)",
       [](GameWorld& g, CInstance*, CInstance* a, CInstance*) { g.Set(a, v::temperature, 150); }, {0, 1.5}},
      {"burning alive",
       [](GameWorld& g, CInstance*, CInstance* a, CInstance*) {
         g.Set(a, v::temperature, 80);
         g.Set(a, v::onFire, 1);
       },
       {0.9, 0.8}},
      {"burning without health",
       [](GameWorld& g, CInstance*, CInstance* a, CInstance*) {
         g.Set(a, v::temperature, 80);
         g.Set(a, v::onFire, 1);
         g.Set(a, v::hp, 0);
       },
       {0, 0.8}},
      {"co-op, one burning",
       [](GameWorld& g, CInstance* c, CInstance* a, CInstance* b) {
         g.Set(c, v::coop, 1);
         g.Set(c, v::player2Exists, 1);
         g.Set(a, v::temperature, 80);
         g.Set(a, v::onFire, 1);
         g.Set(b, v::temperature, 20);
       },
       {0, 0.5}},
      {"co-op, both burning",
       [](GameWorld& g, CInstance* c, CInstance* a, CInstance* b) {
         g.Set(c, v::coop, 1);
         g.Set(c, v::player2Exists, 1);
         for (CInstance* p : {a, b}) {
           g.Set(p, v::temperature, 60);
           g.Set(p, v::onFire, 1);
         }
       },
       {0.9, 0.6}},
      {"co-op, player 1 dead: player 2's heat",
       [](GameWorld& g, CInstance* c, CInstance* a, CInstance* b) {
         g.Set(c, v::coop, 1);
         g.Set(c, v::player2Exists, 1);
         g.Set(a, v::temperature, 80);
         g.Set(a, v::hp, 0);
         g.Set(b, v::temperature, 30);
       },
       {0, 0.3}},
      {"co-op, player 2 dead: player 1's heat",
       [](GameWorld& g, CInstance* c, CInstance* a, CInstance* b) {
         g.Set(c, v::coop, 1);
         g.Set(c, v::player2Exists, 1);
         g.Set(a, v::temperature, 80);
         g.Set(b, v::hp, 0);
       },
       {0, 0.8}},
      {"co-op, only player 2 hot, player 1 cold",
       [](GameWorld& g, CInstance* c, CInstance* a, CInstance* b) {
         g.Set(c, v::coop, 1);
         g.Set(c, v::player2Exists, 1);
         g.Set(a, v::temperature, -60);
         g.Set(b, v::temperature, 40);
       },
       {0, -0.1}},
      {"co-op, player 2 missing",
       [](GameWorld& g, CInstance* c, CInstance* a, CInstance* b) {
         g.Set(c, v::coop, 1);
         g.Set(c, v::player2, k::noone);
         g.Set(a, v::temperature, 40);
         g.Set(a, v::onFire, 1);
       },
       {0, 0.4}},  // a missing player 2 is not burning: no 0.9
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ASSERT_TRUE(hud.Enter("room_hud_test"));
    Arrange();
    k.arrange(w, hud.controller, p1, p2);
    const std::vector<double> alphas = Run();
    ASSERT_EQ(alphas.size(), k.alphas.size());
    for (size_t i = 0; i < alphas.size(); ++i) EXPECT_NEAR(alphas[i], k.alphas[i], 1e-9);
    if (!alphas.empty()) {
      EXPECT_EQ(States("draw_set_blend_mode"), (std::vector<double>{1, 0}));
      EXPECT_EQ(States("draw_set_colour"), (std::vector<double>{kRed, kWhite}));
    }
  }
}

TEST_F(HudHeat, TheBurnTintPulsesWhileSizzlingAndFadesAfter) {
  w.Set(p1, v::temperature, 30);
  w.Set(p1, v::sizzling, 1);
  // From rest the first sizzling frame jumps to 0.9, then falls 0.05 a frame.
  std::vector<double> burns;
  for (int frame = 0; frame < 21; ++frame) burns.push_back(Run()[0]);
  EXPECT_NEAR(burns[0], 0.9, 1e-9);
  EXPECT_NEAR(burns[1], 0.85, 1e-9);
  EXPECT_NEAR(burns[17], 0.05, 1e-9);
  EXPECT_NEAR(burns[18], 0, 1e-9) << "within rounding of 0";
  EXPECT_NEAR(burns[19], 0.9, 1e-9) << "a cycle of 19 frames";

  // Sizzling stops: the fade from the next frame on, 0.02 a frame, then 0.
  w.Set(hud.controller, v::burnColourOverlayTimer, 0.9);
  w.Set(p1, v::sizzling, 0);
  EXPECT_NEAR(Run()[0], 0.9, 1e-9);
  EXPECT_NEAR(Timer(), 0.88, 1e-9);
  for (int frame = 0; frame < 60; ++frame) Run();
  EXPECT_EQ(Timer(), 0);

  // Nobody hot: nothing drawn, but the timer still falls.
  w.Set(p1, v::temperature, 0);
  w.Set(hud.controller, v::burnColourOverlayTimer, 0.5);
  EXPECT_TRUE(Run().empty());
  EXPECT_NEAR(Timer(), 0.48, 1e-9);

  // Burning without sizzling: neither step moves it.
  w.Set(p1, v::temperature, 30);
  w.Set(p1, v::onFire, 1);
  Run();
  EXPECT_NEAR(Timer(), 0.48, 1e-9);
}

TEST_F(HudHeat, OnlyAFailedObjectivesPauseKeepsTheVignettes) {
  w.Set(p1, v::temperature, 50);
  w.Set(p1, v::sizzling, 1);
  const std::vector<ScriptCall>& screens = w.SpyScript("scr_controller_screen");
  w.SetGlobal(v::displayControls, 1);
  struct Case {
    const char* name;
    double paused, menu, failed;
    bool runs;
  };
  for (const Case& k : {Case{"playing", 0, 0, 0, true}, Case{"paused", 1, 0, 0, false},
                        Case{"paused, objective failed", 1, 0, 1, true}, Case{"in a menu", 0, 1, 0, false},
                        Case{"in a menu, objective failed", 1, 1, 1, false}}) {
    SCOPED_TRACE(k.name);
    w.Set(hud.controller, v::paused, k.paused);
    w.Set(hud.controller, v::menu, k.menu);
    w.SetGlobal(v::objectivesFailed, k.failed);
    w.Set(hud.controller, v::burnColourOverlayTimer, 0.5);
    ClearCalls(screens);
    EXPECT_EQ(Run().size(), k.runs ? 2u : 0u);
    EXPECT_EQ(Timer() != 0.5, k.runs);
    EXPECT_EQ(screens.size(), k.runs ? 1u : 0u);
  }
  // The controls screen needs no player.
  w.Set(hud.controller, v::paused, 0);
  w.Set(hud.controller, v::menu, 0);
  w.Set(hud.controller, v::player1Exists, 0);
  ClearCalls(screens);
  EXPECT_TRUE(Run().empty());
  EXPECT_EQ(screens.size(), 1u);
}

// ---------------------------------------------------------------------------
// Pause glow

class HudGlow : public HudOverlays {
 public:
  void SetUp() override {
    HudOverlays::SetUp();
    w.FakeScript("scr_load_screen_draw_glow", [this](Ctx&, Args) { return Val(loadGlow); });
    glowAsked_ = &w.SpyScript("scr_load_screen_draw_glow");
    w.Seed(7);
  }
  // The glow drawn in one run: its draw_sprite_ext arguments, or empty.
  std::vector<double> Glow() {
    std::vector<double> glow;
    for (const DrawCall& d : hud.Calls("draw_sprite_ext")) {
      if (d.args[0] == hud.Sprite("spr_fire_glow_256")) glow = Numbers(d);
    }
    return glow;
  }
  double Get(VarSlot slot) { return w.Get(hud.controller, slot).num(); }
  double loadGlow = 0;
  const std::vector<ScriptCall>* glowAsked_ = nullptr;
};

TEST_F(HudGlow, TheGlowFlickersBehindThePauseMenu) {
  w.Set(hud.controller, v::paused, 1);
  w.Set(hud.controller, v::menu, 1);
  hud.DrawGui();
  const double sprite = hud.Sprite("spr_fire_glow_256");
  EXPECT_EQ(Glow(), (std::vector<double>{sprite, 0, kViewWidth * 0.5, kViewHeight * 1.75, 3, 3, 0, kWhite, 0.02}));
  EXPECT_EQ(Get(v::pauseGlowTimer), 1);
  std::vector<DrawCall> modes = hud.Calls("draw_set_blend_mode");
  ASSERT_EQ(modes.size(), 2u);
  EXPECT_EQ(modes[0].args[0], 1);
  EXPECT_EQ(modes[1].args[0], 0);
  EXPECT_TRUE(glowAsked_->empty()) << "the pause decides first";

  for (int frame = 2; frame <= 20; ++frame) hud.DrawGui();
  EXPECT_EQ(Get(v::pauseGlowTimer), 20);
  EXPECT_NEAR(Get(v::pauseGlowAlphaDraw), 0.4, 1e-9);
  // The 21st frame picks a new target, length and rate, and the timer ends at 0.
  hud.DrawGui();
  EXPECT_EQ(Get(v::pauseGlowTimer), 0);
  const double target = Get(v::pauseGlowAlpha), length = Get(v::pauseGlowTimerMax), rate = Get(v::pauseGlowAlphaRate);
  EXPECT_GE(target, 0.4);
  EXPECT_LE(target, 1);
  EXPECT_GE(length, 3);
  EXPECT_LE(length, 20);
  EXPECT_EQ(length, std::floor(length));
  EXPECT_GE(rate, 0.01);
  EXPECT_LE(rate, 0.05);
  const double expected = 0.4 < target ? 0.4 + rate : 0.4 - rate;
  EXPECT_NEAR(Get(v::pauseGlowAlphaDraw), expected, 1e-9) << "the new target and rate already";

  // An alpha at its target stays.
  w.Set(hud.controller, v::pauseGlowAlphaDraw, target);
  hud.DrawGui();
  EXPECT_EQ(Get(v::pauseGlowAlphaDraw), target);
}

TEST_F(HudGlow, WhenTheGlowShows) {
  struct Case {
    const char* name;
    std::string room;
    std::function<void(HudGlow&)> arrange;
    bool shown;
    size_t asked;  // calls of the load screen's test
  };
  const std::vector<Case> cases = {
      {"playing", "room_hud_test", [](HudGlow&) {}, false, 1},
      {"paused in a menu", "room_hud_test",
       [](HudGlow& t) {
         t.w.Set(t.hud.controller, v::paused, 1);
         t.w.Set(t.hud.controller, v::menu, 1);
       },
       true, 0},
      {"paused without a menu", "room_hud_test", [](HudGlow& t) { t.w.Set(t.hud.controller, v::paused, 1); }, false, 1},
      {"the score screen", "room_hud_test", [](HudGlow& t) { t.w.Set(t.hud.controller, v::scoreScreenExists, 1); },
       true, 0},
      {"the load screen", "room_hud_test", [](HudGlow& t) { t.loadGlow = 1; }, true, 1},
      {"the credits", "room_credits", [](HudGlow&) {}, true, 0},
      {"the credits in the editor", "room_credits", [](HudGlow& t) { t.w.SetGlobal(v::levelEditor, 1); }, false, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ASSERT_TRUE(hud.Enter(k.room));
    w.SetGlobal(v::levelEditor, 0);
    loadGlow = 0;
    k.arrange(*this);
    ClearCalls(*glowAsked_);
    hud.DrawGui();
    EXPECT_EQ(!Glow().empty(), k.shown);
    EXPECT_EQ(Get(v::pauseGlowTimer), k.shown ? 1 : 0) << "the animation moves only while shown";
    EXPECT_EQ(glowAsked_->size(), k.asked);
    if (k.shown && k.room == "room_credits") {
      EXPECT_EQ(Glow()[4], 4);
      EXPECT_EQ(Glow()[5], 2.5);
    }
  }
}

// ---------------------------------------------------------------------------
// Options help text

TEST_F(HudOverlays, TheHighlightedOptionsRowExplainsItself) {
  CInstance* text = hud.TextController();
  w.Set(text, v::maxWidthOptionsDescription, 300);
  std::string help = "Darkens the world.";
  w.FakeScript("scr_menu_options_text", [&help](Ctx&, Args) { return Val(help); });
  const std::vector<ScriptCall>& outlined = w.SpyScript("scr_draw_text_outline");
  const Val font = w.Global(v::fontMain);
  const Val separation = w.CallScript("scr_font_separation", {font, w.Call("font_get_size", {font})});

  struct Case {
    const char* name;
    std::string room;
    double paused, menu;
    bool shown;
  };
  const std::vector<Case> cases = {
      {"paused in a menu", "room_hud_test", 1, 1, true},
      {"a menu in the title", "room_title", 0, 1, true},
      {"a menu in the map", "room_map", 0, 1, true},
      {"a menu in a level, not paused", "room_hud_test", 0, 1, false},
      {"paused, no menu", "room_hud_test", 1, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ASSERT_TRUE(hud.Enter(k.room));
    w.Set(hud.controller, v::paused, k.paused);
    w.Set(hud.controller, v::menu, k.menu);
    ClearCalls(outlined);
    hud.DrawGui();
    ASSERT_EQ(outlined.size(), k.shown ? 1u : 0u);
    if (k.shown) {
      EXPECT_EQ(outlined[0].args, (std::vector<Val>{95, kGuiHeight - 72, help, kWhite, kBlack, 1, 0, 1, separation,
                                                     300}));
      EXPECT_EQ(States("draw_set_halign"), std::vector<double>{0});
      EXPECT_EQ(States("draw_set_valign"), std::vector<double>{0});
    }
  }
  // No help text: nothing, and the draw state as it was.
  help = "";
  ClearCalls(outlined);
  hud.DrawGui();
  EXPECT_TRUE(outlined.empty());
  EXPECT_TRUE(hud.Calls("draw_set_valign").empty());
}

// ---------------------------------------------------------------------------
// Gamepad panel

class HudPanel : public HudOverlays {
 public:
  void SetUp() override {
    HudOverlays::SetUp();
    w.FakeBuiltin("gamepad_is_supported", [this](const Ctx&, const std::vector<Val>&) { return Val(supported); });
    w.SetGlobal(v::debugMessage, 0);
    w.SetGlobal(v::currentMenu, 0);
    w.SetGlobal(v::menuPosition, 0);
  }
  // Whether the row ran (its section is the next part of the event).
  bool RowRan() {
    Stubs_ClearCalled();
    hud.DrawGui();
    const std::vector<std::string>& called = Stubs_Called();
    return std::find(called.begin(), called.end(), "gamepad_slot_panel") != called.end();
  }
  double supported = 1;
};

TEST_F(HudPanel, ThePanelShowsWhenAskedForWithTheHudOnAndNoAlarmCounting) {
  struct Case {
    const char* name;
    std::string room;
    std::function<void(HudPanel&)> arrange;
    bool shown;
  };
  const std::vector<Case> cases = {
      {"nothing asks", "room_hud_test", [](HudPanel&) {}, false},
      {"forced on", "room_hud_test", [](HudPanel& t) { t.w.Set(t.hud.controller, v::drawControllers, 1); }, true},
      {"a notice after a gamepad change", "room_hud_test",
       [](HudPanel& t) {
         t.w.SetGlobal(v::debugMessage, 1);
         t.w.Set(t.hud.controller, v::debugControllers, 1);
       },
       true},
      {"a notice, no gamepad change", "room_hud_test", [](HudPanel& t) { t.w.SetGlobal(v::debugMessage, 1); }, false},
      {"the title's menu", "room_title", [](HudPanel& t) { t.w.Create("obj_menu_item", 0, 0); }, true},
      {"the title without a menu", "room_title", [](HudPanel&) {}, false},
      {"a co-op pause menu", "room_hud_test",
       [](HudPanel& t) {
         for (VarSlot s : {v::coop, v::paused, v::menu}) t.w.Set(t.hud.controller, s, 1);
         t.w.SetGlobal(v::currentMenu, enums::menu_id::kPause);
       },
       true},
      {"a one-player pause menu", "room_hud_test",
       [](HudPanel& t) {
         for (VarSlot s : {v::paused, v::menu}) t.w.Set(t.hud.controller, s, 1);
         t.w.SetGlobal(v::currentMenu, enums::menu_id::kPause);
       },
       false},
      {"forced on, HUD off", "room_hud_test",
       [](HudPanel& t) {
         t.w.Set(t.hud.controller, v::drawControllers, 1);
         t.w.SetGlobal(v::drawGUI, 0);
       },
       false},
      {"forced on, the restart alarm counting", "room_hud_test",
       [](HudPanel& t) {
         t.w.Set(t.hud.controller, v::drawControllers, 1);
         Ctx c = t.w.CtxOf(t.hud.controller);
         c[bv::alarm][1] = 3;
       },
       false},
      {"forced on, the language alarm counting", "room_hud_test",
       [](HudPanel& t) {
         t.w.Set(t.hud.controller, v::drawControllers, 1);
         Ctx c = t.w.CtxOf(t.hud.controller);
         c[bv::alarm][2] = 3;
       },
       false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ASSERT_TRUE(hud.Enter(k.room));
    w.SetGlobal(v::drawGUI, 1);
    w.SetGlobal(v::debugMessage, 0);
    w.SetGlobal(v::currentMenu, 0);
    k.arrange(*this);
    EXPECT_EQ(RowRan(), k.shown);
  }
}

TEST_F(HudPanel, RowsAboutThePadItselfHideThePanel) {
  namespace menu = enums::menu_id;
  w.Set(hud.controller, v::drawControllers, 1);
  struct Case {
    double menuId, row;
    bool shown;
  };
  const std::vector<Case> cases = {
      {menu::kControlsOptions, 4, true},  {menu::kControlsOptions, 5, false}, {menu::kControlsOptions, 6, false},
      {menu::kControlsOptions, 7, false}, {menu::kControlsOptions, 8, false}, {menu::kControlsOptions, 9, true},
      {menu::kVideoOptions, 4, false},    {menu::kVideoOptions, 5, true},     {menu::kVideoOptions, 7, false},
      {menu::kGameplayOptions, 5, false}, {menu::kGameplayOptions, 4, true},  {menu::kPause, 5, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.menuId) + " row " + std::to_string(k.row));
    w.SetGlobal(v::currentMenu, k.menuId);
    w.SetGlobal(v::menuPosition, k.row);
    EXPECT_EQ(RowRan(), k.shown);
    EXPECT_EQ(hud.Calls("draw_set_halign").size(), k.shown ? 1u : 0u);
  }
}

TEST_F(HudPanel, TheSetUpLeavesItsDrawStateEvenWithoutGamepadSupport) {
  w.Set(hud.controller, v::drawControllers, 1);
  for (const double s : {1.0, 0.0}) {
    SCOPED_TRACE(s);
    supported = s;
    EXPECT_EQ(RowRan(), s == 1);
    EXPECT_EQ(States("draw_set_halign"), std::vector<double>{2});
    EXPECT_EQ(States("draw_set_valign"), std::vector<double>{0});
    EXPECT_EQ(States("draw_set_font"), std::vector<double>{w.Global(v::fontMain).num()});
    EXPECT_EQ(States("draw_set_colour"), std::vector<double>{kWhite});
    EXPECT_EQ(States("draw_set_alpha"), std::vector<double>{1});
  }
}

}  // namespace
}  // namespace kv::game::test
