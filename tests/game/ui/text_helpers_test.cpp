// The text helpers: placeholder values, composite messages, the reload
// row's time, fonts and separations, line breaking, load-screen story
// texts, the verse pages and the draw-state reset.
#include <gtest/gtest.h>

#include "game/core/api/api.h"
#include "tests/game/ui/text_world.h"

namespace kv::game::test {
namespace {

class TextHelpers : public ::testing::Test, public TextWorld {
 protected:
  void Begin(const std::vector<LanguageEntry>& entries, double language = 0) {
    WriteLanguageFile(LanguageJson(entries));
    SaveLanguage(language);
    ASSERT_TRUE(Start());
    text_ = TextController();
  }
  std::string Str(const std::string& script, const std::vector<Val>& args = {}) { return Script(script, args).text(); }
  Val Font(const char* name) { return w.Call("asset_get_index", {name}); }

  CInstance* text_ = nullptr;
};

TEST_F(TextHelpers, PlaceholderValuesFromTheAbilityGridAndTheHighlightedNode) {
  Begin({});
  // Tuning values as the start-up sets them (the subset these rows read).
  const std::vector<std::pair<VarSlot, double>> tuning = {
      {v::abilityStartFireBounce, 1},        {v::abilityStartFireJump, 1},         {v::abilityFactorFireJump, 1},
      {v::abilityStartSmokeBombSize, 0.3},   {v::abilityFactorSmokeBombSize, 0.2}, {v::abilityFactorSmokeBombSizeDisplay, 2},
      {v::abilityStartSmokeBombLife, 60},    {v::abilityFactorSmokeBombLife, 60},  {v::abilityStartSplashSizeString, 2},
      {v::abilityNextSplashSizeString, 1.6}, {v::abilityFactorSplashSize, 0.2},    {v::abilityFactorSplashSizeDisplay, 2},
      {v::bubbleLifeTimerMax, 240},          {v::bubbleLifeTimerFactor, 60},       {v::abilityStartBubbleSpeed, 0.8},
      {v::abilityFactorBubbleSpeed, 0.2},    {v::abilityStartIceTemperature, 100}, {v::abilityStartIceTemperatureRate, 0.07},
      {v::abilityFactorIceTemperatureRate, 0.01}, {v::abilityStartVineTrapLifetime, 240},
      {v::abilityFactorVineTrapLifetime, 60}, {v::abilityStartOxygenMax, 60},      {v::abilityFactorOxygenMax, 30},
      {v::abilityFactorOxygenRate, 0.1},     {v::abilityStartSwimSpeed, 1.5},      {v::abilityFactorSwimSpeed, 0.5},
      {v::vineGrowthMin, 3},                 {v::vineGrowthFactor, 1},             {v::abilityStartParachuteFallSpeed, 2},
      {v::abilityFactorParachuteFallSpeed, 0.2}, {v::abilityStartEarthBondSafeFall, 3},
      {v::abilityFactorEarthBondSafeFall, 5}, {v::abilityStartEarthBondGrassSpeed, 1},
      {v::abilityFactorEarthBondGrassSpeed, 0.2}, {v::captureRadiusDefault, 128}, {v::embraceRangeFactor, 8},
      {v::castSpeedMaxDefault, 12.5},        {v::throwDistanceFactor, 0.5},        {v::throwDistanceDisplayFactor, 3},
      {v::throwPredictionDefault, 0.5},      {v::throwPredictionFactor, 0.03},     {v::throwPredictionDisplayFactor, 12},
      {v::abilityStartHP, 300},              {v::abilityFactorHP, 100},            {v::abilityFactorHPDisplay, 100},
      {v::abilityIgniteDelayFactor, 0.1},    {v::abilityBurningLifetimeFactor, 120}};
  for (const auto& [slot, value] : tuning) w.SetGlobal(slot, value);
  CInstance* player = Player(0, 0);
  w.Set(player, v::temperatureMax, 100);
  w.Set(player, v::temperatureRateDefault, 0.5);
  w.Set(player, v::burnTimerMaxDefault, 300);
  auto levels = [&](std::vector<std::tuple<int, int, double>> set) {
    Val grid;
    for (int r = 0; r < 4; ++r) {
      for (int col = 0; col < 6; ++col) grid.at(r, col) = 0;
    }
    for (auto [r, col, level] : set) grid.at(r, col) = level;
    w.SetGlobal(v::abilities, grid);
  };
  auto node = [&](double row, double column) {
    w.SetGlobal(v::menuUpgradeHeight, row);
    w.SetGlobal(v::menuUpgradeLength, column);
  };
  struct Case {
    const char* name;
    std::vector<std::tuple<int, int, double>> levels;
    double row, column;  // the highlighted node
    Val placeholder;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"bounces at level 0", {}, 0, 0, "{VALUE_BOUNCES}", "1"},
      {"bounces at level 2", {{0, 1, 2}}, 0, 0, "{VALUE_BOUNCES}", "2"},
      {"height off its node", {}, 0, 3, "{VALUE_HEIGHT}", "{VALUE_HEIGHT}"},
      {"height at level 0 shows level 1", {}, 0, 2, "{VALUE_HEIGHT}", "2"},
      {"height at level 1", {{0, 2, 1}}, 0, 2, "{VALUE_HEIGHT}", "2"},
      {"smoke-bomb size", {{0, 3, 2}}, 0, 3, "{VALUE_SIZE}", "1.4"},
      {"splash size at level 0", {}, 1, 2, "{VALUE_SIZE}", "2.0"},
      {"splash size at level 2", {{1, 2, 2}}, 1, 2, "{VALUE_SIZE}", "2.4"},
      {"size off both nodes", {}, 2, 2, "{VALUE_SIZE}", "{VALUE_SIZE}"},
      {"smoke-bomb life", {}, 0, 3, "{VALUE_LIFETIME}", "2.0"},
      {"bubble life", {}, 1, 1, "{VALUE_LIFETIME}", "5"},
      {"ice life", {}, 1, 3, "{VALUE_LIFETIME}", "28"},
      {"vine trap life", {{2, 2, 2}}, 2, 2, "{VALUE_LIFETIME}", "5"},
      {"ignite delay", {{0, 4, 1}}, 0, 0, "{VALUE_IGNITE_DELAY}", "4.2"},
      {"burning life", {{0, 4, 1}}, 0, 0, "{VALUE_BURNING_LIFETIME}", "7.0"},
      {"bubble speed at level 0: two decimals", {}, 1, 1, "{VALUE_SPEED}", "1"},
      {"bubble speed at level 2: one decimal", {{1, 1, 2}}, 1, 1, "{VALUE_SPEED}", "1.2"},
      {"oxygen: no decimals, two wide", {}, 0, 0, "{VALUE_OXYGEN}", "10"},
      {"oxygen at level 1", {{1, 4, 1}}, 0, 0, "{VALUE_OXYGEN}", "15"},
      {"swim speed", {{1, 4, 1}}, 0, 0, "{VALUE_SWIM_SPEED}", "2.0"},
      {"vine length", {{2, 1, 2}}, 0, 0, "{VALUE_LENGTH}", "5"},
      {"fall speed", {{2, 3, 1}}, 0, 0, "{VALUE_FALL_SPEED}", "1.8"},
      {"safe fall", {{2, 4, 1}}, 0, 0, "{VALUE_SAFE_FALL_HEIGHT}", "8.0"},
      {"traversal speed", {{2, 4, 1}}, 0, 0, "{VALUE_TRAVERSAL_SPEED}", "1.2"},
      {"radius (4.25, printed to one decimal)", {{3, 2, 1}}, 0, 0, "{VALUE_RADIUS}", "4.2"},
      {"throw range", {{3, 3, 1}}, 3, 3, "{VALUE_RANGE}", "4.3"},
      {"prediction range", {{3, 4, 1}}, 3, 4, "{VALUE_RANGE}", "6.4"},
      {"health", {{3, 5, 1}}, 0, 0, "{VALUE_MAX_HEALTH}", "4"},
      {"no cost without nodes", {}, 0, 0, "{VALUE_UPGRADE_NEEDED}", "-1"},
      {"unknown", {}, 0, 0, "{VALUE_NOTHING}", "{VALUE_NOTHING}"},
      {"lower case", {}, 0, 0, "{value_bounces}", "{value_bounces}"},
      {"without braces", {}, 0, 0, "VALUE_BOUNCES", "VALUE_BOUNCES"},
      {"a number", {}, 0, 0, 5, "5"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    levels(k.levels);
    node(k.row, k.column);
    EXPECT_EQ(Str("scr_language_variable", {k.placeholder}), k.text);
  }
  // The oxygen under ten seconds has a leading blank.
  levels({});
  w.SetGlobal(v::abilityStartOxygenMax, 50.4);
  w.SetGlobal(v::abilityFactorOxygenRate, 0.1);
  EXPECT_EQ(Str("scr_language_variable", {"{VALUE_OXYGEN}"}), " 8");
}

TEST_F(TextHelpers, TheUpgradeCostAndTheKeysHeld) {
  Begin({});

  for (auto [row, column, cost] : std::vector<std::tuple<double, double, double>>{{0, 1, 3}, {1, 2, 5}, {1, 2, 7}}) {
    CInstance* n = w.Create("obj_menu_item_upgrade", 0, 0);
    w.Set(n, v::height, row);
    w.Set(n, v::length, column);
    w.Set(n, v::upgradeCost, cost);
  }
  w.SetGlobal(v::menuUpgradeHeight, 0);
  w.SetGlobal(v::menuUpgradeLength, 1);
  EXPECT_EQ(Str("scr_language_variable", {"{VALUE_UPGRADE_NEEDED}"}), "3");
  w.SetGlobal(v::menuUpgradeHeight, 1);
  w.SetGlobal(v::menuUpgradeLength, 2);
  const std::string both = Str("scr_language_variable", {"{VALUE_UPGRADE_NEEDED}"});
  EXPECT_TRUE(both == "5" || both == "7") << both;
  w.SetGlobal(v::menuUpgradeLength, 4);
  EXPECT_EQ(Str("scr_language_variable", {"{VALUE_UPGRADE_NEEDED}"}), "-1");

  CInstance* holder = w.Create("obj_test_anchor", 0, 0);
  struct Case {
    std::vector<Val> keys;
    const char* count;
  };
  for (const Case& k : {Case{{k::noone, k::noone}, "0"}, Case{{100123, k::noone}, "1"}, Case{{"a key", 7, 8}, "3"},
                        Case{{}, "0"}}) {
    Val keys;
    for (size_t i = 0; i < k.keys.size(); ++i) keys[static_cast<int>(i)] = k.keys[i];
    w.Set(holder, v::keyArray, keys);
    EXPECT_EQ(Script("scr_language_variable", {"{VALUE_KEYS_REMAINING}"}, holder).text(), k.count);
    EXPECT_EQ(Script("scr_language_variable", {"{VALUE_KEYS_PICKPOCKETED}"}, holder).text(), k.count);
  }
}

TEST_F(TextHelpers, CompositeMessagesFillTheirPieces) {
  Begin({{"commonInterfaceNewObjective", {{"English", "NEW"}}},
         {"commonInterfaceIncompleteObjective", {{"English", "UNDONE"}}},
         {"objectiveOptionalTitle", {{"English", "OPTIONAL"}}},
         {"tutPopupCoopDistance", {{"English", "Too far"}}},
         {"objectiveMainFinalString", {{"English", "{OBJECTIVE_MAIN_TITLE}#{OBJECTIVE_MAIN_TEXT}"}}},
         {"objectiveOptionalFinalString", {{"English", "{OBJECTIVE_OPTIONAL_TITLE}#{OBJECTIVE_OPTIONAL_TEXT}"}}},
         {"leading", {{"English", "x{OBJECTIVE_MAIN_TITLE}#{OBJECTIVE_MAIN_TEXT}"}}},
         {"single", {{"English", "{OBJECTIVE_MAIN_TITLE} and more"}}},
         {"noBrace", {{"English", "nothing to fill"}}},
         {"tutPopupCoopDistanceFinal", {{"English", "{COOP_DISTANCE_MESSAGE} ({VALUE_DISTANCE_TO_PLAYERS}m)"}}},
         {"boxPopupRemainsDiscovered", {{"English", "Found {VALUE_REMAINS_DISCOVERED}/{VALUE_REMAINS_REQUIRED}"}}}});
  Val objectives;
  objectives[0] = "Reach the gate";
  w.SetGlobal(v::objectivesText, objectives);
  w.SetGlobal(v::objectivesOptionalText, "Stay hidden");
  struct Case {
    std::vector<Val> args;
    std::string text;
  };
  const std::vector<Case> cases = {
      {{"objectiveMainFinalString", 0}, "NEW#Reach the gate"},
      {{"objectiveMainFinalString", 1.9}, "UNDONE#Reach the gate"},
      {{"objectiveMainFinalString", -0.5}, "NEW#Reach the gate"},
      {{"objectiveMainFinalString", 2}, "Reach the gate"},
      {{"objectiveMainFinalString", 5}, "Reach the gate"},
      {{"objectiveMainFinalString"}, "Reach the gate"},
      {{"objectiveOptionalFinalString", 2}, "OPTIONAL#Stay hidden"},
      {{"leading", 0}, "x{OBJECTIVE_MAIN_TITLE}#{OBJECTIVE_MAIN_TEXT}"},
      {{"single", 0}, "{OBJECTIVE_MAIN_TITLE}"},
      {{"noBrace", 0}, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    EXPECT_EQ(Str("scr_language_objective_string", k.args), k.text);
  }
  objectives[0] = "";
  w.SetGlobal(v::objectivesText, objectives);
  EXPECT_EQ(Str("scr_language_objective_string", {"objectiveMainFinalString", 0}), "NEW");

  EXPECT_EQ(Str("scr_language_coop_distance_string", {"12"}), "Too far (12m)");
  EXPECT_EQ(Str("scr_language_coop_distance_string", {"{COOP_DISTANCE_MESSAGE}"}), "Too far (Too farm)");
  EXPECT_EQ(Str("scr_language_remains_string", {2, 5}), "Found 2/5");
  EXPECT_EQ(Str("scr_language_remains_string", {2.5, 10}), "Found 2.50/10");
}

TEST_F(TextHelpers, TheRemainsCounterTakesTheDiscoveredPieceWhole) {
  Begin({{"boxPopupRemainsDiscovered", {{"English", "{VALUE_REMAINS_REQUIRED} of {VALUE_REMAINS_DISCOVERED} found"}}}});
  EXPECT_EQ(Str("scr_language_remains_string", {2, 5}), "5 of 2");
}

TEST_F(TextHelpers, TheReloadRowPutsTheTimeOnASecondLine) {
  Begin({});
  EXPECT_EQ(Str("scr_language_reload_timer_text", {"05", "32", "Autosave", ":", "", " ago"}), "Autosave#(05:32 ago)");
  EXPECT_EQ(Str("scr_language_reload_timer_text", {"", "", "", "", "", ""}), "#()");
  EXPECT_EQ(Str("scr_language_reload_timer_text", {5, "32", "Autosave", ":", "", " ago"}), "Autosave#(:32 ago)");
}

TEST_F(TextHelpers, FontsPerLanguageAndTheirSeparations) {
  Begin({});
  struct Case {
    Val language;
    const char* main;
    const char* header;
  };
  for (const Case& k : {Case{2, "font_pixel_chicago_12", "font_pixel_chicago_24"},
                        Case{4, "font_pixel_chicago_12", "font_pixel_chicago_24"},
                        Case{5, "font_pixel_chicago_12", "font_pixel_chicago_24"},
                        Case{2.7, "font_pixel_chicago_12", "font_pixel_chicago_24"}, Case{-1, "font_m6x11_12", "font_m6x11_24"},
                        Case{8, "font_m6x11_12", "font_m6x11_24"}, Case{100, "font_m6x11_12", "font_m6x11_24"},
                        Case{1, "font_cn_12", "font_cn_24"}, Case{3, "font_ru_12", "font_ru_24"},
                        Case{6, "font_jp_12", "font_jp_24"}, Case{7, "font_ko_9", "font_ko_18"}}) {
    const Val pair = Script("scr_text_get_local_fonts", {k.language});
    EXPECT_EQ(pair[0], Font(k.main)) << k.language;
    EXPECT_EQ(pair[1], Font(k.header)) << k.language;
  }
  // English current: 17.28 and 32.4 (the header's size is not used).
  Script("scr_text_set_fonts", {0}, text_);
  EXPECT_NEAR(w.Get(text_, v::fontSeparationMain).num(), 17.28, 1e-9);
  EXPECT_NEAR(w.Get(text_, v::fontSeparationLarge).num(), 32.4, 1e-9);
  struct Sep {
    const char* font;
    double size, separation;
  };
  for (const Sep& k : {Sep{"font_m6x11_12", 12, 17.28}, Sep{"font_pixel_chicago_12", 5, 15},
                       Sep{"font_ru_12", 12, (12 + 7.2) * 1.2}, Sep{"font_cn_12", 8, 24}, Sep{"font_cn_12", 5, (15 + 2.5) * 1.2},
                       Sep{"font_m6x11_24", 12, 32.4}, Sep{"font_jp_24", 12, 21.6}}) {
    EXPECT_NEAR(Script("scr_font_separation", {Font(k.font), k.size}).num(), k.separation, 1e-9) << k.font << " " << k.size;
  }
  struct Offset {
    double language;
    double offset;
  };
  for (const Offset& k : {Offset{0, 2}, Offset{2, 0}, Offset{4, 0}, Offset{5, 0}, Offset{1, -1}, Offset{6, -1},
                          Offset{3, -2}, Offset{7, 0}}) {
    Script("scr_text_set_fonts", {k.language}, text_);
    EXPECT_EQ(Script("scr_font_offset"), k.offset) << k.language;
  }
  EXPECT_EQ(Script("scr_font_offset", {Font("font_m6x11_24")}), 0);
  // A drawing instance's font fields.
  CInstance* drawer = w.Create("obj_test_anchor", 0, 0);
  Script("scr_font_init", {Font("font_m6x11_12")}, drawer);
  EXPECT_EQ(w.Get(drawer, v::fontSize), 12);
  EXPECT_NEAR(w.Get(drawer, v::separation).num(), 17.28, 1e-9);
}

TEST_F(TextHelpers, AWidthTestAndTheAnimationNames) {
  Begin({});
  w.Call("draw_set_font", {Font("font_m6x11_12")});
  const double width = w.Call("string_width", {"Options"}).num();
  ASSERT_GT(width, 0);
  EXPECT_EQ(Script("scr_text_constrain", {"Options", width}), 0) << "exactly as wide fits";
  EXPECT_EQ(Script("scr_text_constrain", {"Options", width - 1}), 1);
  EXPECT_EQ(Str("scr_string_debug", {0}), "idle");
  EXPECT_EQ(Str("scr_string_debug", {13.7}), "climbDown");
  EXPECT_EQ(Str("scr_string_debug", {25}), "thrownSprint");
  EXPECT_EQ(Str("scr_string_debug", {26}), "DEFAULT");
  EXPECT_EQ(Str("scr_string_debug", {-1}), "DEFAULT");
}

TEST_F(TextHelpers, LineBreaksAtSpacesOrByCount) {
  Begin({});
  struct Case {
    std::string text;
    double maxLine, maxBack;
    std::string result;
  };
  const std::vector<Case> cases = {
      {"The quick brown fox jumps over the lazy dog", 12, 15, "The quick# brown fox# jumps over the# lazy dog"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 5, 3, "ABCDE#FGHIJ#KLMNO#PQRST#UVWXYZ"},
      {"abc#defghijklmnop", 5, 3, "abc#defgh#ijklm#nop"},
      {"a dddd bb", 3, 10, "a# dddd# bb"},
      {"tiny", 12, 15, "tiny"},
      {"", 12, 15, ""},
  };
  CInstance* caller = w.Create("obj_test_anchor", 0, 0);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    EXPECT_EQ(Script("scr_linebreak", {k.text, k.maxLine, k.maxBack}, caller).text(), k.result);
    EXPECT_EQ(w.Get(caller, v::text).text(), k.result) << "the caller's text holds the result";
  }
  // Sixty Chinese characters: three lines of twenty.
  std::string sixty;
  for (int i = 0; i < 60; ++i) sixty += "字";
  std::string twenty;
  for (int i = 0; i < 20; ++i) twenty += "字";
  EXPECT_EQ(Script("scr_linebreak", {sixty, 20, 25}, caller).text(), twenty + "#" + twenty + "#" + twenty);
}

TEST_F(TextHelpers, JapaneseBreaksAfterPunctuationOrBeforeMarkers) {
  Begin({});
  const std::string text = "あいうえお。かきくけこ、さしすせそ。たちつてと！なにぬねの？はひふへほ…まみむめも，やゆよ";
  struct Case {
    std::vector<Val> args;
    std::string result;
  };
  const std::vector<Case> cases = {
      {{text, 4},
       "あいうえお。#かきくけこ、#さしすせそ。#たちつてと！#なにぬねの？#はひふへほ…#まみむめも，やゆよ"},
      {{text, 12}, "あいうえお。かきくけこ、さしすせそ。#たちつてと！なにぬねの？はひふへほ…#まみむめも，やゆよ"},
      {{"ab#cd#ef##gh #ij", 10, 1, 1}, "ab #cd #ef##gh #ij"},
      {{"ab#cd#ef##gh #ij", 10, 0, 1}, "ab##cd##ef##gh #ij"},
      {{"#ab", 10, 0, 1}, "#ab"},
      {{"no marks at all in this line", 2}, "no marks at all in this line"},
      {{"", 2}, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.args[0].text());
    EXPECT_EQ(Str("scr_linebreak_jp", k.args), k.result);
  }
}

TEST_F(TextHelpers, LoadScreenStoryTextsByRoom) {
  for (const char* room : {"room_palace_lobby", "room_palace_boss", "room_forest_iria_plain", "room_palace_reactor",
                           "room_cave_bama_passage_09_04"}) {
    w.AddRoom(RoomSpec{.name = room});
  }
  std::string sixty, twenty;
  for (int i = 0; i < 60; ++i) sixty += "宫";
  for (int i = 0; i < 20; ++i) twenty += "宫";
  Begin({{"loadRoomPalace", {{"English", "The palace."}, {"Chinese", sixty}}},
         {"loadRoomThrone", {{"English", "The throne."}, {"Chinese", "王座"}}},
         {"loadRoomIriaPlain", {{"English", "The plain."}}}});
  const std::vector<ScriptCall>& lineBreaks = w.SpyScript("scr_linebreak");
  struct Case {
    const char* room;
    double fraction;  // added to the room's index
    Val language;
    std::string text;
    size_t breaks;  // calls of the line breaker
  };
  const std::vector<Case> cases = {
      {"room_palace_lobby", 0, 0, "The palace.", 0},
      {"room_palace_boss", 0, 0, "The throne.", 0},
      {"room_forest_iria_plain", 0.9, 0, "The plain.", 0},
      {"room_palace_reactor", 0, 0, "", 0},
      {"room_cave_bama_passage_09_04", 0, 0, "", 0},
      {"room_test", 0, 0, "", 0},
      {"room_palace_lobby", 0, 1, "The palace.", 1},  // the map still holds the English texts
      {"room_palace_reactor", 0, 1, "", 0},
      {"room_palace_lobby", 0, "1", "The palace.", 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.room) + " in " + k.language.text());
    const double room = w.RoomIndex(k.room);
    ASSERT_GE(room, 0);
    w.SetGlobal(v::language, k.language);
    const size_t before = lineBreaks.size();
    EXPECT_EQ(Script("scr_load_screen_story_text", {room + k.fraction}), 0);
    EXPECT_EQ(lineBreaks.size() - before, k.breaks);
    EXPECT_EQ(w.Global(v::loadScreenStoryText).text(), k.text);
  }
  w.SetGlobal(v::language, 0);
  Script("scr_load_screen_story_text");  // the current room, room_test
  EXPECT_EQ(w.Global(v::loadScreenStoryText).text(), "");

