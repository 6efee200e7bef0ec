// The controller's Draw GUI End event, the layer over the HUD: the title's
// platform readout, the letterbox bars with the co-op device prompts, the
// menu key hints and confirm tooltip, the failure overlay and the black
// frame around the GUI; and a whole frame's GUI layers in their order.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/core/api/api.h"
#include "tests/game/core/controller_hud_world.h"

namespace kv::game::test {
namespace {

constexpr double kWhite = 16777215, kBlack = 0, kMaroon = 128;

class GuiEnd : public ::testing::Test {
 public:
  void SetUp() override { ASSERT_TRUE(hud.Start()); }

  std::vector<std::vector<double>> Rectangles() {
    std::vector<std::vector<double>> rects;
    for (const DrawCall& d : hud.Calls("draw_rectangle")) rects.push_back(Numbers(d));
    return rects;
  }
  // The rectangles before the outer frame's four.
  std::vector<std::vector<double>> Drawn() {
    std::vector<std::vector<double>> rects = Rectangles();
    EXPECT_GE(rects.size(), 4u);
    rects.resize(rects.size() >= 4 ? rects.size() - 4 : 0);
    return rects;
  }
  void ClearCalls(const std::vector<ScriptCall>& calls) { const_cast<std::vector<ScriptCall>&>(calls).clear(); }

