// The HUD's marks over the NPCs (the controller's Draw GUI event, its
// per-enemy pass): when the pass runs, which NPCs it visits and where it
// places them, the body meters, the state symbol of each awareness state
// over the head or at the screen edge, the sleep Zs and the dying icon, the
// alert and search target markers and the detection build meters.
//
// The view shows room (100, 50) to (580, 320) on a 960 x 540 GUI at zoom 2
// (controller_hud_world.h); the guard of most cases stands at (340, 170),
// GUI (480, 240), its head symbol 48 GUI pixels higher.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/core/api/api.h"
#include "tests/game/core/controller_hud_world.h"

namespace kv::game::test {
namespace {

constexpr double kOnX = 340, kOnY = 170;   // GUI (480, 240)
constexpr double kOffX = 700, kOffY = 170;  // right of the view

// The symbols of the state rows and the dying icon.
const std::set<std::string> kSymbols = {"spr_symbol_alert",  "spr_symbol_lost_detection", "spr_symbol_search",
                                        "spr_symbol_spooked", "spr_symbol_panic",         "spr_symbol_follow",
                                        "spr_symbol_death"};

// A sprite drawn with draw_sprite_ext: its name, frame, place and x scale.
struct Mark {
  std::string sprite;
  double frame, x, y, xscale;
  bool operator==(const Mark&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Mark& m) {
  return out << m.sprite << " " << m.frame << " at (" << m.x << ", " << m.y << ") x" << m.xscale;
}

class HudEnemies : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(hud.Start());
    edges_ = &hud.w.SpyScript("scr_draw_ai_symbol");
    gauges_ = &hud.w.SpyScript("scr_draw_temp_thermometer");
    oxygen_ = &hud.w.SpyScript("scr_draw_oxygen_meter");
  }

  std::string SpriteName(const Val& index) const {
    for (const char* name :
         {"spr_symbol_alert", "spr_symbol_lost_detection", "spr_symbol_search", "spr_symbol_spooked",
          "spr_symbol_panic", "spr_symbol_follow", "spr_symbol_death", "spr_arrow_detection_red",
          "spr_arrow_detection_yellow", "spr_zzz_1", "spr_zzz_2", "spr_zzz_3", "spr_icon_sword"}) {
      if (index == hud.Sprite(name)) return name;
    }
    return "?" + index.text();
  }

  // The marks of one run drawn with the sprites given (draw_sprite_ext and draw_sprite).
  std::vector<Mark> Marks(const std::set<std::string>& sprites) {
    std::vector<Mark> marks;
    for (const DrawCall& d : hud.w.DrawLog()) {
      if (d.name != "draw_sprite_ext" && d.name != "draw_sprite") continue;
      const std::string name = SpriteName(d.args[0]);
      if (sprites.count(name) == 0) continue;
      const double xscale = d.name == "draw_sprite_ext" ? d.args[4].num() : 1;
      marks.push_back({name, d.args[1].num(), d.args[2].num(), d.args[3].num(), xscale});
    }
    return marks;
  }
  std::vector<Mark> Symbols() { return Marks(kSymbols); }

  // The sprites of the edge symbols since the last clear.
  std::vector<std::string> Edges() {
    std::vector<std::string> names;
    for (const ScriptCall& call : *edges_) names.push_back(SpriteName(call.args[0]));
    return names;
  }
  void ClearSpies() {
    const_cast<std::vector<ScriptCall>*>(edges_)->clear();
    const_cast<std::vector<ScriptCall>*>(gauges_)->clear();
    const_cast<std::vector<ScriptCall>*>(oxygen_)->clear();
  }
  void Gone(CInstance* npc) { hud.w.Call("instance_destroy", {}, npc); }

