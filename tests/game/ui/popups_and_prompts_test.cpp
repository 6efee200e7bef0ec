// Text popups, warnings, control prompts and tutorial wordings: the popup
// script's admission and fields, the situational and co-op distance
// warnings, the control prompt's slots, fill and measures, tutorial popups,
// and the gamepad or keyboard wording over each player.
//
// The popup and the control prompt are objects of later parts of the game:
// stand-ins for their Create events give them the defaults those events
// are to give (the fields these scripts leave alone).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/api/api.h"
#include "tests/game/ui/text_world.h"

namespace kv::game::test {
namespace {

constexpr double kGuiWidth = 1280, kGuiHeight = 720;

class Popups : public ::testing::Test, public TextWorld {
 protected:
  void SetUp() override {
    w.UseObject("obj_transplant");
    w.UseObject("obj_enemy_fast");
    // Stand-ins for the popup's and the prompt's own Create events (later parts of the game).
    w.FakeEvent("obj_text_popup", "Create", "0", [](Ctx& c) {
      c[v::box] = 0;
      c[v::boxSide] = -1;
      c[v::boxPosPlayer1] = 0;
      c[v::boxPosPlayer2] = 0;
      c[v::boxPopupType] = -1;
      c[v::parent] = k::noone;
      c[v::text] = "";
      c[v::offsetY] = -32;
      c[v::displayTimer] = 0;
      c[v::displayTimerMax] = 200;
      c[v::requireConfirm] = 0;
      c[v::forcePause] = 0;
      c[v::vibrate] = 1;
      c[v::object1] = k::noone;
      c[v::object2] = k::noone;
      c[v::objectDistanceMinimum] = 0;
    });
    w.FakeEvent("obj_tutorial_control_icon", "Create", "0", [](Ctx& c) {
      c[v::icon1] = -1;
      c[v::icon2] = -1;
      c[v::controlText1] = "";
      c[v::controlText2] = "";
      c[v::paddingDefault] = 4;
      c[v::lockDestinationY] = 1;
      c[v::font] = global[v::fontMain];
    });
    // Stand-in for the key-icon check of the controls (a later part of the
    // game): the left mouse button has icon 7, every other key none.
    w.FakeScript("scr_keyboard_icon_check", [](Ctx&, Args a) {
      Val answer;
      answer[0] = a[0] == "LMB" ? 1 : 0;
      answer[1] = a[0] == "LMB" ? 7 : -1;
      return answer;
    });
    const ViewSpec view{.x = 0, .y = 0, .width = 1280, .height = 720, .port_width = 1280, .port_height = 720};
    w.Views({view});
    w.AddRoom(RoomSpec{.name = "room_village_grass", .views = {view}});
    WriteLanguageFile(LanguageJson({{"tutPopupCoopDistance", {{"English", "Too far apart"}}}}));
    ASSERT_TRUE(Start());
    text_ = TextController();
    display_ = Display(kGuiWidth, kGuiHeight, 1);
    controller_ = Controller();
    w.Set(controller_, v::timeThisLevel, 60);
    caller_ = w.Create("obj_test_anchor", 50, 70);
  }

  Val Run(const std::string& script, const std::vector<Val>& args, CInstance* self = nullptr) {
    return Script(script, args, self != nullptr ? self : caller_);
  }
  std::vector<CInstance*> PopupsOpen() const { return w.InstancesOf("obj_text_popup"); }
  CInstance* Newest(const std::string& object) const {
    const std::vector<CInstance*> all = w.InstancesOf(object);
    CInstance* newest = nullptr;
    for (CInstance* i : all) {
      if (newest == nullptr || i->id > newest->id) newest = i;
    }
    return newest;
  }
  CInstance* Of(const Val& id) const { return w.Find(id.num()); }
  void Close(CInstance* i) { w.Call("instance_destroy", {Id(i)}); }
  void CloseAll(const std::string& object) {
    for (CInstance* i : w.InstancesOf(object)) Close(i);
  }