  HudWorld hud;
  GameWorld& w = hud.w;
};

// ---------------------------------------------------------------------------
// The frame around the GUI and the title's readout

TEST_F(GuiEnd, EveryFrameEndsWithABlackFrameAroundTheGui) {
  const std::vector<std::vector<double>> frame = {
      {-kGuiWidth, -1, 2 * kGuiWidth, -kGuiWidth, 0},
      {-kGuiWidth, kGuiHeight + 1, 2 * kGuiWidth, kGuiHeight + kGuiWidth, 0},
      {-1, -kGuiWidth, -kGuiWidth, kGuiHeight + kGuiWidth, 0},
      {kGuiWidth + 1, -kGuiWidth, 2 * kGuiWidth, kGuiHeight + kGuiWidth, 0},
  };
  for (const auto& [name, arrange] : std::vector<std::pair<const char*, std::function<void(HudWorld&)>>>{
           {"playing", [](HudWorld&) {}},
           {"HUD off", [](HudWorld& h) { h.w.SetGlobal(v::drawGUI, 0); }},
           {"paused in a menu", [](HudWorld& h) {
              h.w.Set(h.controller, v::paused, 1);
              h.w.Set(h.controller, v::menu, 1);
            }}}) {
    SCOPED_TRACE(name);
    arrange(hud);
    const std::vector<DrawCall>& log = hud.DrawGuiEnd();
    ASSERT_GE(log.size(), 7u);
    std::vector<DrawCall> tail(log.end() - 7, log.end());
    EXPECT_EQ(tail[0].name, "draw_set_colour");
    EXPECT_EQ(tail[0].args[0], kBlack);
    EXPECT_EQ(tail[1].name, "draw_set_alpha");
    EXPECT_EQ(tail[1].args[0], 1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Numbers(tail[2 + i]), frame[static_cast<size_t>(i)]);
    EXPECT_EQ(tail[6].name, "draw_set_colour");
    EXPECT_EQ(tail[6].args[0], kWhite);
  }
}

TEST_F(GuiEnd, TheTitleShowsTheDetectedPlatformsInDebugMode) {
  const std::vector<ScriptCall>& outlined = w.SpyScript("scr_draw_text_outline");
  w.SetGlobal(v::player1ControllerPlatform, 1);
  w.SetGlobal(v::player2ControllerPlatform, 3);
  w.SetGlobal(v::player1AutoDetectIcons, 0);
  w.SetGlobal(v::player2AutoDetectIcons, 1);
  struct Case {
    std::string room;
    double debug;
    bool shown;
  };
  for (const Case& k : {Case{"room_title", 1, true}, Case{"room_title", 0, false}, Case{"room_hud_test", 1, false}}) {
    SCOPED_TRACE(k.room + " " + std::to_string(k.debug));
    ASSERT_TRUE(hud.Enter(k.room));
    w.SetGlobal(v::debug, k.debug);
    ClearCalls(outlined);
    hud.DrawGuiEnd();
    ASSERT_EQ(outlined.size(), k.shown ? 1u : 0u);
    if (k.shown) {
      EXPECT_EQ(outlined[0].args, (std::vector<Val>{32, 32, "1 3#0 1"}));
    }
  }
}

// ---------------------------------------------------------------------------
// Letterbox bars

class Letterbox : public GuiEnd {
 public:
  // One run: (top bar drawn, bottom bar drawn, the height drawn), then the new height.
  struct Bars {
    bool top, bottom;
    double height, after;
  };
  Bars Run() {
    const double before = w.Get(hud.controller, v::letterboxingOffset).num();
    hud.DrawGuiEnd();
    Bars bars{false, false, before, w.Get(hud.controller, v::letterboxingOffset).num()};
    for (const std::vector<double>& r : Drawn()) {
      if (r == std::vector<double>{0, 0, kGuiWidth, before, 0}) {
        bars.top = true;
      } else if (r == std::vector<double>{0, kGuiHeight, kGuiWidth, kGuiHeight - before, 0}) {
        bars.bottom = true;
      } else {
        ADD_FAILURE() << "another rectangle";
      }
    }
    return bars;
  }
  std::vector<double> Heights(int frames) {
    std::vector<double> after;
    for (int i = 0; i < frames; ++i) after.push_back(Run().after);
    return after;
  }
};

TEST_F(Letterbox, TheBarsSlideInHalfTheRemainingWayEachFrameAndOutAgain) {
  w.SetGlobal(v::forceLetterboxing, 1);
  Bars first = Run();
  EXPECT_FALSE(first.top || first.bottom) << "drawn with the height before the update";
  EXPECT_EQ(first.after, 12);
  EXPECT_EQ(Heights(5), (std::vector<double>{18, 21, 23, 24, 24}));
  w.SetGlobal(v::forceLetterboxing, 0);
  Bars full = Run();
  EXPECT_TRUE(full.top && full.bottom);
  EXPECT_EQ(full.height, 24);
  EXPECT_EQ(Heights(5), (std::vector<double>{6, 3, 1, 0, 0}));

  // A trigger ending halfway.
  w.Set(hud.controller, v::letterboxingOffset, 18);
  EXPECT_EQ(Heights(5), (std::vector<double>{9, 4, 2, 1, 0}));
  // Above the maximum while a trigger holds: it stays.
  w.SetGlobal(v::cameraCutscene, 1);
  w.Set(hud.controller, v::letterboxingOffset, 30);
  EXPECT_EQ(Heights(2), (std::vector<double>{30, 30}));
}

TEST_F(Letterbox, APauseWithoutAPopupShowsOnlyTheBottomBar) {
  CInstance* popup = nullptr;
  struct Case {
    const char* name;
    double paused;
    int popup;  // 0 none, 1 open, 2 closing
    bool top, grows;
  };
  for (const Case& k : {Case{"paused", 1, 0, false, true}, Case{"paused, a popup open", 1, 1, true, true},
                        Case{"a popup open", 0, 1, true, true}, Case{"a popup closing", 0, 2, true, false},
                        Case{"paused, a popup closing", 1, 2, false, true}}) {
    SCOPED_TRACE(k.name);
    if (popup != nullptr) w.Call("instance_destroy", {}, popup);
    popup = nullptr;
    if (k.popup > 0) {
      popup = w.Create("obj_popup", 0, 0);
      w.Set(popup, v::destroy, k.popup == 2 ? 1 : 0);
    }
    w.SetGlobal(v::paused, k.paused);
    w.Set(hud.controller, v::letterboxingOffset, 12);
    Bars bars = Run();
    EXPECT_EQ(bars.top, k.top);
    EXPECT_TRUE(bars.bottom);
    EXPECT_EQ(bars.after, k.grows ? 18 : 6);
  }
}

TEST_F(Letterbox, TheHudOptionAndTheSwitchFreezeTheBars) {
  w.Set(hud.controller, v::letterboxingOffset, 24);
  for (VarSlot option : {v::drawGUI, v::letterboxing}) {
    w.SetGlobal(option, 0);
    Bars off = Run();
    EXPECT_FALSE(off.top || off.bottom);
    EXPECT_EQ(off.after, 24);
    w.SetGlobal(option, 1);
  }
  // Back on with no trigger: full bars for one frame, then out.
  Bars on = Run();
  EXPECT_TRUE(on.top && on.bottom);
  EXPECT_EQ(Heights(4), (std::vector<double>{6, 3, 1, 0}));
}

TEST_F(Letterbox, InACoopPauseTheBottomBarNamesEachPlayersDevice) {
  hud.TextController({{"uiPromptPlayer1Controller", {{"English", "P1 pad"}}},
                      {"uiPromptPlayer1Keyboard", {{"English", "P1 keys"}}},
                      {"uiPromptPlayer2Controller", {{"English", "P2 pad"}}},
                      {"uiPromptPlayer2Keyboard", {{"English", "P2 keys"}}}});
  CInstance* p1 = w.Create("obj_test_player", 0, 0);
  CInstance* p2 = w.Create("obj_test_player", 0, 0);
  w.Set(hud.controller, v::player1, hud.Id(p1));
  w.Set(hud.controller, v::player2, hud.Id(p2));
  struct Case {
    const char* name;
    std::function<void(GameWorld&, CInstance*)> arrange;
    std::string text;  // "" nothing drawn
  };
  const std::vector<Case> cases = {
      {"player 1 on pad 0, player 2 on the keyboard", [](GameWorld&, CInstance*) {}, "P1 pad    P2 keys"},
      {"player 2 missing", [](GameWorld& g, CInstance* c) { g.Set(c, v::player2Exists, 0); }, "P1 pad    "},
      {"player 1 missing", [](GameWorld& g, CInstance* c) { g.Set(c, v::player1Exists, 0); }, "    "},
      {"one player", [](GameWorld& g, CInstance* c) { g.Set(c, v::coop, 0); }, ""},
      {"paused without a menu", [](GameWorld& g, CInstance* c) { g.Set(c, v::menu, 0); }, ""},
      {"a menu without a pause", [](GameWorld& g, CInstance* c) { g.Set(c, v::paused, 0); }, ""},
      {"HUD off", [](GameWorld& g, CInstance*) { g.SetGlobal(v::drawGUI, 0); }, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    w.SetGlobal(v::drawGUI, 1);
    w.SetGlobal(v::paused, 1);
    for (VarSlot s : {v::coop, v::paused, v::menu, v::player1Exists, v::player2Exists}) w.Set(hud.controller, s, 1);
    w.Set(p1, v::gamepad, 0);
    w.Set(p2, v::gamepad, -1);
    w.Set(hud.controller, v::letterboxingOffset, 12);
    k.arrange(w, hud.controller);
    hud.DrawGuiEnd();
    std::vector<DrawCall> texts = hud.Calls("draw_text");
    if (k.text.empty()) {
      EXPECT_TRUE(texts.empty());
      continue;
    }
    ASSERT_EQ(texts.size(), 1u);
    // Moved with the bar's top edge after this frame's update (12 to 18).
    EXPECT_EQ(texts[0].args, (std::vector<Val>{kGuiWidth / 2 - 385, kGuiHeight - 18 + 4, k.text}));
  }
}

// ---------------------------------------------------------------------------
// Menu key hints and the confirm tooltip

class KeyHints : public GuiEnd {
 public:
  void SetUp() override {
    GuiEnd::SetUp();
    text = hud.TextController();
    w.Set(text, v::commonInterfaceSelect, "Select");
    w.Set(text, v::commonInterfaceBack, "Back");
    w.Set(text, v::fontSeparationMain, 20);
    w.Set(text, v::maxWidthConfirmTooltip, 280);
    player = w.Create("obj_test_player", 0, 0);
    w.Set(player, v::gamepad, -1);
    w.Set(hud.controller, v::player1, hud.Id(player));
    w.Set(hud.controller, v::menu, 1);
    w.SetGlobal(v::currentMenu, enums::menu_id::kPause);
    w.SetGlobal(v::previousMenu, -1);
    w.SetGlobal(v::player1ControllerIcons, hud.Sprite("spr_control_icon_pc"));
    w.FakeBuiltin("gamepad_is_connected", [this](const Ctx&, const std::vector<Val>&) { return Val(connected); });
    // The one-handed remapping belongs to the controls code of a later part: no remapping.
    w.FakeScript("scr_one_handed_control_icon", [](Ctx&, Args a) { return a[0]; });
    outlines = &w.SpyScript("scr_draw_sprite_outline");
    w.Call("draw_set_font", {w.Global(v::fontMain)});
  }
  double Width(const std::string& s) { return w.Call("string_width", {s}).num(); }
  bool Shown() {
    hud.DrawGuiEnd();
    return !Drawn().empty();
  }

  CInstance* text = nullptr;
  CInstance* player = nullptr;
  double connected = 0;
  const std::vector<ScriptCall>* outlines = nullptr;
};

TEST_F(KeyHints, TheKeyboardLayoutPutsTheBackKeyOnAWhiteCap) {
  const std::string backKey = w.Get(hud.controller, v::stringBackKey).text();
  ASSERT_EQ(backKey, "ESCAPE");
  const double labelY = 32 + w.CallScript("scr_font_offset").num();
  const double right = kGuiWidth / 2 + 385;
  const double backLeft = right - Width("Back") - 8;
  const double selectRight = backLeft - (16 + 2 * Width("Back") - 13);
  const double selectLeft = selectRight - Width("Select") - 8;
  const double keyRight = backLeft - 8;
  const double keyLeft = keyRight - Width(backKey) - 8;
  hud.DrawGuiEnd();
  EXPECT_EQ(Drawn(), (std::vector<std::vector<double>>{{backLeft, 24, right, 40, 0},
                                                        {selectLeft, 24, selectRight, 40, 0},
                                                        {keyLeft, 24, keyRight, 40, 0}}));
  std::vector<DrawCall> texts = hud.Calls("draw_text");
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].args, (std::vector<Val>{right - 4, labelY, "Back"}));
  EXPECT_EQ(texts[1].args, (std::vector<Val>{keyRight - 4, labelY, backKey}));
  EXPECT_EQ(texts[2].args, (std::vector<Val>{selectRight - 4, labelY, "Select"}));
  ASSERT_EQ(outlines->size(), 1u);
  EXPECT_EQ((*outlines)[0].args,
            (std::vector<Val>{hud.Sprite("spr_control_icon_pc"), 1, selectLeft - 16, 33, kWhite, 1}));
  // The colours: black boxes, a white cap, the key's name in black.
  std::vector<double> colours;
  for (const DrawCall& d : w.DrawLog()) {
    if (d.name == "draw_set_colour" || d.name == "draw_rectangle" || d.name == "draw_text") {
      colours.push_back(d.name == "draw_set_colour" ? d.args[0].num() : -1);
    }
  }
  // colour black, 2 boxes, white, cap, white, back label, black, key name, white, select label, white, (frame...)
  const std::vector<double> start(colours.begin(), colours.begin() + 12);
  EXPECT_EQ(start, (std::vector<double>{kBlack, -1, -1, kWhite, -1, kWhite, -1, kBlack, -1, kWhite, -1, kWhite}));
}

TEST_F(KeyHints, AConnectedPadShowsPlayerOnesButtons) {
  w.Set(player, v::gamepad, 0);
  connected = 1;
  const double right = kGuiWidth / 2 + 385;
  const double backLeft = right - Width("Back") - 8;
  const double selectRight = backLeft - 48;
  const double selectLeft = selectRight - Width("Select") - 8;
  hud.DrawGuiEnd();
  EXPECT_EQ(Drawn(), (std::vector<std::vector<double>>{{backLeft, 24, right, 40, 0},
                                                        {selectLeft, 24, selectRight, 40, 0}}));
  const double icons = hud.Sprite("spr_control_icon_pc");
  ASSERT_EQ(outlines->size(), 2u);
  EXPECT_EQ((*outlines)[0].args, (std::vector<Val>{icons, 8, backLeft - 16, 32, kWhite, 1}));
  EXPECT_EQ((*outlines)[1].args, (std::vector<Val>{icons, 7, selectLeft - 16, 32, kWhite, 1}));
  EXPECT_EQ(hud.Calls("draw_text").size(), 2u) << "no key name";

  // Assigned but not connected: the keyboard layout.
  connected = 0;
  ClearCalls(*outlines);
  hud.DrawGuiEnd();
  EXPECT_EQ(Drawn().size(), 3u);
}

TEST_F(KeyHints, TheRowShowsWhereOneCanGoBack) {
  namespace menu = enums::menu_id;
  struct Case {
    const char* name;
    double current, previous;
    std::function<void(KeyHints&)> arrange;
    bool shown;
  };
  const std::vector<Case> cases = {
      {"the pause menu", menu::kPause, -1, [](KeyHints&) {}, true},
      {"the title menu", menu::kTitle, -1, [](KeyHints&) {}, false},
      {"a menu opened from the title", menu::kVideoOptions, menu::kTitle, [](KeyHints&) {}, true},
      {"no menu open", menu::kPause, -1, [](KeyHints& t) { t.w.Set(t.hud.controller, v::menu, 0); }, false},
      {"the restart alarm counting", menu::kPause, -1,
       [](KeyHints& t) {
         Ctx c = t.w.CtxOf(t.hud.controller);
         c[bv::alarm][1] = 9;
       },
       false},
      {"the language alarm counting", menu::kPause, -1,
       [](KeyHints& t) {
         Ctx c = t.w.CtxOf(t.hud.controller);
         c[bv::alarm][2] = 9;
       },
       false},
      {"the items switched off", menu::kPause, -1,
       [](KeyHints& t) { t.w.Set(t.hud.controller, v::drawAdditionalPauseMenuItems, 0); }, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    w.SetGlobal(v::currentMenu, k.current);
    w.SetGlobal(v::previousMenu, k.previous);
    w.Set(hud.controller, v::menu, 1);
    w.Set(hud.controller, v::drawAdditionalPauseMenuItems, 1);
    Ctx c = w.CtxOf(hud.controller);
    c[bv::alarm][1] = -1;
    c[bv::alarm][2] = -1;
    k.arrange(*this);
    EXPECT_EQ(Shown(), k.shown);
  }
}

TEST_F(KeyHints, TheConfirmationMenuAddsItsTooltipAboveTheCentre) {
  namespace menu = enums::menu_id;
  const std::vector<ScriptCall>& outlined = w.SpyScript("scr_draw_text_outline");
  const std::vector<ScriptCall>& resets = w.SpyScript("scr_draw_reset");
  w.Set(hud.controller, v::confirmTooltipText, "Really quit?");
  w.SetGlobal(v::currentMenu, menu::kConfirm);
  w.SetGlobal(v::previousMenu, menu::kPause);
  hud.DrawGuiEnd();
  ASSERT_EQ(outlined.size(), 1u);
  EXPECT_EQ(outlined[0].args, (std::vector<Val>{kGuiWidth / 2, kGuiHeight / 2 - 32, "Really quit?", kWhite, kBlack,
                                                 1, 0, 1, 20 * 1.2, 280}));
  EXPECT_EQ(resets.size(), 1u);
  EXPECT_EQ(Drawn().size(), 3u) << "and the row";

  // Opened with nothing to go back to: nothing at all.
  w.SetGlobal(v::previousMenu, -1);
  ClearCalls(outlined);
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(outlined.empty());
}

// ---------------------------------------------------------------------------
// Failure overlay

class Failure : public GuiEnd {
 public:
  void SetUp() override {
    GuiEnd::SetUp();
    p1 = w.Create("obj_test_player", 0, 0);
    p2 = w.Create("obj_test_player", 0, 0);
    w.Set(p1, v::hp, 3);
    w.Set(p2, v::hp, 3);
    w.Set(hud.controller, v::player1, hud.Id(p1));
    w.Set(hud.controller, v::player2, hud.Id(p2));
    w.Set(hud.controller, v::player1Exists, 1);
    w.SetGlobal(v::deathTimer, 0);
    texts = &w.SpyScript("scr_menu_draw_failure_text");
    // The pause belongs to the level flow of a later part: it toggles the
    // global pause and copies it into the controller.
    w.FakeScript("scr_pause", [](Ctx& c, Args) {
      global[v::paused] = truthy(global[v::paused]) ? 0 : 1;
      inst(c, obj::obj_global_controller)[v::paused] = global[v::paused];
      return Val();
    });
    pauses = &w.SpyScript("scr_pause");
  }
  // Whether the tint was drawn in one run (dark red, 0.6, additive, over the room's size).
  bool Tinted() {
    const std::vector<DrawCall>& log = hud.DrawGuiEnd();
    for (size_t i = 0; i + 1 < log.size(); ++i) {
      if (log[i].name == "draw_set_colour" && log[i].args[0] == kMaroon) {
        EXPECT_EQ(log[i + 1].args[0], 0.6);
        EXPECT_EQ(log[i + 2].name, "draw_set_blend_mode");
        EXPECT_EQ(log[i + 2].args[0], 1);
        EXPECT_EQ(Numbers(log[i + 3]), (std::vector<double>{0, 0, w.Global("room_width").num(),
                                                             w.Global("room_height").num(), 0}));
        return true;
      }
    }
    return false;
  }
  double Zoom() { return w.Get(hud.display, v::zoomIn).num(); }

  CInstance* p1 = nullptr;
  CInstance* p2 = nullptr;
  const std::vector<ScriptCall>* texts = nullptr;
  const std::vector<ScriptCall>* pauses = nullptr;
};

TEST_F(Failure, ADeadPlayerTintsAtOnceAndShowsTheFailureAfterTheDelay) {
  w.Set(p1, v::hp, 0);
  w.Set(hud.display, v::zoomIn, 0);
  for (int frame = 1; frame <= 60; ++frame) {
    SCOPED_TRACE(frame);
    EXPECT_TRUE(Tinted());
    EXPECT_EQ(w.Global(v::deathTimer), frame);
    EXPECT_EQ(Zoom(), 0);
    EXPECT_TRUE(texts->empty());
  }
  EXPECT_TRUE(Tinted());
  EXPECT_EQ(Zoom(), 1) << "the 61st frame asks for the zoom";
  EXPECT_EQ(texts->size(), 1u);
  EXPECT_TRUE(pauses->empty()) << "a death does not pause";
  EXPECT_EQ(w.Global(v::deathTimer), 60) << "capped";

  // A menu opened: nothing, the counter stops; paused after a death: nothing.
  w.SetGlobal(v::deathTimer, 30);
  w.Set(hud.controller, v::menu, 1);
  EXPECT_FALSE(Tinted());
  EXPECT_EQ(w.Global(v::deathTimer), 30);
  w.Set(hud.controller, v::menu, 0);
  w.Set(hud.controller, v::paused, 1);
  EXPECT_FALSE(Tinted());
  w.Set(hud.controller, v::paused, 0);
  EXPECT_TRUE(Tinted());
  EXPECT_EQ(w.Global(v::deathTimer), 31) << "resumed where it stopped";
}

TEST_F(Failure, AFailedObjectivePausesTheGameOnceAndTheOverlayStays) {
  w.SetGlobal(v::objectivesFailed, 1);
  w.SetGlobal(v::deathTimer, 59);
  EXPECT_TRUE(Tinted());
  EXPECT_TRUE(pauses->empty());
  EXPECT_TRUE(Tinted());
  EXPECT_EQ(pauses->size(), 1u);
  EXPECT_EQ(w.Get(hud.controller, v::paused), 1);
  EXPECT_EQ(texts->size(), 1u);
  w.Set(hud.display, v::zoomIn, 0);
  EXPECT_TRUE(Tinted()) << "paused without a menu after a failed objective";
  EXPECT_EQ(pauses->size(), 1u);
  EXPECT_EQ(Zoom(), 0) << "no zoom request while paused";
  EXPECT_EQ(texts->size(), 2u);
}

TEST_F(Failure, WhenALevelCountsAsLost) {
  struct Case {
    const char* name;
    std::function<void(Failure&)> arrange;
    bool lost;
  };
  const std::vector<Case> cases = {
      {"everyone alive", [](Failure&) {}, false},
      {"player 1 dead", [](Failure& t) { t.w.Set(t.p1, v::hp, 0); }, true},
      {"player 1 below 0", [](Failure& t) { t.w.Set(t.p1, v::hp, -2); }, true},
      {"co-op, one dead",
       [](Failure& t) {
         t.w.Set(t.hud.controller, v::coop, 1);
         t.w.Set(t.hud.controller, v::player2Exists, 1);
         t.w.Set(t.p1, v::hp, 0);
       },
       false},
      {"co-op, both dead",
       [](Failure& t) {
         t.w.Set(t.hud.controller, v::coop, 1);
         t.w.Set(t.hud.controller, v::player2Exists, 1);
         t.w.Set(t.p1, v::hp, 0);
         t.w.Set(t.p2, v::hp, 0);
       },
       true},
      {"co-op without player 2, player 1 dead",
       [](Failure& t) {
         t.w.Set(t.hud.controller, v::coop, 1);
         t.w.Set(t.p1, v::hp, 0);
       },
       false},
      {"co-op without player 2, objective failed",
       [](Failure& t) {
         t.w.Set(t.hud.controller, v::coop, 1);
         t.w.SetGlobal(v::objectivesFailed, 1);
       },
       true},
      {"no player 1", [](Failure& t) { t.w.Set(t.hud.controller, v::player1Exists, 0); t.w.Set(t.p1, v::hp, 0); },
       false},
      {"settling", [](Failure& t) { t.w.Set(t.p1, v::hp, 0); t.w.Set(t.hud.controller, v::viewStartTimer, 9); },
       false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    w.Set(p1, v::hp, 3);
    w.Set(p2, v::hp, 3);
    w.Set(hud.controller, v::coop, 0);
    w.Set(hud.controller, v::player1Exists, 1);
    w.Set(hud.controller, v::player2Exists, 0);
    w.Set(hud.controller, v::viewStartTimer, 10);
    w.SetGlobal(v::objectivesFailed, 0);
    k.arrange(*this);
    EXPECT_EQ(Tinted(), k.lost);
  }

  ASSERT_TRUE(hud.Enter("room_village_start_backup"));
  w.Set(hud.controller, v::player1, hud.Id(p1));
  w.Set(hud.controller, v::player1Exists, 1);
  w.SetGlobal(v::objectivesFailed, 1);
  EXPECT_FALSE(Tinted()) << "never in the village's backup room";
}

// ---------------------------------------------------------------------------
// The layers of a whole frame

TEST_F(GuiEnd, TheGuiEndLayerLiesOverTheHudAndTheGuiBeginLayerUnderIt) {
  CInstance* npc = hud.Npc(340, 170, enums::awareness::kPanic);
  (void)npc;
  w.Set(hud.controller, v::menuVignetteAlpha, 0.5);  // the menu look fading out: its tint
  w.SetGlobal(v::forceLetterboxing, 1);
  w.Set(hud.controller, v::letterboxingOffset, 24);
  w.SetGlobal(v::shaders, 0);
  w.ClearDrawLog();
  w.Step();
  const std::vector<DrawCall>& log = w.DrawLog();
  const auto find = [&log](const std::function<bool(const DrawCall&)>& match) -> std::ptrdiff_t {
    return std::find_if(log.begin(), log.end(), match) - log.begin();
  };
  const auto tint = find([](const DrawCall& d) { return d.name == "draw_rectangle" && d.args[0] == -32; });
  const auto symbol = find([this](const DrawCall& d) {
    return d.name == "draw_sprite_ext" && d.args[0] == hud.Sprite("spr_symbol_panic");
  });
  const auto bar = find([](const DrawCall& d) {
    return d.name == "draw_rectangle" && d.args[0] == 0 && d.args[1] == 0 && d.args[2] == kGuiWidth;
  });
  const auto frame = find([](const DrawCall& d) { return d.name == "draw_rectangle" && d.args[0] == -kGuiWidth; });
  const std::ptrdiff_t end = static_cast<std::ptrdiff_t>(log.size());
  ASSERT_LT(tint, end);
  ASSERT_LT(symbol, end);
  ASSERT_LT(bar, end);
  ASSERT_LT(frame, end);
  EXPECT_LT(tint, symbol) << "the pause look under the HUD";
  EXPECT_LT(symbol, bar) << "the letterbox over it";
  EXPECT_LT(bar, frame) << "the frame last";
}

}  // namespace
}  // namespace kv::game::test