  HudWorld hud;
  GameWorld& w = hud.w;
  const std::vector<ScriptCall>* edges_ = nullptr;
  const std::vector<ScriptCall>* gauges_ = nullptr;
  const std::vector<ScriptCall>* oxygen_ = nullptr;
};

// ---------------------------------------------------------------------------
// The pass's gate

TEST_F(HudEnemies, ThePassWaitsForTheRoomToSettleAndForNothingInFrontOfTheGame) {
  struct Case {
    const char* name;
    std::function<void(HudWorld&)> arrange;
    bool runs;
  };
  const std::vector<Case> cases = {
      {"settled, options on", [](HudWorld&) {}, true},
      {"room entry (counter 9 of 10)", [](HudWorld& h) { h.w.Set(h.controller, v::viewStartTimer, 9); }, false},
      {"awareness symbols off", [](HudWorld& h) { h.w.SetGlobal(v::awarenessSymbols, 0); }, false},
      {"HUD off", [](HudWorld& h) { h.w.SetGlobal(v::drawGUI, 0); }, false},
      {"paused", [](HudWorld& h) { h.w.Set(h.controller, v::paused, 1); }, false},
      {"a menu open", [](HudWorld& h) { h.w.Set(h.controller, v::menu, 1); }, false},
      {"a readable's popup", [](HudWorld& h) { h.w.Set(h.controller, v::readablePopupExists, 1); }, false},
      // Only the controller's copies count: the globals may differ within a frame.
      {"the global paused only", [](HudWorld& h) { h.w.SetGlobal(v::paused, 1); }, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ASSERT_TRUE(hud.Enter("room_hud_test"));
    hud.w.SetGlobal(v::awarenessSymbols, 1);
    hud.w.SetGlobal(v::drawGUI, 1);
    hud.w.SetGlobal(v::paused, 0);
    CInstance* npc = hud.Npc(kOnX, kOnY, enums::awareness::kAlert);
    k.arrange(hud);
    ClearSpies();
    hud.DrawGui();
    EXPECT_EQ(!gauges_->empty(), k.runs);
    EXPECT_EQ(!Symbols().empty(), k.runs);
    Gone(npc);
  }
}

TEST_F(HudEnemies, ThePassNeverRunsInTheForestsEndingOrWithoutNpcs) {
  ClearSpies();
  hud.DrawGui();
  EXPECT_TRUE(gauges_->empty()) << "no NPC: nothing visited";

  ASSERT_TRUE(hud.Enter("room_cutscene_forest_end"));
  hud.Npc(kOnX, kOnY, enums::awareness::kAlert);
  ClearSpies();
  hud.DrawGui();
  EXPECT_TRUE(gauges_->empty());
  EXPECT_TRUE(Symbols().empty());
}

// ---------------------------------------------------------------------------
// Visiting and placing the NPCs

TEST_F(HudEnemies, NpcsOutOfPlayAreSkippedWhole) {
  struct Case {
    const char* name;
    double x;
    double removed;
    bool visited;
  };
  for (const Case& k : {Case{"parked by the removal", -512, 0, false}, Case{"at x -1", -1, 0, false},
                        Case{"at x -0.5", -0.5, 0, true}, Case{"removed in place", kOnX, 1, false},
                        Case{"in play", kOnX, 0, true}}) {
    SCOPED_TRACE(k.name);
    CInstance* npc = hud.Npc(k.x, kOnY, enums::awareness::kPatrol);
    w.Set(npc, v::removed, k.removed);
    w.Set(npc, v::searchBuildTimer, 10);  // a meter too, where the NPC is seen
    ClearSpies();
    hud.DrawGui();
    EXPECT_EQ(gauges_->size(), k.visited ? 1u : 0u);
    EXPECT_EQ(oxygen_->size(), k.visited ? 1u : 0u);
    if (!k.visited) {
      EXPECT_TRUE(hud.Calls("draw_sprite_part").empty()) << "not even the meter";
    }
    Gone(npc);
  }
}

TEST_F(HudEnemies, AnNpcIsPlacedFromTheViewsRightAndBottomEdges) {
  CInstance* npc = hud.Npc(kOnX, kOnY, enums::awareness::kAlert);
  w.Set(npc, v::sight, 0);
  hud.DrawGui();
  EXPECT_EQ(Symbols(), (std::vector<Mark>{{"spr_symbol_alert", 0, 480, 192, 1.5}}));
  // The oxygen bar gets the NPC's GUI point and the zoom.
  ASSERT_EQ(oxygen_->size(), 1u);
  EXPECT_EQ(oxygen_->back().args, (std::vector<Val>{480, 240, 2}));

  // A heavy guard's symbol stands higher; a fractional point is floored.
  w.Set(npc, v::symbolOffsetY, -32);
  w.Set(npc, bv::x, 340.7);
  w.Set(npc, bv::y, 170.3);
  hud.DrawGui();
  EXPECT_EQ(Symbols(), (std::vector<Mark>{{"spr_symbol_alert", 0, 481, 240 - 64, 1.5}}));
}

TEST_F(HudEnemies, AHeldNpcsMarksFollowItsCarrierWhileItsOwnPlaceDecidesTheEdge) {
  CInstance* carrier = w.Create("obj_test_player", 200, 100);
  CInstance* npc = hud.Npc(kOnX, kOnY, enums::awareness::kAlert);
  w.Set(npc, v::sight, 0);
  w.Set(npc, v::bodyState, enums::body_state::kHeld);
  w.Set(npc, v::parent, hud.Id(carrier));
  hud.DrawGui();
  EXPECT_EQ(Symbols(), (std::vector<Mark>{{"spr_symbol_alert", 0, GuiX(200), GuiY(100) - 48, 1.5}}));
  ASSERT_EQ(oxygen_->size(), 1u);
  EXPECT_EQ(oxygen_->back().args[0], GuiX(200));

  // Its own place off screen: the edge symbol, though the carrier is in view.
  w.Set(npc, bv::x, kOffX);
  ClearSpies();
  hud.DrawGui();
  EXPECT_TRUE(Symbols().empty());
  EXPECT_EQ(Edges(), (std::vector<std::string>{"spr_symbol_alert"}));

  // A carrier that is gone: the NPC's own place.
  w.Set(npc, bv::x, kOnX);
  Gone(carrier);
  hud.DrawGui();
  EXPECT_EQ(Symbols(), (std::vector<Mark>{{"spr_symbol_alert", 0, 480, 192, 1.5}}));
}

TEST_F(HudEnemies, TheGaugeOrTheOxygenBarNeverBoth) {
  struct Case {
    const char* name;
    double temperature;
    double hide;
    size_t gauges, oxygen;
  };
  for (const Case& k : {Case{"at rest", 0, 0, 1, 1}, Case{"heated", 40, 0, 1, 0}, Case{"cooled", -30, 0, 1, 0},
                        Case{"at rest, symbols hidden", 0, 1, 0, 1}, Case{"heated, symbols hidden", 40, 1, 0, 0}}) {
    SCOPED_TRACE(k.name);
    CInstance* npc = hud.Npc(kOnX, kOnY);
    w.Set(npc, v::temperature, k.temperature);
    w.Set(npc, v::hideMyAwarenessSymbol, k.hide);
    ClearSpies();
    hud.DrawGui();
    // The gauge's script itself draws only for a heated or cooled body; the
    // pass calls it for every NPC whose symbols are not hidden.
    EXPECT_EQ(gauges_->size(), k.gauges);
    EXPECT_EQ(oxygen_->size(), k.oxygen);
    Gone(npc);
  }
}

TEST_F(HudEnemies, EveryNpcOfTheFamilyTakesItsTurnEachOverThoseBefore) {
  hud.Npc(kOnX, kOnY, enums::awareness::kPanic);
  hud.Npc(200, 100, enums::awareness::kFollow, "obj_test_villager");
  hud.DrawGui();
  std::vector<Mark> marks = Symbols();
  ASSERT_EQ(marks.size(), 2u);
  std::multiset<std::string> sprites = {marks[0].sprite, marks[1].sprite};
  EXPECT_EQ(sprites, (std::multiset<std::string>{"spr_symbol_panic", "spr_symbol_follow"}));
}

// ---------------------------------------------------------------------------
// The state symbols

TEST_F(HudEnemies, EachAwarenessStateShowsItsSymbolOverTheHeadOrAtTheEdge) {
  namespace aw = enums::awareness;
  using Set = std::function<void(GameWorld&, CInstance*)>;
  struct Case {
    const char* name;
    double state;
    Set arrange;
    Mark head;              // on screen
    std::string edge;       // off screen ("" none)
    bool faceOffScreen;     // off screen the head symbol is drawn where the NPC is
  };
  const Set none = [](GameWorld&, CInstance*) {};
  const std::vector<Case> cases = {
      {"waking", aw::kSleep, [](GameWorld& g, CInstance* n) { g.Set(n, v::wakeUp, 1); },
       {"spr_symbol_panic", 0, 480, 192, 1.5}, "spr_symbol_panic", false},
      {"being woken", aw::kSleep, [](GameWorld& g, CInstance* n) { g.Set(n, v::tryToWakeUp, 1); },
       {"spr_symbol_panic", 0, 480, 192, 1.5}, "spr_symbol_panic", false},
      {"following, facing left", aw::kFollow, [](GameWorld& g, CInstance* n) { g.Set(n, v::dir, -1); },
       {"spr_symbol_follow", 0, 480, 192, -1.5}, "spr_symbol_follow", false},
      {"surprised", aw::kSurprise, none, {"spr_symbol_search", 0, 480, 192, 1.5}, "spr_symbol_search", false},
      {"surprised, spooked, turning to alert", aw::kSurprise,
       [](GameWorld& g, CInstance* n) {
         g.Set(n, v::spooked, 1);
         g.Set(n, v::surpriseToAlert, 1);
       },
       {"spr_symbol_spooked", 1, 480, 192, 1.5}, "spr_symbol_spooked", false},
      {"surprised, turning to alert and panic", aw::kSurprise,
       [](GameWorld& g, CInstance* n) {
         g.Set(n, v::surpriseToAlert, 1);
         g.Set(n, v::surpriseToPanic, 1);
       },
       {"spr_symbol_alert", 0, 480, 192, 1.5}, "spr_symbol_alert", false},
      {"surprised, turning to panic", aw::kSurprise, [](GameWorld& g, CInstance* n) { g.Set(n, v::surpriseToPanic, 1); },
       {"spr_symbol_panic", 0, 480, 192, 1.5}, "spr_symbol_panic", false},
      {"alert", aw::kAlert, none, {"spr_symbol_alert", 0, 480, 192, 1.5}, "spr_symbol_alert", false},
      {"alert, target lost", aw::kAlert, [](GameWorld& g, CInstance* n) { g.Set(n, v::detectionLost, 1); },
       {"spr_symbol_lost_detection", 0, 480, 192, 1.5}, "spr_symbol_lost_detection", false},
      {"alert, target lost in grass", aw::kAlert,
       [](GameWorld& g, CInstance* n) {
         g.Set(n, v::detectionLost, 1);
         g.Set(n, v::hasSeenAlertTargetEnterGrass, 1);
       },
       {"spr_symbol_alert", 0, 480, 192, 1.5}, "spr_symbol_alert", false},
      {"panicking", aw::kPanic, none, {"spr_symbol_panic", 0, 480, 192, 1.5}, "spr_symbol_panic", false},
      {"patrolling, spooked, calming down", aw::kPatrol,
       [](GameWorld& g, CInstance* n) {
         g.Set(n, v::spooked, 1);
         g.Set(n, v::panicCooldown, 1);
       },
       {"spr_symbol_panic", 0, 480, 192, 1.5}, "spr_symbol_panic", false},
      {"searching", aw::kSearch, none, {"spr_symbol_search", 0, 480, 192, 1.5}, "spr_symbol_search", false},
      {"suspicious", aw::kSuspicious, none, {"spr_symbol_search", 0, 480, 192, 1.5}, "spr_symbol_search", false},
      {"searching, spooked", aw::kSearch, [](GameWorld& g, CInstance* n) { g.Set(n, v::spooked, 1); },
       {"spr_symbol_spooked", 2, 480, 192, 1.5}, "spr_symbol_search", false},
      {"idle, spooked", aw::kIdle, [](GameWorld& g, CInstance* n) { g.Set(n, v::spooked, 1); },
       {"spr_symbol_spooked", 0, 480, 192, 1.5}, "", true},
  };
  for (const Case& k : cases) {
    for (const bool onScreen : {true, false}) {
      SCOPED_TRACE(std::string(k.name) + (onScreen ? ", on screen" : ", off screen"));
      CInstance* npc = hud.Npc(onScreen ? kOnX : kOffX, kOnY, k.state);
      w.Set(npc, v::sight, 0);  // no target marker here
      k.arrange(w, npc);
      ClearSpies();
      hud.DrawGui();
      if (onScreen) {
        EXPECT_EQ(Symbols(), std::vector<Mark>{k.head});
        EXPECT_TRUE(Edges().empty());
      } else if (k.faceOffScreen) {
        Mark far = k.head;
        far.x = GuiX(kOffX);
        EXPECT_EQ(Symbols(), std::vector<Mark>{far});
        EXPECT_TRUE(Edges().empty());
      } else {
        EXPECT_TRUE(Symbols().empty());
        EXPECT_EQ(Edges(), std::vector<std::string>{k.edge});
      }
      Gone(npc);
    }
  }
}

TEST_F(HudEnemies, QuietNpcsShowNoSymbol) {
  namespace aw = enums::awareness;
  using Set = std::function<void(GameWorld&, CInstance*)>;
  const std::vector<std::pair<const char*, Set>> cases = {
      {"patrolling", [](GameWorld&, CInstance*) {}},
      {"idle", [](GameWorld& g, CInstance* n) { g.Set(n, v::state, aw::kIdle); }},
      {"asleep", [](GameWorld& g, CInstance* n) { g.Set(n, v::state, aw::kSleep); }},
      {"a crippled sleeper being woken",
       [](GameWorld& g, CInstance* n) {
         g.Set(n, v::state, aw::kSleep);
         g.Set(n, v::crippled, 1);
         g.Set(n, v::tryToWakeUp, 1);
       }},
      {"a state of no number", [](GameWorld& g, CInstance* n) { g.Set(n, v::state, "alert"); }},
      {"frozen at -100",
       [](GameWorld& g, CInstance* n) {
         g.Set(n, v::state, aw::kAlert);
         g.Set(n, v::temperature, -100);
       }},
  };
  for (const auto& [name, arrange] : cases) {
    SCOPED_TRACE(name);
    CInstance* npc = hud.Npc(kOnX, kOnY, aw::kPatrol);
    arrange(w, npc);
    ClearSpies();
    hud.DrawGui();
    EXPECT_TRUE(Symbols().empty());
    EXPECT_TRUE(Edges().empty());
    Gone(npc);
  }

  // A spooked patroller with a search build shows its meter (the face's fill), not its face.
  CInstance* npc = hud.Npc(kOnX, kOnY, aw::kPatrol);
  w.Set(npc, v::spooked, 1);
  w.Set(npc, v::searchBuildTimer, 5);
  hud.DrawGui();
  EXPECT_EQ(Symbols(), (std::vector<Mark>{{"spr_symbol_spooked", 2, 480, 192, 1.5}}));
  EXPECT_EQ(hud.Calls("draw_sprite_part").size(), 1u);
}

TEST_F(HudEnemies, HiddenSymbolsLeaveTheEdgeSymbolsAndTheZs) {
  namespace aw = enums::awareness;
  CInstance* npc = hud.Npc(kOnX, kOnY, aw::kSleep);
  w.Set(npc, v::hideMyAwarenessSymbol, 1);
  w.Set(npc, v::tryToWakeUp, 1);
  hud.DrawGui();
  EXPECT_TRUE(Symbols().empty());
  EXPECT_EQ(Marks({"spr_zzz_1", "spr_zzz_2", "spr_zzz_3"}).size(), 3u);

  for (double state : {aw::kAlert, aw::kSearch, aw::kPanic}) {
    SCOPED_TRACE(state);
    w.Set(npc, v::state, state);
    w.Set(npc, bv::x, kOffX);
    ClearSpies();
    hud.DrawGui();
    EXPECT_EQ(Edges().size(), 1u);
    w.Set(npc, bv::x, kOnX);
    ClearSpies();
    hud.DrawGui();
    EXPECT_TRUE(Symbols().empty());
    EXPECT_TRUE(Edges().empty());
  }
}

TEST_F(HudEnemies, ThePanicAndDyingMarksNeedTheNpcAboveTheViewsBottom) {
  namespace aw = enums::awareness;
  const double y = kViewY + kViewHeight + 4;  // below the view, within its 8-pixel margin
  struct Case {
    const char* name;
    double state;
    std::function<void(GameWorld&, CInstance*)> arrange;
    std::string edge;
  };
  const std::vector<Case> cases = {
      {"panicking", aw::kPanic, [](GameWorld&, CInstance*) {}, "spr_symbol_panic"},
      {"dying", aw::kPatrol,
       [](GameWorld& g, CInstance* n) {
         g.Set(n, v::hp, 0);
         g.Set(n, v::dyingIconTimer, 4);
       },
       "spr_symbol_death"},
      {"surprised", aw::kSurprise, [](GameWorld&, CInstance*) {}, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* npc = hud.Npc(kOnX, y, k.state);
    k.arrange(w, npc);
    ClearSpies();
    hud.DrawGui();
    if (k.edge.empty()) {
      EXPECT_EQ(Symbols(), (std::vector<Mark>{{"spr_symbol_search", 0, 480, GuiY(y) - 48, 1.5}}));
    } else {
      EXPECT_TRUE(Symbols().empty());
      EXPECT_EQ(Edges(), std::vector<std::string>{k.edge});
    }
    Gone(npc);
  }
  // Just outside the margin on the left: the edge for everyone.
  CInstance* npc = hud.Npc(kViewX - 8, kOnY, aw::kSurprise);
  ClearSpies();
  hud.DrawGui();
  EXPECT_EQ(Edges(), std::vector<std::string>{"spr_symbol_search"});
  Gone(npc);
  npc = hud.Npc(kViewX - 7, kOnY, aw::kSurprise);
  ClearSpies();
  hud.DrawGui();
  EXPECT_EQ(Symbols(), (std::vector<Mark>{{"spr_symbol_search", 0, GuiX(kViewX - 7), 192, 1.5}}))
      << "drawn beyond the GUI's left edge";
}

// ---------------------------------------------------------------------------
// Sleep Zs and the dying icon

TEST_F(HudEnemies, ASleepersZsStandAtOneGuiPointWhateverTheZoom) {
  namespace aw = enums::awareness;
  const std::set<std::string> zs = {"spr_zzz_1", "spr_zzz_2", "spr_zzz_3"};
  struct Case {
    const char* name;
    std::function<void(GameWorld&, CInstance*)> arrange;
    std::vector<std::string> sprites;
    double dx, dy;
  };
  const std::vector<Case> cases = {
      {"facing left", [](GameWorld& g, CInstance* n) { g.Set(n, v::dir, -1); },
       {"spr_zzz_1", "spr_zzz_2", "spr_zzz_3"}, -24, -4},
      {"facing right", [](GameWorld&, CInstance*) {}, {"spr_zzz_1", "spr_zzz_2", "spr_zzz_3"}, 0, -4},
      {"a captured villager facing right",
       [](GameWorld& g, CInstance* n) {
         g.Set(n, v::class_, enums::npc_class::kAllyVillager);
         g.Set(n, v::bodyState, enums::body_state::kCaptured);
       },
       {"spr_zzz_1", "spr_zzz_2", "spr_zzz_3"}, -8, -14},
      {"a captured villager facing left",
       [](GameWorld& g, CInstance* n) {
         g.Set(n, v::class_, enums::npc_class::kAllyVillager);
         g.Set(n, v::bodyState, enums::body_state::kCaptured);
         g.Set(n, v::dir, -1);
       },
       {"spr_zzz_1", "spr_zzz_2", "spr_zzz_3"}, 8, -14},
      {"one pip", [](GameWorld& g, CInstance* n) { g.Set(n, v::sleepingPips, 1); }, {"spr_zzz_1"}, 0, -4},
      {"no pips", [](GameWorld& g, CInstance* n) { g.Set(n, v::sleepingPips, 0); }, {}, 0, 0},
      {"held by a vine",
       [](GameWorld& g, CInstance* n) { g.Set(n, v::myEntanglingVine, g.Create("obj_test_door", 0, 0)->id); }, {},
       0, 0},
      {"a vine that is gone", [](GameWorld& g, CInstance* n) { g.Set(n, v::myEntanglingVine, 999999); },
       {"spr_zzz_1", "spr_zzz_2", "spr_zzz_3"}, 0, -4},
      {"waking", [](GameWorld& g, CInstance* n) { g.Set(n, v::wakeUp, 1); }, {}, 0, 0},
  };
  for (const double zoom : {2.0, 3.0}) {
    w.Set(hud.display, v::viewZoom, zoom);
    const double gx = std::floor(kGuiWidth - ((kViewX + kViewWidth) * zoom - kOnX * zoom));
    const double gy = std::floor(kGuiHeight - ((kViewY + kViewHeight) * zoom - kOnY * zoom));
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(k.name) + " at zoom " + std::to_string(zoom));
      CInstance* npc = hud.Npc(kOnX, kOnY, aw::kSleep);
      w.Set(npc, v::zFrame1, 3.6);
      w.Set(npc, v::zFrame2, 7);
      w.Set(npc, v::zFrame3, 11);
      k.arrange(w, npc);
      hud.DrawGui();
      std::vector<Mark> expected;
      const double frames[] = {3.6, 7, 11};
      for (size_t i = 0; i < k.sprites.size(); ++i) expected.push_back({k.sprites[i], frames[i], gx + k.dx, gy + k.dy, 1});
      EXPECT_EQ(Marks(zs), expected);
      Gone(npc);
    }
  }
}

TEST_F(HudEnemies, TheDyingIconShowsWhileTheNpcsTimerRuns) {
  namespace bs = enums::body_state;
  struct Case {
    const char* name;
    std::function<void(GameWorld&, CInstance*)> arrange;
    bool icon;
  };
  const std::vector<Case> cases = {
      {"dead body state", [](GameWorld& g, CInstance* n) { g.Set(n, v::bodyState, bs::kDead); }, true},
      {"no health", [](GameWorld& g, CInstance* n) { g.Set(n, v::hp, 0); }, true},
      {"the boss at its death end, with health",
       [](GameWorld& g, CInstance* n) {
         g.Set(n, v::class_, enums::npc_class::kBoss);
         g.Set(n, v::bodyState, bs::kBossDeathEnd);
       },
       true},
      {"a guard in the boss's death-end state",
       [](GameWorld& g, CInstance* n) { g.Set(n, v::bodyState, bs::kBossDeathEnd); }, false},
      {"dead and carried",
       [](GameWorld& g, CInstance* n) {
         g.Set(n, v::bodyState, bs::kHeld);
         g.Set(n, v::hp, 0);
       },
       false},
      {"a scripted death",
       [](GameWorld& g, CInstance* n) {
         g.Set(n, v::hp, 0);
         g.Set(n, v::scriptedDeath, 1);
       },
       false},
      {"its icon run out",
       [](GameWorld& g, CInstance* n) {
         g.Set(n, v::hp, 0);
         g.Set(n, v::showDyingIcon, 0);
       },
       false},
      {"its timer not started",
       [](GameWorld& g, CInstance* n) {
         g.Set(n, v::hp, 0);
         g.Set(n, v::dyingIconTimer, -1);
       },
       false},
      {"alive but frozen", [](GameWorld& g, CInstance* n) { g.Set(n, v::temperature, -100); }, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* npc = hud.Npc(kOnX, kOnY, enums::awareness::kPatrol);
    w.Set(npc, v::dyingIconTimer, 12);
    k.arrange(w, npc);
    hud.DrawGui();
    if (k.icon) {
      EXPECT_EQ(Symbols(), (std::vector<Mark>{{"spr_symbol_death", 0, 480, 192, 1.5}}));
    } else {
      EXPECT_TRUE(Symbols().empty());
    }
    Gone(npc);
  }
}

// ---------------------------------------------------------------------------
// Target markers

class HudMarkers : public HudEnemies {
 protected:
  // An alerted guard on screen whose target was last seen at (300, 160).
  CInstance* Alerted() {
    CInstance* npc = hud.Npc(kOnX, kOnY, enums::awareness::kAlert);
    w.Set(npc, v::myLastKnownPositionX, 300);
    w.Set(npc, v::myLastKnownPositionY, 160);
    return npc;
  }
  std::vector<Mark> Arrows() { return Marks({"spr_arrow_detection_red", "spr_arrow_detection_yellow"}); }
  std::vector<Mark> HideIcons() { return Marks({"spr_icon_sword"}); }
};

TEST_F(HudMarkers, AnAlertMarkerStandsOverTheLastKnownPlaceAndDropsIntoIt) {
  w.SetGlobal(v::symbolTargetImageIndex, 2);
  CInstance* npc = Alerted();
  w.Set(npc, v::lastKnownPositionOffset, 10);
  w.Set(npc, v::symbolTargetAppearanceOffset, 50);
  // From 50 the offset eases before each drawing: 45 first, at rest from the 22nd drawing.
  const std::vector<double> offsets = {45, 40, 36, 32, 28, 25, 22, 19, 17, 15, 13, 11,
                                       9,  8,  7,  6,  5,  4,  3,  2,  1,  0,  0};
  for (size_t frame = 0; frame < offsets.size(); ++frame) {
    SCOPED_TRACE(frame);
    hud.DrawGui();
    EXPECT_EQ(w.Get(npc, v::symbolTargetAppearanceOffset), offsets[frame]);
    EXPECT_EQ(Arrows(), (std::vector<Mark>{{"spr_arrow_detection_red", 2, GuiX(300 - 10),
                                             GuiY(160 - 24 - offsets[frame]), 1}}));
  }
  // An offset that is no whole number passes 0 and stays below it.
  w.Set(npc, v::symbolTargetAppearanceOffset, 0.5);
  hud.DrawGui();
  hud.DrawGui();
  EXPECT_EQ(w.Get(npc, v::symbolTargetAppearanceOffset), -0.5);
}

TEST_F(HudMarkers, NpcsHuntingOneTargetStackTheirMarkers) {
  std::vector<double> ys;
  for (double place : {0, 1, 2}) {
    CInstance* npc = Alerted();
    w.Set(npc, v::alertStackOffset, place);
  }
  hud.DrawGui();
  for (const Mark& m : Arrows()) ys.push_back(m.y);
  std::sort(ys.begin(), ys.end());
  // 8 room pixels apart: 16 GUI pixels at zoom 2.
  EXPECT_EQ(ys, (std::vector<double>{GuiY(160 - 24 - 16), GuiY(160 - 24 - 8), GuiY(160 - 24)}));
}

TEST_F(HudMarkers, TheMarkersColourAndHideIconFollowWhatTheNpcSaw) {
  namespace bs = enums::body_state;
  using Set = std::function<void(GameWorld&, CInstance*)>;
  struct Case {
    const char* name;
    Set arrange;
    std::string arrow;
    bool icon;
  };
  const std::vector<Case> cases = {
      {"target known", [](GameWorld&, CInstance*) {}, "spr_arrow_detection_red", false},
      {"lost", [](GameWorld& g, CInstance* n) { g.Set(n, v::detectionLost, 1); }, "spr_arrow_detection_yellow", false},
      {"lost in grass",
       [](GameWorld& g, CInstance* n) {
         g.Set(n, v::detectionLost, 1);
         g.Set(n, v::hasSeenAlertTargetEnterGrass, 1);
       },
       "spr_arrow_detection_red", true},
      {"lost in a coffin",
       [](GameWorld& g, CInstance* n) {
         g.Set(n, v::detectionLost, 1);
         g.Set(n, v::hasSeenAlertTargetEnterCoffin, 1);
       },
       "spr_arrow_detection_yellow", true},
      {"seen hiding, the target not at a door", [](GameWorld& g, CInstance* n) { g.Set(n, v::hasSeenAlertTargetHide, 1); },
       "spr_arrow_detection_red", false},
      {"in grass while attacking",
       [](GameWorld& g, CInstance* n) {
         g.Set(n, v::hasSeenAlertTargetEnterGrass, 1);
         g.Set(n, v::bodyState, bs::kAttacking);
       },
       "spr_arrow_detection_red", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* npc = Alerted();
    k.arrange(w, npc);
    hud.DrawGui();
    const Mark arrow{k.arrow, 0, GuiX(300), GuiY(136), 1};
    EXPECT_EQ(Arrows(), std::vector<Mark>{arrow});
    if (k.icon) {
      EXPECT_EQ(HideIcons(), (std::vector<Mark>{{"spr_icon_sword", 0, GuiX(300), GuiY(136) + 26, 1}}));
    } else {
      EXPECT_TRUE(HideIcons().empty());
    }
    Gone(npc);
  }
}

TEST_F(HudMarkers, AHiddenTargetWaitingAtADoorGetsTheIconUnderTheDoor) {
  w.SetGlobal(v::symbolTargetImageIndex, 3);
  CInstance* door = w.Create("obj_test_door", 400, 200);
  CInstance* target = w.Create("obj_test_player", 380, 200);
  w.Set(target, v::bodyState, enums::body_state::kDoorWaiting);
  w.Set(target, v::interactiveDoor, hud.Id(door));
  CInstance* npc = Alerted();
  w.Set(npc, v::hasSeenAlertTargetHide, 1);
  w.Set(npc, v::alertTarget, hud.Id(target));
  w.Set(npc, v::alertStackOffset, 1);
  hud.DrawGui();
  // The arrow shows frame 0 at marker frame 3 (three frames); the icon frame 3.
  EXPECT_EQ(Arrows(), (std::vector<Mark>{{"spr_arrow_detection_red", 3, GuiX(300), GuiY(160 - 24 - 8), 1}}));
  EXPECT_EQ(HideIcons(), (std::vector<Mark>{{"spr_icon_sword", 3, GuiX(400), GuiY(200 - 24 - 8) + 26, 1}}));

  // The door gone, or the target no longer waiting: no icon (no grass or coffin flag).
  w.Set(target, v::bodyState, 0);
  hud.DrawGui();
  EXPECT_TRUE(HideIcons().empty());
  w.Set(target, v::bodyState, enums::body_state::kDoorWaiting);
  Gone(door);
  hud.DrawGui();
  EXPECT_TRUE(HideIcons().empty());
}

TEST_F(HudMarkers, AnNpcThatCannotSeeDrawsNoMarkerAndItsOffsetStays) {
  CInstance* npc = Alerted();
  w.Set(npc, v::sight, 0);
  w.Set(npc, v::hasSeenAlertTargetEnterGrass, 1);
  w.Set(npc, v::symbolTargetAppearanceOffset, 50);
  hud.DrawGui();
  EXPECT_TRUE(Arrows().empty());
  EXPECT_TRUE(HideIcons().empty());
  EXPECT_EQ(w.Get(npc, v::symbolTargetAppearanceOffset), 50);
}

TEST_F(HudMarkers, ASearchMarkerShowsWhileTheSearcherIsOnItsWayThere) {
  namespace aw = enums::awareness;
  using Set = std::function<void(GameWorld&, CInstance*)>;
  struct Case {
    const char* name;
    double lastKnownX;
    Set arrange;
    bool marker;
  };
  const Set walking = [](GameWorld& g, CInstance* n) { g.Set(n, v::moveSpeed, 1.5); };
  const std::vector<Case> cases = {
      {"walking towards it", 300, walking, true},
      {"mantling", 300, [](GameWorld& g, CInstance* n) { g.Set(n, v::mantling, 1); }, true},
      {"jumping", 300, [](GameWorld& g, CInstance* n) { g.Set(n, v::jumping, 1); }, true},
      {"falling", 300, [](GameWorld& g, CInstance* n) { g.Set(n, v::vsp, 2); }, true},
      {"standing still", 300, [](GameWorld&, CInstance*) {}, false},
      {"6 pixels away", kOnX - 6, walking, false},
      {"7 pixels away, far below", kOnX + 7,
       [](GameWorld& g, CInstance* n) {
         g.Set(n, v::moveSpeed, 1);
         g.Set(n, v::myLastKnownPositionY, 900);
       },
       true},
      {"in movement state Maintain", 300,
       [](GameWorld& g, CInstance* n) {
         g.Set(n, v::moveSpeed, 1);
         g.Set(n, v::movementState, enums::movement_state::kMaintain);
       },
       false},
      {"suspicious", 300,
       [](GameWorld& g, CInstance* n) {
         g.Set(n, v::moveSpeed, 1);
         g.Set(n, v::state, aw::kSuspicious);
       },
       false},
      {"blind", 300,
       [](GameWorld& g, CInstance* n) {
         g.Set(n, v::moveSpeed, 1);
         g.Set(n, v::sight, 0);
       },
       false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* npc = hud.Npc(kOnX, kOnY, aw::kSearch);
    w.Set(npc, v::myLastKnownPositionX, k.lastKnownX);
    w.Set(npc, v::myLastKnownPositionY, 160);
    w.Set(npc, v::lastKnownPositionOffset, 30);  // not for the search marker
    w.Set(npc, v::alertStackOffset, 2);          // nor the stack
    w.Set(npc, v::symbolTargetAppearanceOffset, 10);
    k.arrange(w, npc);
    hud.DrawGui();
    if (k.marker) {
      const double y = w.Get(npc, v::myLastKnownPositionY).num();
      EXPECT_EQ(Arrows(), (std::vector<Mark>{{"spr_arrow_detection_yellow", 0, GuiX(k.lastKnownX), GuiY(y - 24 - 9), 1}}));
      EXPECT_EQ(w.Get(npc, v::symbolTargetAppearanceOffset), 9);
    } else {
      EXPECT_TRUE(Arrows().empty());
      EXPECT_EQ(w.Get(npc, v::symbolTargetAppearanceOffset), 10);
    }
    Gone(npc);
  }
}

TEST_F(HudMarkers, ASearchersSymbolGivesWayToItsAlertBuildsCooldown) {
  namespace aw = enums::awareness;
  CInstance* npc = hud.Npc(kOnX, kOnY, aw::kSearch);
  w.Set(npc, v::myLastKnownPositionX, 300);
  w.Set(npc, v::moveSpeed, 1);
  w.Set(npc, v::alertBuildTimer, 4);
  w.Set(npc, v::alertCooldownDelay, 1);
  hud.DrawGui();
  // Only the alert meter's fill (frame 2) is over the head; the marker still shows.
  EXPECT_EQ(Symbols(), (std::vector<Mark>{{"spr_symbol_search", 2, 480, 192, 1.5}}));
  EXPECT_TRUE(Edges().empty());
  EXPECT_EQ(Arrows().size(), 1u);

  // Hidden symbols: no head symbol, but the marker and, off screen, the edge symbol.
  w.Set(npc, v::alertBuildTimer, 0);
  w.Set(npc, v::hideMyAwarenessSymbol, 1);
  hud.DrawGui();
  EXPECT_TRUE(Symbols().empty());
  EXPECT_EQ(Arrows().size(), 1u);
  w.Set(npc, bv::x, kOffX);
  hud.DrawGui();
  EXPECT_EQ(Edges(), std::vector<std::string>{"spr_symbol_search"});
  EXPECT_EQ(Arrows().size(), 1u);
}

// ---------------------------------------------------------------------------
// Detection build meters

class HudMeters : public HudEnemies {
 protected:
  struct Meter {
    std::string sprite;
    double fillFrame, overlayFrame, overlayHeight;
    bool operator==(const Meter&) const = default;
  };
  // The meter drawn in the last run, if any: its fill over the head at
  // scale 1.5 and its overlay strip from 8 pixels up and left of the anchor.
  std::vector<Meter> Meters() {
    std::vector<Meter> meters;
    const std::vector<DrawCall>& log = hud.w.DrawLog();
    for (size_t i = 1; i < log.size(); ++i) {
      if (log[i].name != "draw_sprite_part") continue;
      const std::vector<double> part = Numbers(log[i]);
      EXPECT_EQ(part[2], 0);
      EXPECT_EQ(part[3], 0);
      EXPECT_EQ(part[4], 16);
      EXPECT_EQ(part[6], 480 - 8);
      EXPECT_EQ(part[7], 192 - 8);
      const DrawCall& fill = log[i - 1];
      EXPECT_EQ(fill.name, "draw_sprite_ext");
      EXPECT_EQ(fill.args[0], log[i].args[0]) << "one sprite";
      const std::vector<double> f = Numbers(fill);
      EXPECT_EQ(std::vector<double>(f.begin() + 2, f.end()), (std::vector<double>{480, 192, 1.5, 1.5, 0, 16777215, 1}));
      meters.push_back({SpriteName(log[i].args[0]), f[1], part[1], part[5]});
    }
    return meters;
  }
};

TEST_F(HudMeters, TheSymbolFillsFromTheBottomAsTheBuildGrows) {
  namespace aw = enums::awareness;
  struct Case {
    const char* name;
    double state, search, alert, spooked;
    std::vector<Meter> meters;
  };
  const std::vector<Case> cases = {
      {"patrol, search build 10", aw::kPatrol, 10, 0, 0, {{"spr_symbol_search", 3, 1, 16 - 16 * 0.4}}},
      {"patrol, search build 1", aw::kPatrol, 1, 0, 0, {{"spr_symbol_search", 3, 1, 16 - 16 * (3.0 / 100 + 0.1)}}},
      {"patrol, the smallest search build", aw::kPatrol, 1e-9, 0, 0, {{"spr_symbol_search", 3, 1, 14.4}}},
      {"idle, search build 30: full", aw::kIdle, 30, 0, 0, {{"spr_symbol_search", 3, 1, 0}}},
      {"idle, search build 40: over full", aw::kIdle, 40, 0, 0, {{"spr_symbol_search", 3, 1, 16 - 16 * 1.3}}},
      {"patrol, spooked, search build 20", aw::kPatrol, 20, 0, 1, {{"spr_symbol_spooked", 2, 0, 16 - 16 * 0.7}}},
      {"patrol, alert over search", aw::kPatrol, 5, 10, 0, {{"spr_symbol_search", 2, 1, 9.6}}},
      {"patrol, builds equal", aw::kPatrol, 10, 10, 0, {}},
      {"suspicious, alert under search", aw::kSuspicious, 20, 10, 0, {{"spr_symbol_search", 2, 0, 9.6}}},
      {"searching, spooked, alert build", aw::kSearch, 0, 10, 1, {{"spr_symbol_spooked", 1, 2, 9.6}}},
      {"patrol, spooked, alert build", aw::kPatrol, 0, 10, 1, {{"spr_symbol_spooked", 1, 0, 9.6}}},
      {"searching, search build only", aw::kSearch, 10, 0, 0, {}},
      {"alert", aw::kAlert, 0, 10, 0, {}},
      {"panic", aw::kPanic, 0, 10, 0, {}},
      {"surprise", aw::kSurprise, 0, 10, 0, {}},
      {"follow", aw::kFollow, 0, 10, 0, {}},
      {"asleep", aw::kSleep, 10, 0, 0, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* npc = hud.Npc(kOnX, kOnY, k.state);
    w.Set(npc, v::searchBuildTimer, k.search);
    w.Set(npc, v::alertBuildTimer, k.alert);
    w.Set(npc, v::spooked, k.spooked);
    w.Set(npc, v::sight, 0);
    w.Set(npc, v::alertCooldownDelay, 1);  // searchers: no question mark over the meter
    hud.DrawGui();
    // Searchers and suspicious NPCs without a cooldown would add their symbol; none here.
    std::vector<Meter> meters = Meters();
    ASSERT_EQ(meters.size(), k.meters.size());
    for (size_t i = 0; i < meters.size(); ++i) {
      EXPECT_EQ(meters[i].sprite, k.meters[i].sprite);
      EXPECT_EQ(meters[i].fillFrame, k.meters[i].fillFrame);
      EXPECT_EQ(meters[i].overlayFrame, k.meters[i].overlayFrame);
      EXPECT_NEAR(meters[i].overlayHeight, k.meters[i].overlayHeight, 1e-9);
    }
    Gone(npc);
  }
}

TEST_F(HudMeters, NoMeterForTheDeadTheHeldTheHiddenOrTheUnseen) {
  namespace bs = enums::body_state;
  using Set = std::function<void(GameWorld&, CInstance*)>;
  const std::vector<std::pair<const char*, Set>> cases = {
      {"dead", [](GameWorld& g, CInstance* n) { g.Set(n, v::bodyState, bs::kDead); }},
      {"held", [](GameWorld& g, CInstance* n) { g.Set(n, v::bodyState, bs::kHeld); }},
      {"no health", [](GameWorld& g, CInstance* n) { g.Set(n, v::hp, 0); }},
      {"hidden symbols", [](GameWorld& g, CInstance* n) { g.Set(n, v::hideMyAwarenessSymbol, 1); }},
      {"outside the view by 8", [](GameWorld& g, CInstance* n) { g.Set(n, bv::x, kViewX + kViewWidth + 8); }},
  };
  for (const auto& [name, arrange] : cases) {
    SCOPED_TRACE(name);
    CInstance* npc = hud.Npc(kOnX, kOnY, enums::awareness::kPatrol);
    w.Set(npc, v::searchBuildTimer, 12);
    w.Set(npc, v::inView, 1);
    arrange(w, npc);
    hud.DrawGui();
    EXPECT_TRUE(hud.Calls("draw_sprite_part").empty());
    EXPECT_TRUE(Marks({"spr_symbol_search"}).empty());
    EXPECT_EQ(w.Get(npc, v::inView), 1) << "the test only asks";
    Gone(npc);
  }
}

}  // namespace
}  // namespace kv::game::test
