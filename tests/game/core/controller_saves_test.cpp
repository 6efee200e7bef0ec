// The controller's saves during play: player 1's quicksave and quickload
// requests in the manual save mode, the time-since-save counters, and the
// autosave, which waits for 20 seconds of play at a calm moment and is put
// off by a second when the moment is not calm, or by five seconds (ending
// the begin step for the frame) while an enemy is aware, an element ball
// flies or a snow mass is in play.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/core/api/api.h"
#include "game/core/obj_global_controller/begin_step_stages.h"
#include "tests/game/core/controller_world.h"

namespace kv::game::test {
namespace {

constexpr double kDue = 1200;  // autosaveTimerMax at 60 steps

// A story level of a development build with player 1 (on the keyboard),
// after its settle window, at a calm moment: the menus allowed, nothing
// paused or open, no objective failed, no quicksave held yet, a display
// controller of 64 x 48.
struct SaveLevel {
  explicit SaveLevel(std::string room = kLevel) : lw(std::move(room)) {
    lw.w.AddObject(ObjectSpec{.name = "obj_test_ally", .parent = "obj_enemy"});
  }

  bool Enter() {
    if (!lw.Enter(0)) return false;
    w.SetGlobal(v::allowMenu, 1);
    w.SetGlobal(v::menu, 0);
    w.SetGlobal(v::paused, 0);
    w.SetGlobal(v::debug, 0);
    w.SetGlobal(v::objectivesFailed, 0);
    w.SetGlobal(v::quicksaveExists, 0);
    w.SetGlobal(v::quicksaveThumbnail, k::noone);
    w.SetGlobal(v::menuPosition, 3);
    player = w.Create("obj_test_player", 200, 300);
    w.Set(player, v::gamepad, -1);  // on the keyboard
    for (VarSlot flag : {v::key_quicksave, v::key_quickload, v::key_controls_released}) w.Set(player, flag, 0);
    w.Set(player, v::jumping, 1);
    w.Set(player, v::hsp, 4);
    w.Set(player, v::vsp, -2);
    w.Set(lw.controller, v::player1, player->id);
    w.Set(lw.controller, v::viewStartTimer, 10);
    display = w.Create("obj_display_controller", 0, 0);
    w.Set(display, v::guiWidth, 64);
    w.Set(display, v::guiHeight, 48);
    w.Set(display, v::guiWidthHalf, 32);
    w.Set(display, v::guiHeightHalf, 24);
    // The snapshot and its player check belong to the checkpoint code of a
    // later part of the game: these stand-ins record who took a snapshot
    // and call every player safe.
    w.FakeScript("scr_checkpoint", [this](Ctx& c, Args a) {
      snapshots.push_back({static_cast<double>(c.self->id), a.count() > 0 ? a[0].num() : -1});
      return Val();
    });
    w.FakeScript("scr_autosave_player_check", [this](Ctx&, Args) { return Val(playersSafe); });
    return true;
  }

  // The popups on screen: (kind, offset) of each.
  std::vector<std::pair<double, double>> Popups() const {
    std::vector<std::pair<double, double>> kinds;
    for (CInstance* p : w.InstancesOf("obj_text_popup")) {
      kinds.push_back({w.Get(p, v::boxPopupType).num(), w.Get(p, v::offsetY).num()});
    }
    return kinds;
  }

  // The quicksave snapshots (the slot 0 ones; the level-start checkpoint
  // asks for slot 1).
  size_t Quicksaves() const {
    size_t n = 0;
    for (const Snapshot& s : snapshots) n += s.slot == 0 ? 1 : 0;
    return n;
  }