  // In Chinese a sixty-character text comes back as three lines of twenty.
  Script("scr_language_change", {1}, text_);
  Script("scr_load_screen_story_text", {w.RoomIndex("room_palace_lobby")});
  EXPECT_EQ(w.Global(v::loadScreenStoryText).text(), twenty + "#" + twenty + "#" + twenty);
  Script("scr_load_screen_story_text", {w.RoomIndex("room_palace_boss")});
  EXPECT_EQ(w.Global(v::loadScreenStoryText).text(), "王座");
}

TEST_F(TextHelpers, TheVersePagesFollowTheLanguage) {
  std::vector<LanguageEntry> entries;
  const std::vector<std::pair<std::string, int>> verses = {
      {"poetryFireCapture", 3}, {"poetryWaterBubble", 4}, {"poetryWaterIce", 4}, {"poetryFireDemon", 4}, {"poetryEnding", 3}};
  for (const auto& [name, pages] : verses) {
    for (int p = 0; p < pages; ++p) {
      const std::string key = name + std::to_string(p);
      entries.push_back({key, {{"English", "en " + key}, {"German", "de " + key}}});
    }
  }
  Begin(entries);
  for (const auto& [name, pages] : verses) {
    const Val array = w.Var(text_, name);
    EXPECT_EQ(w.Call("array_length_1d", {array}), pages) << name;
    EXPECT_EQ(array[pages - 1].text(), "en " + name + std::to_string(pages - 1));
  }
  EXPECT_EQ(Val(w.Get(text_, v::poetryVineTrap)[2]).text(), "undefined") << "a page missing from the file";
  Script("scr_language_change", {2});
  Script("scr_language_change", {2});
  EXPECT_EQ(w.Call("array_length_1d", {w.Get(text_, v::poetryWaterIce)}), 4);
  EXPECT_EQ(Val(w.Get(text_, v::poetryWaterIce)[3]).text(), "de poetryWaterIce3");
  // The English start-up verses are separate globals.
  Script("scr_init_poetry");
  EXPECT_TRUE(is_string(w.Global(v::poetryFireCapture)));
  EXPECT_EQ(Val(w.Get(text_, v::poetryFireCapture)[0]).text(), "de poetryFireCapture0");
  EXPECT_NE(w.Global(v::poetryFireCapture).text().find("#\r\n"), std::string::npos) << "stanzas end in #, lines in CR LF";
}

TEST_F(TextHelpers, TheDrawStateResetSetsTheSixStandardValues) {
  Begin({});
  for (const Val& font : {Font("font_ru_12"), Val(Font("font_m6x11_12").num() + 0.7)}) {
    w.SetGlobal(v::fontMain, font);
    w.ClearDrawLog();
    EXPECT_EQ(Script("scr_draw_reset"), 0);
    const std::vector<DrawCall>& log = w.DrawLog();
    ASSERT_EQ(log.size(), 6u);
    const std::vector<std::pair<std::string, Val>> expected = {
        {"draw_set_colour", 16777215}, {"draw_set_blend_mode", 0}, {"draw_set_font", std::floor(font.num())},
        {"draw_set_alpha", 1},         {"draw_set_halign", 0},     {"draw_set_valign", 1}};
    for (size_t i = 0; i < 6; ++i) {
      EXPECT_EQ(log[i].name, expected[i].first);
      EXPECT_EQ(log[i].args.at(0), expected[i].second) << log[i].name;
    }
  }
}

}  // namespace
}  // namespace kv::game::test

