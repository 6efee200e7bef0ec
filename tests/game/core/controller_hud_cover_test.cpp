// The first sections of the controller's Draw GUI event: what covers a
// room while it settles (the load screen of a story level, then a black
// cover fading out; tutorial rooms, the map and the title behind the cover
// alone), the load screen of a pending restart or language change, the
// fade to black and the fade in, each advancing once per drawn frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/core/api/api.h"
#include "tests/game/core/controller_hud_world.h"

namespace kv::game::test {
namespace {

// A filled rectangle with the colour and alpha in force when it was drawn.
struct Rect {
  double alpha, colour;
  std::vector<double> corners;
  bool operator==(const Rect&) const = default;
};

std::vector<Rect> Rects(const std::vector<DrawCall>& log) {
  std::vector<Rect> rects;
  double alpha = -1, colour = -1;
  for (const DrawCall& d : log) {
    if (d.name == "draw_set_alpha") alpha = d.args[0].num();
    if (d.name == "draw_set_colour") colour = d.args[0].num();
    if (d.name != "draw_rectangle") continue;
    const std::vector<double> n = Numbers(d);
    EXPECT_EQ(n[4], 0) << "filled";
    rects.push_back({alpha, colour, {n[0], n[1], n[2], n[3]}});
  }
  return rects;
}

constexpr double kBlack = 0, kWhite = 16777215;
const std::vector<double> kRoomCover = {0, 0, 2000, 1000};  // the room's size, not the GUI's

class HudCover : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(hud.Start());
    w.FakeScript("scr_music_village_burning_rooms", [this](Ctx&, Args) { return Val(burning); });
    loadScreens_ = &w.SpyScript("scr_draw_load_screen");
  }
  size_t LoadScreens() const { return loadScreens_->size(); }
  void ClearLoadScreens() { const_cast<std::vector<ScriptCall>*>(loadScreens_)->clear(); }
  // One run at the room-entry counter v: (load screens drawn, the cover's
  // alpha or -1). The cover spans the room's size, not the GUI's.
  std::pair<size_t, double> At(double counter) {
    w.Set(hud.controller, v::viewStartTimer, counter);
    w.Set(hud.controller, v::fadeInFromBlack, 0);  // the map and the title start one
    ClearLoadScreens();
    std::vector<Rect> rects = Rects(hud.DrawGui());
    const std::vector<double> room = {0, 0, w.Global("room_width").num(), w.Global("room_height").num()};
    double alpha = -1;
    if (!rects.empty()) {
      EXPECT_EQ(rects.size(), 1u);
      EXPECT_EQ(rects[0].colour, kBlack);
      EXPECT_EQ(rects[0].corners, room);
      alpha = rects[0].alpha;
    }
    return {LoadScreens(), alpha};
  }

  HudWorld hud;
  GameWorld& w = hud.w;
  double burning = 0;
  const std::vector<ScriptCall>* loadScreens_ = nullptr;
};

TEST_F(HudCover, AStoryLevelShowsItsLoadScreenThenACoverFadingOut) {
  for (double v = 0; v <= 10; ++v) {
    SCOPED_TRACE(v);
    const auto [screens, alpha] = At(v);
    if (v <= 3) {
      EXPECT_EQ(screens, 1u);
      EXPECT_EQ(alpha, -1);
    } else if (v < 10) {
      EXPECT_EQ(screens, 0u);
      EXPECT_DOUBLE_EQ(alpha, 1 - (v - 3) / 10);  // 0.9 down to 0.4
    } else {
      EXPECT_EQ(screens, 0u);
      EXPECT_EQ(alpha, -1);
    }
  }
  // Paused: the cover stays opaque.
  w.Set(hud.controller, v::paused, 1);
  EXPECT_EQ(At(6).second, 1);
}