  CInstance* text_ = nullptr;
  CInstance* display_ = nullptr;
  CInstance* controller_ = nullptr;
  CInstance* caller_ = nullptr;
};

// A world text only while no popup is open; a box popup beside the open ones
// unless one of its kind is open; the fields as passed.
TEST_F(Popups, APopupOpensWhenTheOnesOpenAllowItAndTakesItsFieldsAsPassed) {
  CInstance* parent = w.Create("obj_test_anchor", 300, 300);
  // Nothing open: a three-argument call.
  w.Set(caller_, v::textPopup, 12345);
  EXPECT_EQ(Run("scr_text_popup", {Id(parent), "hello", 32}), 0);
  ASSERT_EQ(PopupsOpen().size(), 1u);
  CInstance* first = PopupsOpen()[0];
  EXPECT_EQ(w.Get(caller_, v::textPopup), Id(first));
  EXPECT_EQ(w.Get(first, bv::x), 50);
  EXPECT_EQ(w.Get(first, bv::y), 70) << "at the caller, not the parent";
  EXPECT_EQ(w.Get(first, v::parent), Id(parent));
  EXPECT_EQ(w.Get(first, v::text).text(), "hello");
  EXPECT_EQ(w.Get(first, v::offsetY), 32);
  EXPECT_EQ(w.Get(first, v::thisOffsetY), 32);
  EXPECT_EQ(w.Get(first, v::box), 0);
  EXPECT_EQ(w.Get(first, v::boxPopupType), -1);
  EXPECT_EQ(w.Get(first, v::requireConfirm), 0);
  EXPECT_EQ(w.Get(first, v::forcePause), 0);

  struct Case {
    const char* name;
    std::vector<Val> tail;  // the arguments after parent, text and offset
    bool opens;
  };
  // With the world text (kind -1) open, in this order.
  const std::vector<Case> cases = {
      {"a second world text", {}, false},
      {"box 0", {0, 9}, false},
      {"box 2", {2, 9}, false},
      {"box as text", {"1", 9}, false},
      {"a box of kind -1, like the world text", {1, -1}, false},
      {"a box of kind 9", {1, 9}, true},
      {"a second box of kind 9", {1, 9}, false},
      {"kind 10", {1, 10}, true},
      {"kind 11 beside kind 10", {1, 11}, true},
      {"a second kind 10", {1, 10}, false},
      {"four arguments: no kind check", {1}, true},
      {"four arguments again", {1}, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const double before = w.Get(caller_, v::textPopup).num();
    std::vector<Val> args = {Id(parent), k.name, -32};
    args.insert(args.end(), k.tail.begin(), k.tail.end());
    const size_t open = PopupsOpen().size();
    EXPECT_EQ(Run("scr_text_popup", args), 0);
    EXPECT_EQ(PopupsOpen().size(), open + (k.opens ? 1 : 0));
    if (!k.opens) {
      EXPECT_EQ(w.Get(caller_, v::textPopup), before);
      continue;
    }
    CInstance* popup = Of(w.Get(caller_, v::textPopup));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(w.Get(popup, v::text).text(), k.name);
    EXPECT_EQ(w.Get(popup, v::box), 1);
    EXPECT_EQ(w.Get(popup, v::boxPopupType), k.tail.size() >= 2 ? k.tail[1] : Val(-1));
  }

  // forcePause: the sixth, then the seventh argument.
  struct Pause {
    std::vector<Val> tail;
    double forcePause;
  };
  double kind = 20;
  for (const Pause& k : {Pause{{1}, 1}, Pause{{1, 0}, 0}, Pause{{0, 1}, 1}, Pause{{}, 0}}) {
    std::vector<Val> args = {Id(parent), "pause", -32, 1, kind++};
    args.insert(args.end(), k.tail.begin(), k.tail.end());
    Run("scr_text_popup", args);
    EXPECT_EQ(w.Get(Of(w.Get(caller_, v::textPopup)), v::forcePause), k.forcePause) << args.size() << " arguments";
  }

  // With nothing open a box given as text is stored as passed, and a parent
  // that does not exist still gets its popup at the caller.
  CloseAll("obj_text_popup");
  Run("scr_text_popup", {k::noone, "odd", -32, "1"});
  CInstance* odd = Of(w.Get(caller_, v::textPopup));
  ASSERT_NE(odd, nullptr);
  EXPECT_EQ(w.Get(odd, v::box).text(), "1");
  EXPECT_EQ(w.Get(odd, v::parent), k::noone);
  EXPECT_EQ(w.Get(odd, bv::x), 50);
}

// Situational warnings: not in the level's first second, one per kind for
// both players, stacked per player on that player's side.
TEST_F(Popups, WarningsRefuseTheirKindTwiceAndStackPerPlayer) {
  CInstance* p1 = Player(100, 600, 1);
  CInstance* p2 = Player(300, 600, 2);
  auto warn = [&](CInstance* parent, const std::string& text, double kind) {
    const Val who = parent != nullptr ? Val(Id(parent)) : Val(k::noone);
    EXPECT_EQ(Run("scr_text_popup_warning", {who, text, kind}), 0);
  };
  auto latest = [&] { return Of(w.Get(caller_, v::textPopup)); };

  // The level's first second.
  w.Set(controller_, v::timeThisLevel, 59);
  w.Set(caller_, v::textPopup, k::noone);
  warn(p1, "early", 17);
  EXPECT_TRUE(PopupsOpen().empty());
  EXPECT_EQ(w.Get(caller_, v::textPopup), k::noone);
  w.Set(controller_, v::timeThisLevel, 60);  // exactly room_speed: raised

  struct Case {
    const char* name;
    CInstance* parent;
    double kind;
    bool opens;
    double side, posPlayer1, posPlayer2;  // of the new popup
  };
  const std::vector<Case> cases = {
      {"player 1, kind 17", p1, 17, true, -1, 0, 0},
      {"player 1, kind 17 again", p1, 17, false, 0, 0, 0},
      {"player 2, kind 17: blocked by player 1's", p2, 17, false, 0, 0, 0},
      {"player 1, kind 18", p1, 18, true, -1, 1, 0},
      {"player 2, kind 24: the first on its side", p2, 24, true, 1, 0, 0},
      {"player 2, kind 25", p2, 25, true, 1, 0, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const size_t open = PopupsOpen().size();
    warn(k.parent, k.name, k.kind);
    ASSERT_EQ(PopupsOpen().size(), open + (k.opens ? 1 : 0));
    if (!k.opens) continue;
    CInstance* popup = latest();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(w.Get(popup, v::parent), Id(k.parent));
    EXPECT_EQ(w.Get(popup, v::text).text(), k.name);
    EXPECT_EQ(w.Get(popup, v::box), 1);
    EXPECT_EQ(w.Get(popup, v::boxPopupType), k.kind);
    EXPECT_EQ(w.Get(popup, v::boxSide), k.side);
    EXPECT_EQ(w.Get(popup, v::boxPosPlayer1), k.posPlayer1);
    EXPECT_EQ(w.Get(popup, v::boxPosPlayer2), k.posPlayer2);
  }

  // Popups of other scripts count when their parent is a player; those
  // without a parent do not.
  Run("scr_text_popup", {Id(p1), "a box of the player's", -32, 1, 9});
  Run("scr_text_popup", {k::noone, "a box of nobody's", -32, 1, 13});
  warn(p1, "player 1, kind 20", 20);
  EXPECT_EQ(w.Get(latest(), v::boxPosPlayer1), 3) << "kinds 17, 18, the box of kind 9 and this one";

  // A parent that is no player: the popup's own side and positions.
  CInstance* crate = w.Create("obj_test_anchor", 0, 0);
  warn(crate, "no player", 21);
  EXPECT_EQ(w.Get(latest(), v::boxSide), -1);
  EXPECT_EQ(w.Get(latest(), v::boxPosPlayer1), 0);
  EXPECT_EQ(w.Get(latest(), v::boxPosPlayer2), 0);
  // A warning whose parent is gone never blocks its kind.
  Close(crate);
  warn(p1, "kind 21 again", 21);
  EXPECT_EQ(w.Get(latest(), v::text).text(), "kind 21 again");

  // A player numbered neither 1 nor 2: no side or position, and counted in
  // the second tally of later warnings.
  CInstance* p3 = Player(500, 600, 3);
  warn(p3, "player 3", 23);
  EXPECT_EQ(w.Get(latest(), v::text).text(), "player 3");
  EXPECT_EQ(w.Get(latest(), v::boxSide), -1);
  warn(p2, "player 2, kind 2", 2);
  EXPECT_EQ(w.Get(latest(), v::boxPosPlayer2), 3) << "kinds 24, 25, player 3's and this one";
}

// The co-op distance warning: 1 when both exist at least the minimum apart;
// one popup at a time, renewed while it lives.
TEST_F(Popups, TheDistanceWarningIsOnePopupRenewedWhileThePlayersStayApart) {
  CInstance* p1 = Player(100, 600, 1);
  CInstance* p2 = Player(196, 600, 2);  // 96 apart
  auto distance = [&](const Val& a, const Val& b, double minimum) {
    return Run("scr_popup_distance_warning", {a, b, minimum});
  };
  EXPECT_EQ(distance(Id(p1), 999999, 32), 0) << "the second instance missing";
  EXPECT_EQ(distance(Id(p1), Id(p2), 96.5), 0) << "nearer than the minimum";
  EXPECT_TRUE(PopupsOpen().empty());

  EXPECT_EQ(distance(Id(p1), Id(p2), 96), 1) << "exactly the minimum";
  ASSERT_EQ(PopupsOpen().size(), 1u);
  CInstance* popup = PopupsOpen()[0];
  EXPECT_EQ(w.Get(controller_, v::distanceWarningPopup), Id(popup));
  EXPECT_EQ(w.Get(popup, v::text).text(), "Too far apart");
  EXPECT_EQ(w.Get(popup, v::object1), Id(p1));
  EXPECT_EQ(w.Get(popup, v::object2), Id(p2));
  EXPECT_EQ(w.Get(popup, v::objectDistanceMinimum), 96);
  EXPECT_EQ(w.Get(popup, v::offsetY), -64);
  EXPECT_EQ(w.Get(popup, bv::x), 50);

  // Renewed: the display count restarts, the minimum stays.
  w.Set(popup, v::displayTimer, 150);
  EXPECT_EQ(distance(Id(p1), Id(p2), 32), 1);
  EXPECT_EQ(PopupsOpen().size(), 1u);
  EXPECT_EQ(w.Get(popup, v::displayTimer), 1);
  EXPECT_EQ(w.Get(popup, v::objectDistanceMinimum), 96);

  // Once it has gone, the next warning makes a new one.
  Close(popup);
  EXPECT_EQ(distance(Id(p2), Id(p1), 32), 1);
  ASSERT_EQ(PopupsOpen().size(), 1u);
  EXPECT_NE(PopupsOpen()[0], popup);
  EXPECT_EQ(w.Get(controller_, v::distanceWarningPopup), Id(PopupsOpen()[0]));
}

// Control prompts: one per slot, filled by the owner's input device, with
// its heights and its measured box.
TEST_F(Popups, ControlPromptsTakeTheirSlotsAndTheOwnersInputDevice) {
  CInstance* p1 = Player(100, 600, 1);
  CInstance* p2 = Player(300, 500, 2);
  w.Set(p1, v::gamepad, -1);
  w.Set(p2, v::gamepad, 0);
  w.Set(controller_, v::player2, Id(p2));
  auto prompt = [&](std::vector<Val> args) { EXPECT_EQ(Run("scr_tutorial_control_icon", args), 0); };
  auto slot = [&](VarSlot s) { return Of(w.Global(s)); };
  const double guiHeight = w.Call("display_get_gui_height").num();  // the GUI layer's own, not the display controller's

  // Player 1 on the keyboard: the key names, the icons left at none.
  prompt({Id(p1), 3, 4, "W", 12, "Jump", "Press to jump"});
  CInstance* first = slot(v::player1controlIcon);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(w.Get(first, v::parent), Id(p1));
  EXPECT_EQ(w.Get(first, v::controlText1).text(), "W");
  EXPECT_EQ(w.Get(first, v::controlText2).text(), "") << "a second text that is no string";
  EXPECT_EQ(w.Get(first, v::icon1), -1);
  EXPECT_EQ(w.Get(first, v::icon1Potential), 3);
  EXPECT_EQ(w.Get(first, v::icon2Potential), 4);
  EXPECT_EQ(w.Get(first, v::controlText1Potential).text(), "W");
  EXPECT_EQ(w.Get(first, v::controlText2Potential).text(), "");
  EXPECT_EQ(w.Get(first, v::topText).text(), "Jump");
  EXPECT_EQ(w.Get(first, v::text).text(), "Press to jump");
  EXPECT_EQ(w.Get(first, v::originY), guiHeight - (720 - 600));
  EXPECT_EQ(w.Get(first, v::destinationY), 0 - 32 + guiHeight - 96);
  // Measures: the control text's length, the describing text's width.
  EXPECT_EQ(w.Get(first, v::textLength), 1);
  EXPECT_EQ(w.Get(first, v::maxLength), 1);
  const double separation = w.Get(first, v::separation).num();
  w.Call("draw_set_font", {w.Get(first, v::font)});
  EXPECT_EQ(w.Get(first, v::textWidth), w.Call("string_width_ext", {"Press to jump", separation, 1}));
  EXPECT_EQ(w.Get(first, v::textHeight), w.Call("string_height_ext", {"W", separation, 1}));
  EXPECT_EQ(w.Get(first, v::boxWidth), w.Get(first, v::textWidth).num() + 8);
  EXPECT_EQ(w.Get(first, v::boxHeight), w.Get(first, v::textHeight).num() + 8);

  // A second prompt for player 1 replaces the first; a mouse key gives the
  // mouse icon sheet; an empty control text counts the describing text.
  prompt({Id(p1), 3, 4, "LMB", "", "Throw", "Click"});
  CInstance* second = slot(v::player1controlIcon);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_FALSE(w.Alive(Id(first)));
  EXPECT_EQ(w.InstancesOf("obj_tutorial_control_icon").size(), 1u);
  EXPECT_EQ(w.Get(second, bv::sprite_index), w.SpriteIndex("spr_control_icon_pc"));
  EXPECT_EQ(w.Get(second, v::icon1), 7);
  EXPECT_EQ(w.Get(second, v::icon2), -1);
  EXPECT_EQ(w.Get(second, v::controlText1).text(), "");
  EXPECT_EQ(w.Get(second, v::controlText1Potential).text(), "LMB");
  EXPECT_EQ(w.Get(second, v::textLength), 5) << "\"Click\"";

  // Player 2 on a gamepad: the icons, its own slot, its own resting height.
  prompt({Id(p2), 5, 6, "E", "Q", "Use", "Press to use"});
  CInstance* p2prompt = slot(v::player2controlIcon);
  ASSERT_NE(p2prompt, nullptr);
  EXPECT_TRUE(w.Alive(Id(second))) << "player 1's prompt stays";
  EXPECT_EQ(w.Get(p2prompt, v::parent), Id(p2));
  EXPECT_EQ(w.Get(p2prompt, v::icon1), 5);
  EXPECT_EQ(w.Get(p2prompt, v::icon2), 6);
  EXPECT_EQ(w.Get(p2prompt, v::controlText1).text(), "");
  EXPECT_EQ(w.Get(p2prompt, v::destinationY), guiHeight - 32);
  EXPECT_EQ(w.Get(p2prompt, v::originY), guiHeight - (720 - 500));

  // Ten arguments ending in 0: player 1's own prompt, no forced position.
  prompt({Id(p1), 3, 4, "W", "", "Jump", "Again", 40, 50, 0});
  CInstance* third = slot(v::player1controlIcon);
  EXPECT_FALSE(w.IsSet(third, v::forcedX));
  // Ten arguments ending in 1: a detached prompt at the forced position.
  prompt({Id(p1), 3, 4, "W", "", "Jump", "Forced", 40, 50, 1});
  CInstance* detached = Of(w.Get(controller_, v::detachedControlIcon));
  ASSERT_NE(detached, nullptr);
  EXPECT_TRUE(w.Alive(Id(third))) << "the player's own prompt stays";
  EXPECT_EQ(w.Get(detached, v::forcedX), 40);
  EXPECT_EQ(w.Get(detached, v::forcedY), 50);
  EXPECT_EQ(w.Get(detached, v::forcedPosition), 1);
  EXPECT_EQ(w.Get(detached, v::parent), Id(p1));
  // Seven arguments without a parent: detached, nothing forced, at the view's bottom.
  prompt({k::noone, 3, 4, "W", "", "Jump", "Nobody's"});
  CInstance* loose = Of(w.Get(controller_, v::detachedControlIcon));
  ASSERT_NE(loose, nullptr);
  EXPECT_FALSE(w.Alive(Id(detached)));
  EXPECT_EQ(w.Get(loose, v::forcedX), 0);
  EXPECT_EQ(w.Get(loose, v::forcedY), 0);
  EXPECT_EQ(w.Get(loose, v::forcedPosition), 0);
  EXPECT_EQ(w.Get(loose, v::parent), k::noone);
  EXPECT_EQ(w.Get(loose, v::originY), guiHeight - 720);
  EXPECT_EQ(w.Get(loose, v::controlText1).text(), "W") << "no parent: the key names";

  // A parent that is neither player shares player 1's slot.
  CInstance* ally = w.Create("obj_test_anchor", 0, 200);
  prompt({Id(ally), 3, 4, "W", "", "Follow", "Ally"});
  EXPECT_FALSE(w.Alive(Id(third)));
  EXPECT_EQ(w.Get(slot(v::player1controlIcon), v::parent), Id(ally));

  // Without a global controller a detached request changes nothing.
  Close(controller_);
  prompt({k::noone, 3, 4, "W", "", "Jump", "Gone"});
  EXPECT_TRUE(w.Alive(Id(loose)));
}

// In the grass village the prompts rest higher: 132 pixels for player 1's,
// 110 for player 2's.
TEST_F(Popups, InTheGrassVillageThePromptsRestHigher) {
  w.GoToRoom("room_village_grass");
  controller_ = Controller();
  caller_ = w.Create("obj_test_anchor", 50, 70);
  CInstance* p1 = Player(100, 600, 1);
  CInstance* p2 = Player(300, 600, 2);
  w.Set(controller_, v::player2, Id(p2));
  const double guiHeight = w.Call("display_get_gui_height").num();
  Run("scr_tutorial_control_icon", {Id(p1), 3, 4, "W", "", "Jump", "Jump"});
  Run("scr_tutorial_control_icon", {Id(p2), 3, 4, "W", "", "Jump", "Jump"});
  EXPECT_EQ(w.Get(Of(w.Global(v::player1controlIcon)), v::destinationY), 0 - 32 + guiHeight - 96 - 132);
  EXPECT_EQ(w.Get(Of(w.Global(v::player2controlIcon)), v::destinationY), guiHeight - 32 - 110);
}

// A transplant growth keeps its own prompt, chosen by its player.
TEST_F(Popups, ATransplantGrowthKeepsItsPlayersPromptItself) {
  CInstance* p1 = Player(100, 600, 1);
  w.Set(p1, v::gamepad, 0);
  w.Set(p1, v::transplantControlIcon, k::noone);
  const double guiHeight = w.Call("display_get_gui_height").num();
  CInstance* growth = w.Create("obj_transplant", 400, 300);
  w.Set(growth, v::playerParent, Id(p1));
  EXPECT_EQ(Run("scr_tutorial_control_icon", {Id(growth), 3, 4, "W", "", "Grow", "Hold"}), 0);
  CInstance* prompt = Of(w.Get(p1, v::transplantControlIcon));
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(w.Get(growth, v::playerParentControlIcon), Id(prompt));
  EXPECT_EQ(w.Get(prompt, v::parent), Id(growth));
  EXPECT_EQ(w.Get(prompt, v::lockDestinationY), 0);
  EXPECT_EQ(w.Get(prompt, v::icon1), 3) << "the player's gamepad";
  EXPECT_EQ(w.Get(prompt, v::originY), guiHeight - (720 - 600)) << "the player's height";
  EXPECT_FALSE(Of(w.Global(v::player1controlIcon)) != nullptr) << "player 1's own slot is untouched";
  // The next prompt of the growth replaces the first.
  Run("scr_tutorial_control_icon", {Id(growth), 3, 4, "W", "", "Grow", "Again"});
  EXPECT_FALSE(w.Alive(Id(prompt)));
  EXPECT_EQ(w.InstancesOf("obj_tutorial_control_icon").size(), 1u);
}

// Tutorial popups pile up; only the newest shakes, and none times out.
TEST_F(Popups, TutorialPopupsPileUpAndOnlyTheNewestShakes) {
  EXPECT_EQ(Run("scr_tutorial_text_popup", {200, 300, "First"}), 0);
  CInstance* first = Of(w.Get(caller_, v::tutorialText));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Run("scr_tutorial_text_popup", {210, 310, "Second"}), 0);
  CInstance* second = Of(w.Get(caller_, v::tutorialText));
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(PopupsOpen().size(), 2u);
  EXPECT_EQ(w.Get(first, v::vibrate), 0);
  EXPECT_EQ(w.Get(second, v::vibrate), 1);
  EXPECT_EQ(w.Get(second, v::displayTimer), -1);
  EXPECT_EQ(w.Get(second, v::text).text(), "Second");
  EXPECT_EQ(w.Get(second, bv::x), 210);
  EXPECT_EQ(w.Get(second, bv::y), 310);
  EXPECT_EQ(w.Get(caller_, v::thisX), 210);
  EXPECT_EQ(w.Get(caller_, v::thisY), 310);
  EXPECT_EQ(w.Get(caller_, v::thisText).text(), "Second");
}

// The gamepad or keyboard wording over each player, one box per player at a time.
TEST_F(Popups, TutorialWordingsFollowEachPlayersDevice) {
  CInstance* p1 = Player(100, 600, 1);
  CInstance* p2 = Player(700, 600, 2);
  w.SetGlobal(v::player2, Id(p2));
  w.Set(controller_, v::player2, Id(p2));
  w.Set(controller_, v::player1, Id(p1));
  const std::vector<BuiltinCall>& sounds = w.SpyBuiltin("audio_play_sound");
  auto boxOf = [&](VarSlot slot) { return Of(w.Global(slot)); };
  auto coop = [&](bool on) {
    w.SetGlobal(v::coop, on ? 1 : 0);
    w.Set(controller_, v::coop, on ? 1 : 0);
  };

  // Single-player: player 2 is not considered.
  coop(false);
  w.SetGlobal(v::player1gamepad, 1);
  w.SetGlobal(v::player2gamepad, 0);
  EXPECT_EQ(Run("scr_tutorial_text_coop", {"Stick - Move", "WASD - Move"}), 0);
  ASSERT_NE(boxOf(v::player1txt), nullptr);
  EXPECT_EQ(w.Get(boxOf(v::player1txt), v::text).text(), "Stick - Move ");
  EXPECT_EQ(w.InstancesOf("obj_text").size(), 1u);
  // Called again while the box lives: no further box, no further sound.
  const size_t played = sounds.size();
  Run("scr_tutorial_text_coop", {"Stick - Move", "WASD - Move"});
  EXPECT_EQ(w.InstancesOf("obj_text").size(), 1u);
  EXPECT_EQ(sounds.size(), played);

  // Co-op, player 1 on the keyboard, player 2 on a gamepad.
  CloseAll("obj_text");
  coop(true);
  w.SetGlobal(v::player1gamepad, 0);
  w.SetGlobal(v::player2gamepad, 1);
  Run("scr_tutorial_text_coop", {"Stick - Move", "WASD - Move"});
  ASSERT_NE(boxOf(v::player1txt), nullptr);
  ASSERT_NE(boxOf(v::player2txt), nullptr);
  EXPECT_EQ(w.Get(boxOf(v::player1txt), v::text).text(), "WASD - Move ");
  EXPECT_EQ(w.Get(boxOf(v::player2txt), v::text).text(), "Stick - Move ");
  EXPECT_EQ(w.Get(boxOf(v::player2txt), bv::x), 50) << "player 2's box is made at the caller";
  EXPECT_EQ(w.Get(boxOf(v::player2txt), bv::y), 70);
  EXPECT_EQ(w.Get(boxOf(v::player1txt), bv::y), w.Get(p1, bv::bbox_bottom)) << "player 1's at its feet";

  // A player whose control prompt is shown gets no box; the other still does.
  CloseAll("obj_text");
  CInstance* promptOfP1 = w.Create("obj_test_anchor", 0, 0);
  w.SetGlobal(v::player1controlIcon, Id(promptOfP1));
  Run("scr_tutorial_text_coop", {"Stick - Move", "WASD - Move"});
  EXPECT_EQ(w.InstancesOf("obj_text").size(), 1u);
  EXPECT_TRUE(w.Alive(w.Global(v::player2txt).num()));
  EXPECT_FALSE(w.Alive(w.Global(v::player1txt).num()));
}

TEST_F(Popups, TheDirectTutorialTextDrawsPlayerOnesWordingInSinglePlayer) {
  auto drawn = [&]() {
    std::vector<DrawCall> texts;
    for (const DrawCall& call : w.DrawLog()) {
      if (call.name == "draw_text") texts.push_back(call);
    }
    return texts;
  };
  const std::vector<Val> args = {10, 20, "Stick", 30, 40, "Keys"};
  w.SetGlobal(v::coop, 0);
  w.ClearDrawLog();
  EXPECT_EQ(Run("scr_tutorial_text", args), 0);
  EXPECT_TRUE(drawn().empty()) << "no player 1";

  CInstance* p1 = Player(100, 600, 1);
  (void)p1;
  struct Case {
    double coop, gamepad;
    std::vector<Val> call;  // the draw_text arguments; none when nothing is drawn
  };
  for (const Case& k : {Case{0, 1, {10, 20, "Stick"}}, Case{0, 0, {30, 40, "Keys"}}, Case{1, 1, {}}}) {
    w.SetGlobal(v::coop, k.coop);
    w.SetGlobal(v::player1gamepad, k.gamepad);
    w.ClearDrawLog();
    Run("scr_tutorial_text", args);
    const std::vector<DrawCall> texts = drawn();
    if (k.call.empty()) {
      EXPECT_TRUE(texts.empty());
    } else {
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_EQ(texts[0].args, k.call);
    }
  }
}

}  // namespace
}  // namespace kv::game::test