namespace kv::game::test {
namespace {

class TextEffects : public ::testing::Test, public TextWorld {
 protected:
  void SetUp() override {
    WriteLanguageFile(LanguageJson({}));
    ASSERT_TRUE(Start());
    w.Call("draw_set_font", {w.Call("asset_get_index", {"font_m6x11_12"})});
  }
  // The draw calls of one script call.
  std::vector<DrawCall> Drawn(const std::string& script, const std::vector<Val>& args) {
    w.ClearDrawLog();
    EXPECT_EQ(Script(script, args), 0);
    return w.DrawLog();
  }
};

// Seven copies in the outline colour (or one shadow), then the text in its
// colour, in the plain, wrapped or fitted form; the colour stays the text's.
TEST_F(TextEffects, OutlinedTextDrawsItsCopiesThenTheText) {
  using Calls = std::vector<std::pair<std::string, std::vector<Val>>>;
  auto plain = [](double x, double y) { return std::make_pair(std::string("draw_text"), std::vector<Val>{x, y, "Hi"}); };
  auto wrapped = [](double x, double y) {
    return std::make_pair(std::string("draw_text_ext"), std::vector<Val>{x, y, "Hi", 20, 100});
  };
  auto colour = [](double c) { return std::make_pair(std::string("draw_set_colour"), std::vector<Val>{c}); };
  struct Case {
    const char* name;
    std::vector<Val> args;
    Calls calls;
  };
  const std::vector<Case> cases = {
      {"three arguments: white on a black outline, the lower edge thicker",
       {10.7, 20.2, "Hi"},
       {colour(0), plain(10, 21), plain(10, 19), plain(11, 20), plain(9, 20), plain(10, 22), plain(11, 22),
        plain(9, 22), colour(16777215), plain(10, 20)}},
      {"a drop shadow two pixels down and right",
       {10, 20, "Hi", 255, 65280, 2, 1},
       {colour(65280), plain(12, 22), colour(255), plain(10, 20)}},
      {"offset 0: four copies in place and three one lower",
       {10, 20, "Hi", 255, 0, 0, 0},
       {colour(0), plain(10, 20), plain(10, 20), plain(10, 20), plain(10, 20), plain(10, 21), plain(10, 21),
        plain(10, 21), colour(255), plain(10, 20)}},
      {"wrapped: the corners no lower than the sides",
       {10, 20, "Hi", 255, 0, 1, 0, 1, 20, 100},
       {colour(0), wrapped(10, 21), wrapped(10, 19), wrapped(11, 20), wrapped(9, 20), wrapped(10, 22),
        wrapped(11, 21), wrapped(9, 21), colour(255), wrapped(10, 20)}},
      {"fit asked for by a narrow text: wrapped, unscaled",
       {10, 20, "Hi", 255, 0, 1, 0, 1, 20, 100, 1},
       {colour(0), wrapped(10, 21), wrapped(10, 19), wrapped(11, 20), wrapped(9, 20), wrapped(10, 22),
        wrapped(11, 21), wrapped(9, 21), colour(255), wrapped(10, 20)}},
      {"fit asked for by a narrow text without the wrapped form: plain",
       {10, 20, "Hi", 255, 0, 1, 0, 0, 20, 100, 1},
       {colour(0), plain(10, 21), plain(10, 19), plain(11, 20), plain(9, 20), plain(10, 22), plain(11, 22),
        plain(9, 22), colour(255), plain(10, 20)}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const std::vector<DrawCall> log = Drawn("scr_draw_text_outline", k.args);
    ASSERT_EQ(log.size(), k.calls.size());
    for (size_t i = 0; i < log.size(); ++i) {
      EXPECT_EQ(log[i].name, k.calls[i].first) << i;
      EXPECT_EQ(log[i].args, k.calls[i].second) << i;
    }
  }

  // A text wider than the width is squeezed: scale width / w0, wrap width
  // width × (w0 / width + 0.1), on every pass.
  const std::string wide = "A rather long line of text";
  const double w0 = w.Call("string_width", {wide}).num();
  ASSERT_GT(w0, 30);
  const double width = w0 * 2 / 3;
  const std::vector<DrawCall> log = Drawn("scr_draw_text_outline", {0, 0, wide, 255, 0, 1, 0, 0, 18, width, 1});
  ASSERT_EQ(log.size(), 10u);
  for (size_t i : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 9u}) {
    ASSERT_EQ(log[i].name, "draw_text_ext_transformed") << i;
    EXPECT_NEAR(log[i].args.at(4).num(), width * 1.6, 1e-9);
    EXPECT_NEAR(log[i].args.at(5).num(), 2.0 / 3.0, 1e-9);
    EXPECT_EQ(log[i].args.at(6), 1);
    EXPECT_EQ(log[i].args.at(7), 0);
  }
  EXPECT_EQ(log[7].args.at(1), 1) << "the corners no lower than the sides in the fitted form";
}

// Letters evenly along the path by position, each turned towards the place
// two letters on.
TEST_F(TextEffects, CurvedTextStandsLetterByLetterAlongThePath) {
  const Val path = w.Call("path_add");
  w.Call("path_add_point", {path, 0, 0, 100});
  w.Call("path_add_point", {path, 100, 100, 100});
  w.Call("path_set_closed", {path, false});
  struct Letter {
    double x, y;
    const char* letter;
  };
  struct Case {
    Val text;
    std::vector<Letter> letters;
  };
  const std::vector<Case> cases = {
      {"abcd", {{0, 0, "a"}, {25, 25, "b"}, {50, 50, "c"}, {75, 75, "d"}}},
      {"a", {{0, 0, "a"}}},
      {"", {}},
      {7, {}},  // not a text: nothing but the added space
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text.text());
    const std::vector<DrawCall> log = Drawn("scr_draw_text_curve", {path, k.text});
    ASSERT_EQ(log.size(), k.letters.size());
    for (size_t i = 0; i < log.size(); ++i) {
      EXPECT_EQ(log[i].name, "draw_text_transformed");
      EXPECT_NEAR(log[i].args.at(0).num(), k.letters[i].x, 1e-6);
      EXPECT_NEAR(log[i].args.at(1).num(), k.letters[i].y, 1e-6);
      EXPECT_EQ(log[i].args.at(2).text(), k.letters[i].letter);
      EXPECT_EQ(log[i].args.at(3), 1);
      EXPECT_EQ(log[i].args.at(4), 1);
      EXPECT_NEAR(log[i].args.at(5).num(), 315, 1e-6) << "down the diagonal, to the path's end at the last";
    }
  }
  // A path that does not exist puts every letter at (-1, -1).
  const std::vector<DrawCall> lost = Drawn("scr_draw_text_curve", {path.num() + 50, "ab"});
  ASSERT_EQ(lost.size(), 2u);
  for (const DrawCall& call : lost) {
    EXPECT_EQ(call.args.at(0), -1);
    EXPECT_EQ(call.args.at(1), -1);
  }
}

}  // namespace
}  // namespace kv::game::test