TEST_F(HudCover, TutorialsTheMapAndTheTitleShowTheCoverAlone) {
  w.SetGlobal(v::tutorialLevel, 1);
  for (double v = 0; v <= 10; ++v) {
    SCOPED_TRACE(v);
    const auto [screens, alpha] = At(v);
    EXPECT_EQ(screens, 0u);
    if (v < 10) {
      EXPECT_DOUBLE_EQ(alpha, 1 - (v - 3) / 10) << "1.3 to 1.0 before 4, clamped by the engine";
    } else {
      EXPECT_EQ(alpha, -1);
    }
  }
  w.SetGlobal(v::tutorialLevel, 0);
  for (const char* room : {"room_map", "room_title"}) {
    SCOPED_TRACE(room);
    ASSERT_TRUE(hud.Enter(room));
    const auto [screens, alpha] = At(1);
    EXPECT_EQ(screens, 0u);
    EXPECT_DOUBLE_EQ(alpha, 1.2);
  }
}

TEST_F(HudCover, WhichRoomsAreCovered) {
  struct Case {
    const char* name;
    std::string room;
    std::function<void(HudCover&)> arrange;
    size_t loadScreenAt2;
    bool coverAt5;
  };
  const std::vector<Case> cases = {
      {"a story level", "room_hud_test", [](HudCover&) {}, 1, true},
      {"a development build", "room_hud_test",
       [](HudCover& t) { t.w.Set(t.hud.controller, v::releaseBuild, 0); }, 0, false},
      {"a village room", "room_hud_test", [](HudCover& t) { t.w.Set(t.hud.controller, v::roomType, 0); }, 0, false},
      {"a burning-village room", "room_hud_test", [](HudCover& t) { t.burning = 1; }, 0, true},
      {"the palace lobby from outside", "room_palace_lobby", [](HudCover&) {}, 1, true},
      {"the palace lobby from a wing", "room_palace_lobby",
       [](HudCover& t) { t.w.SetGlobal(v::lastVisitedPalaceRoom, 2); }, 0, false},
      {"a palace wing", "room_palace_sewers", [](HudCover&) {}, 0, false},
      {"the snow's ending", "room_cutscene_snow_end", [](HudCover&) {}, 0, true},
      {"a chicken tutorial", "room_tutorial_chicken2", [](HudCover&) {}, 1, false},
      {"a chicken tutorial as a tutorial", "room_tutorial_chicken2",
       [](HudCover& t) { t.w.SetGlobal(v::tutorialLevel, 1); }, 0, false},
      {"the editor", "room_editor", [](HudCover&) {}, 0, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    w.SetGlobal(v::lastVisitedPalaceRoom, -1);
    w.SetGlobal(v::tutorialLevel, 0);
    burning = 0;
    ASSERT_TRUE(hud.Enter(k.room));
    k.arrange(*this);
    EXPECT_EQ(At(2).first, k.loadScreenAt2);
    EXPECT_EQ(At(5).second >= 0, k.coverAt5);
  }
}

TEST_F(HudCover, APendingRestartOrLanguageChangeShowsTheLoadScreenWithoutStory) {
  for (int alarm : {1, 2}) {
    SCOPED_TRACE(alarm);
    w.SetGlobal(v::loadScreenStoryText, "Once upon a time");
    w.Set(hud.controller, v::viewStartTimer, 10);
    Ctx c = w.CtxOf(hud.controller);
    c[bv::alarm][alarm] = 5;
    ClearLoadScreens();
    hud.DrawGui();
    EXPECT_EQ(LoadScreens(), 1u);
    EXPECT_EQ(w.Global(v::loadScreenStoryText), "");
    // Over the room-entry load screen too.
    w.Set(hud.controller, v::viewStartTimer, 1);
    ClearLoadScreens();
    hud.DrawGui();
    EXPECT_EQ(LoadScreens(), 2u);
    c[bv::alarm][alarm] = -1;
  }
}

TEST_F(HudCover, TheFadeToBlackRunsOncePerFrameAndEndsInTheVillageFromTheFirstChickenTutorial) {
  const std::vector<BuiltinCall>& goes = w.SpyBuiltin("room_goto");
  w.SetGlobal(v::fadeToBlack, 1);
  w.SetGlobal(v::fadeToBlackTimer, 0);
  for (int frame = 1; frame <= 20; ++frame) {
    SCOPED_TRACE(frame);
    std::vector<Rect> rects = Rects(hud.DrawGui());
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_DOUBLE_EQ(rects[0].alpha, frame / 20.0);
    EXPECT_EQ(rects[0].corners, kRoomCover);
    EXPECT_EQ(w.Global(v::fadeToBlack), frame < 20 ? 1 : 0);
  }
  EXPECT_TRUE(goes.empty()) << "not the first chicken tutorial";
  EXPECT_TRUE(Rects(hud.DrawGui()).empty());
  EXPECT_EQ(w.Global(v::fadeToBlackTimer), 20) << "kept";

  // A development build holds it where it is.
  w.SetGlobal(v::fadeToBlack, 1);
  w.SetGlobal(v::fadeToBlackTimer, 0);
  w.Set(hud.controller, v::releaseBuild, 0);
  EXPECT_TRUE(Rects(hud.DrawGui()).empty());
  EXPECT_EQ(w.Global(v::fadeToBlackTimer), 0);

  ASSERT_TRUE(hud.Enter("room_tutorial_chicken1"));
  w.SetGlobal(v::fadeToBlack, 1);
  w.SetGlobal(v::fadeToBlackTimer, 19);
  hud.DrawGui();
  ASSERT_EQ(goes.size(), 1u);
  EXPECT_EQ(goes[0].args[0], w.RoomIndex("room_village_start"));
}

TEST_F(HudCover, TheFadeInCoversTheWholeGuiFromBlackOrWhite) {
  struct Case {
    const char* name;
    std::string previousRoom;
    double start;
    double colour;
  };
  for (const Case& k : {Case{"after the title", "room_title", 60, kBlack},
                        Case{"after the performance test", "room_performance", 60, kWhite},
                        Case{"held 20 frames first", "room_title", 80, kBlack}}) {
    SCOPED_TRACE(k.name);
    w.SetGlobal(v::previousRoom, w.RoomIndex(k.previousRoom));
    w.Set(hud.controller, v::fadeInFromBlack, 1);
    w.Set(hud.controller, v::fadeInFromBlackTimer, k.start);
    // Paused or not, it runs in every drawn frame.
    w.Set(hud.controller, v::paused, 1);
    for (double timer = k.start - 1; timer >= 0; --timer) {
      SCOPED_TRACE(timer);
      const std::vector<DrawCall>& log = hud.DrawGui();
      std::vector<Rect> rects = Rects(log);
      ASSERT_EQ(rects.size(), 1u);
      EXPECT_DOUBLE_EQ(rects[0].alpha, std::min(1.0, timer / 60));
      EXPECT_EQ(rects[0].colour, k.colour);
      EXPECT_EQ(rects[0].corners, (std::vector<double>{-200, -200, kGuiWidth + 200, kGuiHeight + 200}));
      // Then opaque white, normal blending.
      ASSERT_GE(log.size(), 3u);
      EXPECT_EQ(log[log.size() - 3].name, "draw_set_alpha");
      EXPECT_EQ(log[log.size() - 3].args[0], 1);
      EXPECT_EQ(log[log.size() - 2].args[0], kWhite);
      EXPECT_EQ(log.back().name, "draw_set_blend_mode");
      EXPECT_EQ(log.back().args[0], 0);
    }
    EXPECT_EQ(w.Get(hud.controller, v::fadeInFromBlack), 0);
    EXPECT_EQ(w.Get(hud.controller, v::fadeInFromBlackTimer), 60);
    EXPECT_TRUE(Rects(hud.DrawGui()).empty());
    w.Set(hud.controller, v::paused, 0);
  }
}

// Without a display controller the GUI events take the GUI layer's own size.
TEST_F(HudCover, WithoutADisplayControllerTheGuiLayersOwnSizeServes) {
  w.Call("instance_destroy", {}, hud.display);
  const double width = w.Call("display_get_gui_width").num();
  const double height = w.Call("display_get_gui_height").num();
  w.Set(hud.controller, v::fadeInFromBlack, 1);
  w.Set(hud.controller, v::fadeInFromBlackTimer, 30);
  std::vector<Rect> rects = Rects(hud.DrawGui());
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].corners, (std::vector<double>{-200, -200, width + 200, height + 200}));
}

}  // namespace
}  // namespace kv::game::test