  struct Snapshot {
    double by;
    double slot;
  };
  StoryLevelWorld lw;
  GameWorld& w = lw.w;
  CInstance* player = nullptr;
  CInstance* display = nullptr;
  std::vector<Snapshot> snapshots;
  double playersSafe = 1;
};

// ---------------------------------------------------------------------------
// Quicksave and quickload keys (the manual save mode)

// In the manual mode, where quicksaves are allowed now.
void ManualMode(SaveLevel& s) {
  s.w.Set(s.lw.controller, v::quicksaveIsAutosave, 0);
  // Whether a quicksave is allowed now belongs to the checkpoint code of a later part.
  s.w.FakeScript("scr_quicksave_check", [](Ctx&, Args) { return Val(1); });
}

// Player 1 asks for a quicksave (the release of its controls key): taken
// while undetected and unnoticed, as player 1 into the quicksave slot, with
// its popup; refused with the detected popup, else the noticed one.
TEST(ControllerSaves, AQuicksaveIsTakenUndetectedAndRefusedOtherwise) {
  struct Case {
    const char* name;
    double detected, incognito;
    size_t quicksaves;
    std::vector<std::pair<double, double>> popups;
  };
  const std::vector<Case> cases = {
      {"undetected and unnoticed", 0, 1, 1, {{9, -32}}},
      {"detected", 1, 1, 0, {{10, -64}}},
      {"detected and noticed", 1, 0, 0, {{10, -64}}},
      {"noticed", 0, 0, 0, {{11, -64}}},
      {"unnoticed only in part", 0, 0.7, 0, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SaveLevel s;
    ASSERT_TRUE(s.Enter());
    GameWorld& w = s.w;
    ManualMode(s);
    w.Set(s.lw.controller, v::detected, k.detected);
    w.Set(s.lw.controller, v::incognito, k.incognito);
    w.Set(s.lw.controller, v::quicksaveHoldTimer, 30);
    w.Set(s.player, v::key_controls_released, 1);
    const std::vector<BuiltinCall>& clears = w.SpyBuiltin("io_clear");
    w.Step();
    EXPECT_EQ(s.Quicksaves(), k.quicksaves);
    EXPECT_EQ(s.Popups(), k.popups);
    const bool saved = k.quicksaves == 1;
    EXPECT_EQ(w.Global(v::quicksaveExists), saved ? 1 : 0);
    EXPECT_EQ(w.Get(s.lw.controller, v::quicksaveHoldTimer), saved ? 0 : 30);
    EXPECT_EQ(clears.size(), saved ? 1u : 0u);
    EXPECT_EQ(truthy(w.Call("sprite_exists", {w.Global(v::quicksaveThumbnail)})), saved);
    if (saved) {
      EXPECT_EQ(s.snapshots.back().by, s.player->id) << "taken as player 1";
    }
    for (CInstance* popup : w.InstancesOf("obj_text_popup")) {
      EXPECT_EQ(w.Get(popup, v::parent), s.player->id);
      EXPECT_EQ(w.Get(popup, v::box), 1);
    }
  }
}

// The popup's text is the language's for its key.
TEST(ControllerSaves, TheQuicksavePopupSaysItInTheLanguage) {
  SaveLevel s;
  ASSERT_TRUE(s.Enter());
  ManualMode(s);
  s.w.Set(s.lw.controller, v::detected, 0);
  s.w.Set(s.lw.controller, v::incognito, 1);
  s.w.Set(s.player, v::key_quicksave, 1);
  s.w.Step();
  const std::vector<CInstance*> popups = s.w.InstancesOf("obj_text_popup");
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(s.w.Get(popups[0], v::text), s.w.CallScript("lang", {"boxPopupQuicksaved"}));
}

// Nothing at all, not even a popup, in the autosave mode, while a quicksave
// is not allowed, without player 1 or in a room that forbids saving.
TEST(ControllerSaves, TheQuicksaveKeysHaveTheirGate) {
  struct Case {
    const char* name;
    double autosaveMode;
    double allowed;
    bool player;
    double roomType;
  };
  const std::vector<Case> cases = {
      {"the autosave mode", 1, 1, true, 1},
      {"not allowed now", 0, 0, true, 1},
      {"no player 1", 0, 1, false, 1},
      {"a village room", 0, 1, true, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SaveLevel s;
    ASSERT_TRUE(s.Enter());
    GameWorld& w = s.w;
    w.Set(s.lw.controller, v::quicksaveIsAutosave, k.autosaveMode);
    w.FakeScript("scr_quicksave_check", [&k](Ctx&, Args) { return Val(k.allowed); });
    w.SetGlobal(v::roomType, k.roomType);
    if (!k.player) w.Call("instance_destroy", {}, s.player);
    for (double detected : {0.0, 1.0}) {
      w.Set(s.lw.controller, v::detected, detected);
      w.Set(s.lw.controller, v::incognito, 1);
      if (k.player) w.Set(s.player, v::key_controls_released, 1);
      w.Step();
    }
    EXPECT_EQ(s.Quicksaves(), 0u);
    EXPECT_TRUE(s.Popups().empty());
    EXPECT_EQ(w.Global(v::quicksaveExists), 0);
  }
}

// A quicksave from the pause menu resumes play and closes the menu first;
// paused without a menu, the pause stays.
TEST(ControllerSaves, AQuicksaveFromThePauseMenuClosesItFirst) {
  struct Case {
    const char* name;
    double menu;
    size_t pauseToggles;
  };
  for (const Case& k : {Case{"the pause menu open", 1, 1}, Case{"paused, no menu", 0, 0}}) {
    SCOPED_TRACE(k.name);
    SaveLevel s;
    ASSERT_TRUE(s.Enter());
    GameWorld& w = s.w;
    ManualMode(s);
    w.Set(s.lw.controller, v::detected, 0);
    w.Set(s.lw.controller, v::incognito, 1);
    w.SetGlobal(v::paused, 1);
    w.SetGlobal(v::menu, k.menu);
    CInstance* row = w.Create("obj_menu_item", 0, 0);
    w.Set(row, v::destroy, 0);
    CInstance* node = w.Create("obj_menu_item_upgrade", 0, 0);
    CInstance* score = w.Create("obj_score_screen", 0, 0);
    std::vector<size_t> quicksavesAtToggle;
    // The pause toggle belongs to the level flow of a later part: it only records when it came.
    w.FakeScript("scr_pause", [&](Ctx&, Args) {
      quicksavesAtToggle.push_back(s.Quicksaves());
      return Val();
    });
    w.Set(s.player, v::key_controls_released, 1);
    w.Step();
    EXPECT_EQ(s.Quicksaves(), 1u);
    EXPECT_EQ(quicksavesAtToggle, std::vector<size_t>(k.pauseToggles, 0)) << "before the snapshot";
    const bool closed = k.pauseToggles == 1;
    EXPECT_EQ(w.Global(v::menu), 0);
    EXPECT_EQ(w.Get(s.lw.controller, v::menu), 0);
    EXPECT_EQ(w.Global(v::menuPosition), closed ? -1 : 3);
    EXPECT_EQ(w.Get(row, v::destroy), closed ? 1 : 0) << "the rows remove themselves";
    EXPECT_NE(w.Alive(node->id), closed);
    EXPECT_NE(w.Alive(score->id), closed);
  }
}

// Each quicksave makes a new thumbnail of the GUI's size, centred, and
// deletes the one before.
TEST(ControllerSaves, AQuicksaveReplacesTheThumbnail) {
  SaveLevel s;
  ASSERT_TRUE(s.Enter());
  GameWorld& w = s.w;
  ManualMode(s);
  w.Set(s.lw.controller, v::detected, 0);
  w.Set(s.lw.controller, v::incognito, 1);
  std::vector<double> thumbnails;
  for (int save = 0; save < 2; ++save) {
    w.Set(s.player, v::key_controls_released, 1);
    w.Step();
    thumbnails.push_back(w.Global(v::quicksaveThumbnail).num());
  }
  ASSERT_EQ(s.Quicksaves(), 2u);
  EXPECT_FALSE(truthy(w.Call("sprite_exists", {thumbnails[0]})));
  ASSERT_TRUE(truthy(w.Call("sprite_exists", {thumbnails[1]})));
  EXPECT_EQ(w.Call("sprite_get_width", {thumbnails[1]}), 64);
  EXPECT_EQ(w.Call("sprite_get_height", {thumbnails[1]}), 48);
  EXPECT_EQ(w.Call("sprite_get_xoffset", {thumbnails[1]}), 32);
  EXPECT_EQ(w.Call("sprite_get_yoffset", {thumbnails[1]}), 24);
}

// Without a save request, the quickload key rebuilds the level from the
// quicksave slot as player 1, once one is held: play resumes, the menus
// and the score screen go, and player 1 stops. A save request on the same
// frame wins.
TEST(ControllerSaves, TheQuickloadKeyRebuildsTheLevelFromTheQuicksave) {
  struct Case {
    const char* name;
    double quicksaveExists;
    bool alsoSave;
    size_t restarts;
    size_t quicksaves;
  };
  const std::vector<Case> cases = {
      {"a quicksave held", 1, false, 1, 0},
      {"no quicksave held", 0, false, 0, 0},
      {"a save asked for on the same frame", 1, true, 0, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SaveLevel s;
    ASSERT_TRUE(s.Enter());
    GameWorld& w = s.w;
    ManualMode(s);
    w.Set(s.lw.controller, v::detected, 0);
    w.Set(s.lw.controller, v::incognito, 1);
    w.SetGlobal(v::quicksaveExists, k.quicksaveExists);
    w.SetGlobal(v::paused, 1);
    w.SetGlobal(v::menu, 1);
    w.Set(s.lw.controller, v::pauseResume, 0);
    CInstance* row = w.Create("obj_menu_item", 0, 0);
    CInstance* score = w.Create("obj_score_screen", 0, 0);
    std::vector<std::pair<double, std::vector<Val>>> restarts;
    // The rebuild belongs to the restart code of a later part: it records who asked.
    w.FakeScript("scr_restart", [&](Ctx& c, Args a) {
      restarts.push_back({static_cast<double>(c.self->id), {a[0]}});
      return Val();
    });
    const std::vector<ScriptCall>& pauses = w.SpyScript("scr_pause");
    w.Set(s.player, v::key_quickload, 1);
    if (k.alsoSave) w.Set(s.player, v::key_quicksave, 1);
    w.Step();
    ASSERT_EQ(restarts.size(), k.restarts);
    EXPECT_EQ(s.Quicksaves(), k.quicksaves);
    if (k.restarts == 1) {
      EXPECT_EQ(restarts[0].first, s.player->id);
      EXPECT_EQ(restarts[0].second, std::vector<Val>{0});
      EXPECT_EQ(w.Get(s.lw.controller, v::pauseResume), 1);
      EXPECT_EQ(pauses.size(), 1u);
      EXPECT_EQ(w.Global(v::menu), 0);
      EXPECT_EQ(w.Get(s.lw.controller, v::menu), 0);
      EXPECT_EQ(w.Global(v::menuPosition), 3) << "kept";
      EXPECT_FALSE(w.Alive(row->id));
      EXPECT_FALSE(w.Alive(score->id));
      for (VarSlot stopped : {v::jumping, v::hsp, v::vsp}) EXPECT_EQ(w.Get(s.player, stopped), 0);
    } else if (k.quicksaves == 0) {
      EXPECT_EQ(w.Get(s.lw.controller, v::pauseResume), 0);
      EXPECT_TRUE(w.Alive(row->id));
      EXPECT_EQ(w.Get(s.player, v::hsp), 4);
    }
  }
}

// When player 1's instance is gone by the time the level is rebuilt (here
// the pause toggle takes it), every player is rebuilt, each once.
TEST(ControllerSaves, AQuickloadWithoutPlayerOneRebuildsEveryPlayer) {
  SaveLevel s;
  ASSERT_TRUE(s.Enter());
  GameWorld& w = s.w;
  ManualMode(s);
  w.SetGlobal(v::quicksaveExists, 1);
  w.SetGlobal(v::paused, 1);
  w.Set(s.lw.controller, v::paused, 1);
  w.Set(s.lw.controller, v::player1Exists, 1);
  std::vector<CInstance*> players = {w.Create("obj_player", 10, 10), w.Create("obj_player", 20, 10)};
  CInstance* gone = s.player;
  // Stands in for the level flow's pause toggle of a later part, taking player 1 away.
  w.FakeScript("scr_pause", [&w, gone](Ctx&, Args) {
    w.Call("instance_destroy", {}, gone);
    return Val();
  });
  std::vector<double> restarted;
  w.FakeScript("scr_restart", [&](Ctx& c, Args) {
    restarted.push_back(c.self->id);
    return Val();
  });
  w.Set(gone, v::key_quickload, 1);
  Ctx c = w.CtxOf(s.lw.controller);
  controller::BeginStepLocals l;
  EXPECT_EQ(controller::StageQuicksaveKeys(c, l), Flow::kContinue);
  std::sort(restarted.begin(), restarted.end());
  EXPECT_EQ(restarted, (std::vector<double>{static_cast<double>(players[0]->id), static_cast<double>(players[1]->id)}));
  for (CInstance* p : players) EXPECT_EQ(w.Get(p, v::hsp), 0);
}

// ---------------------------------------------------------------------------
// The counters and the autosave

// The three counters count unpaused frames outside village rooms (open
// menus do not stop them) up to their caps.
TEST(ControllerSaves, TheSaveCountersCountPlayUpToTheirCaps) {
  struct Case {
    const char* name;
    double paused, menu, roomType;
    std::vector<double> after;  // the three counters after two frames from (5, 5, 5)
  };
  const std::vector<Case> cases = {
      {"playing", 0, 0, 1, {7, 7, 7}},
      {"a menu open", 0, 1, 1, {7, 7, 7}},
      {"paused", 1, 0, 1, {5, 5, 5}},
      {"a village room", 0, 0, 0, {5, 5, 5}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SaveLevel s;
    ASSERT_TRUE(s.Enter());
    GameWorld& w = s.w;
    w.SetGlobal(v::paused, k.paused);
    w.SetGlobal(v::menu, k.menu);
    w.SetGlobal(v::roomType, k.roomType);
    w.Set(s.lw.controller, v::roomType, k.roomType);
    for (VarSlot counter : {v::timeSinceLastSave, v::timeSinceLastQuicksave, v::timeSinceLastQuicksaveTotal}) {
      w.Set(s.lw.controller, counter, 5);
    }
    w.Step(2);
    EXPECT_EQ(w.Get(s.lw.controller, v::timeSinceLastSave), k.after[0]);
    EXPECT_EQ(w.Get(s.lw.controller, v::timeSinceLastQuicksave), k.after[1]);
    EXPECT_EQ(w.Get(s.lw.controller, v::timeSinceLastQuicksaveTotal), k.after[2]);
  }
  SaveLevel s;
  ASSERT_TRUE(s.Enter());
  GameWorld& w = s.w;
  EXPECT_EQ(w.Get(s.lw.controller, v::timeSinceLastSaveMax), 216000) << "an hour at 60 steps";
  w.Set(s.lw.controller, v::timeSinceLastSave, 216000);
  w.Set(s.lw.controller, v::timeSinceLastQuicksave, 100);
  w.Set(s.lw.controller, v::timeSinceLastQuicksaveTotalMax, 101);
  w.Set(s.lw.controller, v::timeSinceLastQuicksaveTotal, 100);
  w.Step(3);
  EXPECT_EQ(w.Get(s.lw.controller, v::timeSinceLastSave), 216000);
  EXPECT_EQ(w.Get(s.lw.controller, v::timeSinceLastQuicksave), 103);
  EXPECT_EQ(w.Get(s.lw.controller, v::timeSinceLastQuicksaveTotal), 101);
}

// From a room's start the autosave comes on the 1201st counted frame (20
// seconds of calm play have passed), as player 1 into the quicksave slot;
// a quicksave is then held and the frame kept as its thumbnail.
TEST(ControllerSaves, TheAutosaveComesAfterTwentySecondsOfCalm) {
  SaveLevel s;
  ASSERT_TRUE(s.Enter());
  GameWorld& w = s.w;
  EXPECT_EQ(w.Get(s.lw.controller, v::autosaveTimerMax), kDue);
  EXPECT_EQ(w.Get(s.lw.controller, v::quicksaveIsAutosave), 1) << "the mode the controller starts in";
  w.Set(s.lw.controller, v::timeSinceLastQuicksave, 0);
  const std::vector<ScriptCall>& thumbnails = w.SpyScript("scr_checkpoint_thumbnail");
  w.Step(1200);
  EXPECT_EQ(s.Quicksaves(), 0u);
  EXPECT_EQ(w.Global(v::quicksaveExists), 0);
  w.Step();
  ASSERT_EQ(s.Quicksaves(), 1u);
  EXPECT_EQ(s.snapshots.back().by, s.player->id);
  EXPECT_EQ(w.Global(v::quicksaveExists), 1);
  ASSERT_EQ(thumbnails.size(), 1u);
  EXPECT_EQ(thumbnails[0].args, std::vector<Val>{0});
  EXPECT_TRUE(s.Popups().empty()) << "silent outside debug mode";
}

// In debug mode the autosave says so above player 1.
TEST(ControllerSaves, TheAutosavePopupOnlyInDebugMode) {
  for (double debug : {0.0, 1.0}) {
    SaveLevel s;
    ASSERT_TRUE(s.Enter());
    s.w.SetGlobal(v::debug, debug);
    s.w.Set(s.lw.controller, v::timeSinceLastQuicksave, kDue);
    s.w.Step();
    EXPECT_EQ(s.Quicksaves(), 1u);
    using Popups = std::vector<std::pair<double, double>>;
    const Popups expected = debug == 1 ? Popups{{15, -32}} : Popups{};
    EXPECT_EQ(s.Popups(), expected) << debug;
  }
}

// Due at a moment that is not calm, the autosave is put off by a second and
// the begin step goes on.
TEST(ControllerSaves, AnUncalmMomentPutsTheAutosaveOffByASecond) {
  struct Case {
    const char* name;
    std::function<void(SaveLevel&)> make;
  };
  const std::vector<Case> cases = {
      {"the music detecting",
       [](SaveLevel& s) { s.w.Set(s.w.Create("obj_music_controller", 0, 0), v::detection, 1); }},
      {"player 1 not standing safely", [](SaveLevel& s) { s.playersSafe = 0; }},
      {"a second player without co-op",
       [](SaveLevel& s) { s.w.Set(s.lw.controller, v::player2, s.w.Create("obj_test_player", 0, 0)->id); }},
      {"co-op without a second player", [](SaveLevel& s) { s.w.SetGlobal(v::coop, 1); }},
      {"an alerted enemy counted", [](SaveLevel& s) { s.w.Set(s.lw.controller, v::alertedEnemies, 1); }},
      {"half a searching enemy counted", [](SaveLevel& s) { s.w.Set(s.lw.controller, v::searchingEnemies, 0.5); }},
      {"a noise ring spreading", [](SaveLevel& s) { s.w.Create("obj_audioring256", 0, 0); }},
      {"the objective failed", [](SaveLevel& s) { s.w.SetGlobal(v::objectivesFailed, 1); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SaveLevel s;
    ASSERT_TRUE(s.Enter());
    s.w.Set(s.lw.controller, v::timeSinceLastQuicksave, kDue);
    k.make(s);
    const std::vector<std::string> trace = s.lw.TraceOfOneFrame();
    EXPECT_EQ(s.Quicksaves(), 0u);
    EXPECT_EQ(s.w.Get(s.lw.controller, v::timeSinceLastQuicksave), kDue - 60);
    ASSERT_FALSE(trace.empty());
    EXPECT_NE(trace.back(), "StageAutosave: exit") << "the begin step went on";
  }
}

// What passes the calm test: a quiet music controller, a second player in
// co-op who stands safely, no enemies counted.
TEST(ControllerSaves, ACalmMomentWithCompany) {
  SaveLevel s;
  ASSERT_TRUE(s.Enter());
  GameWorld& w = s.w;
  w.Set(w.Create("obj_music_controller", 0, 0), v::detection, 0);
  w.SetGlobal(v::coop, 1);
  w.Set(s.lw.controller, v::player2, w.Create("obj_test_player", 0, 0)->id);
  w.Set(s.lw.controller, v::timeSinceLastQuicksave, kDue);
  w.Step();
  EXPECT_EQ(s.Quicksaves(), 1u);
}

// Due at a calm moment, an aware enemy (allies too), an element ball in
// flight or a snow mass in play puts the autosave off by five seconds and
// ends the begin step for the frame; enemies in other states, balls at
// rest and removed snow do not.
TEST(ControllerSaves, AlertsAndBallsInFlightPutTheAutosaveOffByFiveSeconds) {
  struct Case {
    const char* name;
    const char* object;
    VarSlot variable;
    double value;
    bool putOff;
  };
  std::vector<Case> cases;
  for (double state : {2, 4, 5, 6}) cases.push_back({"an aware enemy", "obj_enemy", v::state, state, true});
  for (double state : {0, 1, 3, 7, 10}) cases.push_back({"an unaware enemy", "obj_enemy", v::state, state, false});
  cases.push_back({"an alerted ally", "obj_test_ally", v::state, 5, true});
  for (const char* ball : {"obj_fireball", "obj_waterball", "obj_earthball"}) {
    cases.push_back({"a ball in flight", ball, v::movementState, 1, true});
    cases.push_back({"a ball at rest", ball, v::movementState, 0, false});
  }
  cases.push_back({"snow in play", "obj_snow_fall", v::removed, 0, true});
  cases.push_back({"removed snow", "obj_snow_fall", v::removed, 1, false});
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.name) + " " + k.object + " " + std::to_string(k.value));
    SaveLevel s;
    ASSERT_TRUE(s.Enter());
    GameWorld& w = s.w;
    w.Set(s.lw.controller, v::timeSinceLastQuicksave, kDue);
    w.Set(w.Create(k.object, 500, 100), k.variable, k.value);
    const std::vector<std::string> trace = s.lw.TraceOfOneFrame();
    ASSERT_FALSE(trace.empty());
    if (k.putOff) {
      EXPECT_EQ(s.Quicksaves(), 0u);
      EXPECT_EQ(w.Get(s.lw.controller, v::timeSinceLastQuicksave), kDue - 5 * 60);
      EXPECT_EQ(trace.back(), "StageAutosave: exit") << "the begin step ends";
      EXPECT_EQ(w.Global(v::quicksaveExists), 0);
    } else {
      EXPECT_EQ(s.Quicksaves(), 1u);
      EXPECT_NE(trace.back(), "StageAutosave: exit");
    }
  }
}

// One snow mass removed and one in play: put off. After a five-second
// postponement the next attempt comes 301 counted frames later.
TEST(ControllerSaves, APostponedAutosaveIsTriedAgainFiveSecondsLater) {
  SaveLevel s;
  ASSERT_TRUE(s.Enter());
  GameWorld& w = s.w;
  w.Set(w.Create("obj_snow_fall", 0, 0), v::removed, 1);
  CInstance* snow = w.Create("obj_snow_fall", 0, 0);
  w.Set(snow, v::removed, 0);
  w.Set(s.lw.controller, v::timeSinceLastQuicksave, kDue);
  w.Step();
  EXPECT_EQ(w.Get(s.lw.controller, v::timeSinceLastQuicksave), 900);
  w.Set(snow, v::removed, 1);
  w.Step(300);
  EXPECT_EQ(s.Quicksaves(), 0u);
  w.Step();
  EXPECT_EQ(s.Quicksaves(), 1u);
}

// Where the autosave is not allowed, a due autosave waits without being
// put off; a counter equal to the interval is not yet due.
TEST(ControllerSaves, TheAutosaveHasItsGate) {
  struct Case {
    const char* name;
    const char* room;
    std::function<void(SaveLevel&)> make;
    double counterAfter;  // from kDue + 5 before the frame
  };
  const std::vector<Case> cases = {
      {"the manual mode", kLevel, [](SaveLevel& s) { s.w.Set(s.lw.controller, v::quicksaveIsAutosave, 0); },
       kDue + 6},
      {"the mode at 0.7 (a whole-number test)", kLevel,
       [](SaveLevel& s) { s.w.Set(s.lw.controller, v::quicksaveIsAutosave, 0.7); }, kDue + 6},
      {"paused", kLevel, [](SaveLevel& s) { s.w.SetGlobal(v::paused, 1); }, kDue + 5},
      {"a menu open", kLevel, [](SaveLevel& s) { s.w.SetGlobal(v::menu, 1); }, kDue + 6},
      {"menus not allowed", kLevel, [](SaveLevel& s) { s.w.SetGlobal(v::allowMenu, 0); }, kDue + 6},
      {"a village room", kLevel,
       [](SaveLevel& s) {
         s.w.SetGlobal(v::roomType, 0);
         s.w.Set(s.lw.controller, v::roomType, 0);
       },
       kDue + 5},
      {"the world map", "room_map", [](SaveLevel&) {}, kDue + 6},
      {"the title", "room_title", [](SaveLevel&) {}, kDue + 6},
      {"a room that forbids saving", "room_credits", [](SaveLevel&) {}, kDue + 6},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SaveLevel s(k.room);
    ASSERT_TRUE(s.Enter());
    s.w.Set(s.lw.controller, v::timeSinceLastQuicksave, kDue + 5);
    s.w.Set(s.lw.controller, v::roomType, 1);
    k.make(s);
    s.w.Step();
    EXPECT_EQ(s.Quicksaves(), 0u);
    EXPECT_EQ(s.w.Get(s.lw.controller, v::timeSinceLastQuicksave), k.counterAfter);
  }
  SaveLevel s;
  ASSERT_TRUE(s.Enter());
  s.w.Set(s.lw.controller, v::timeSinceLastQuicksave, kDue - 1);
  s.w.Step();
  EXPECT_EQ(s.Quicksaves(), 0u) << "equal to the interval";
  s.w.Step();
  EXPECT_EQ(s.Quicksaves(), 1u);
}

}  // namespace
}  // namespace kv::game::test
