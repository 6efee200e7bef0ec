// The text table: the start language and its column, the lookup and its
// placeholder forms, the language change, damaged language files, and the
// language file the game ships.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "game/core/api/api.h"
#include "tests/game/ui/text_world.h"

namespace kv::game::test {
namespace {

// A key with a text in every column: the column's name followed by the key.
LanguageEntry Everywhere(const std::string& key) {
  LanguageEntry e{key, {}};
  for (const std::string& column : LanguageColumns()) e.texts.push_back({column, column + ":" + key});
  return e;
}

const std::vector<LanguageEntry>& Entries() {
  static const std::vector<LanguageEntry> entries = {
      Everywhere("commonInterfaceBack"), Everywhere("generalTip10"), Everywhere("title"),
      {"controlHoldToSprint", {{"English", "{KEY} hold to sprint"}, {"Japanese", "{KEY} 長押しでダッシュ"}}},
      {"controlHoldToAim", {{"English", "hold to aim"}}},
      {"bounces", {{"English", "A{VALUE_BOUNCES}B"}}},
      {"plain", {{"English", "no placeholder here"}}},
      {"two", {{"English", "a{VALUE_BOUNCES}b{VALUE_LENGTH}c"}}},
      {"unknown", {{"English", "x{VALUE_NOTHING}y"}}},
      {"englishOnly", {{"English", "only English"}}},
      {"12", {{"English", "twelve"}}},
      {"gamepadFace1PC", {{"English", "PC"}}},
      {"gamepadFace1Xbox", {{"English", "Xbox"}}},
      {"gamepadFace1PS4", {{"English", "PS4"}}},
      {"gamepadFace1Switch", {{"English", "Switch"}}},
  };
  return entries;
}

class TextLookup : public ::testing::Test, public TextWorld {
 protected:

  // Starts the world and makes the text controller with the file and the saved language.
  CInstance* StartIn(std::optional<double> saved, const std::string& extra = "") {
    std::string json = LanguageJson(Entries());
    if (!extra.empty()) json = extra;
    WriteLanguageFile(json);
    if (saved) SaveLanguage(*saved);
    EXPECT_TRUE(Start());
    return TextController();
  }
  Val Lang(const std::vector<Val>& args) { return Script("lang", args); }
};

TEST(TextLookupWorlds, TheTextControllerStartsInTheSavedLanguageWithItsFontsAndColumn) {
  struct Case {
    std::optional<double> saved;
    double language;        // the global as read
    const char* column;     // whose texts the map holds
    const char* mainFont, *largeFont;
  };
  const std::vector<Case> cases = {
      {std::nullopt, 0, "English", "font_m6x11_12", "font_m6x11_24"},
      {2, 2, "German", "font_pixel_chicago_12", "font_pixel_chicago_24"},
      {6, 6, "Japanese", "font_jp_12", "font_jp_24"},
      {1, 1, "Chinese", "font_cn_12", "font_cn_24"},
      {3, 3, "Russian", "font_ru_12", "font_ru_24"},
      {7, 7, "Korean", "font_ko_9", "font_ko_18"},
      {9, 9, "English", "font_m6x11_12", "font_m6x11_24"},    // outside 0..7: English, kept as read
      {2.7, 2.7, "German", "font_pixel_chicago_12", "font_pixel_chicago_24"},  // truncated where used
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.column + std::string(" / ") + Val(k.language).text());
    TextWorld t;
    t.WriteLanguageFile(LanguageJson(Entries()));
    if (k.saved) t.SaveLanguage(*k.saved);
    ASSERT_TRUE(t.Start());
    CInstance* controller = t.TextController();
    EXPECT_EQ(t.w.Global(v::language), k.language);
    EXPECT_EQ(t.Script("lang", {"title"}).text(), std::string(k.column) + ":title");
    EXPECT_EQ(t.w.Get(controller, v::commonInterfaceBack).text(), std::string(k.column) + ":commonInterfaceBack");
    EXPECT_EQ(t.w.Global(v::currentTip).text(), std::string(k.column) + ":generalTip10");
    EXPECT_EQ(t.w.Global(v::currentTipNumber), 10);
    EXPECT_EQ(t.w.Global(v::fontMain), t.w.Call("asset_get_index", {k.mainFont}));
    EXPECT_EQ(t.w.Global(v::fontLarge), t.w.Call("asset_get_index", {k.largeFont}));
    EXPECT_EQ(t.w.Get(controller, v::maxWidthConfirmTooltip), 280);
    EXPECT_EQ(t.w.Get(controller, v::maxWidthOptionsDescription), 810);
    EXPECT_EQ(t.w.Get(controller, v::optionsMenuHeightCutoff), 20);
  }
}

TEST_F(TextLookup, TheNameTableAndTheColumnKeys) {
  CInstance* controller = StartIn(std::nullopt);
  const Val names = w.Get(controller, v::language);
  EXPECT_EQ(names.at(0, 3).text(), "Russian");
  EXPECT_EQ(names.at(3, 0).text(), "A\xD0\xBD\xD0\xB3\xD0\xBB\xD0\xB8\xD0\xB9\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9");
  EXPECT_EQ(names[5].text(), "French");
  const std::vector<std::string> diagonal = {"English", "中文", "Deutsch", "Русский", "Español", "Français", "日本語", "한국어"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(names.at(i, i).text(), diagonal[static_cast<size_t>(i)]);
  // Column keys: row 0, truncated, English outside 0..7.
  const std::vector<std::pair<Val, std::string>> keys = {{0, "English"}, {2.7, "German"}, {7, "Korean"},
                                                         {8, "English"}, {-1, "English"}, {"3", "Russian"}};
  for (const auto& [index, key] : keys) EXPECT_EQ(Script("scr_language_get_string", {index}).text(), key);
  EXPECT_FALSE(w.ReadSave("savedefault.ini").has_value()) << "the Create never writes the defaults file";
}

TEST_F(TextLookup, LangFillsTheFirstPlaceholderOnRequest) {
  StartIn(std::nullopt);
  w.SetGlobal(v::abilities, Val());
  Val abilities;
  abilities.at(0, 1) = 2;  // fire bounce at level 2: "{VALUE_BOUNCES}" reads 2
  w.SetGlobal(v::abilities, abilities);
  struct Case {
    std::vector<Val> args;
    std::string text;
  };
  const std::vector<Case> cases = {
      {{"bounces"}, "A{VALUE_BOUNCES}B"},
      {{"bounces", 1}, "A2B"},
      {{"bounces", 1, 0, 0}, "A"},
      {{"bounces", 1, 0, 1}, "B"},
      {{"bounces", 1, 0, 2}, "2"},
      {{"bounces", 1, 0, 1, 0}, "B"},  // the fifth argument changes nothing
      {{"bounces", 1, 0, 0, 1}, "A"},
      {{"bounces", 0, 1}, "A{VALUE_BOUNCES}B"},  // no split: asArray is not read
      {{"plain", 1}, "no placeholder here"},
      {{"two", 1}, "a2b{VALUE_LENGTH}c"},  // only the first placeholder
      {{"unknown", 1}, "x{VALUE_NOTHING}y"},
      {{"missing"}, "undefined"},
      {{"englishOnly"}, "only English"},
      {{12}, "twelve"},  // a number key is its text form
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    EXPECT_EQ(Lang(k.args).text(), k.text);
  }
  const Val pieces = Lang({"bounces", 1, 1});
  EXPECT_EQ(pieces[0].text(), "A");
  EXPECT_EQ(pieces[1].text(), "B");
  EXPECT_EQ(pieces[2].text(), "2");
  const Val plain = Lang({"plain", 1, 1});
  EXPECT_EQ(plain[0].text(), "no placeholder here");
  EXPECT_EQ(plain[1].text(), "");
  EXPECT_EQ(plain[2].text(), "");
}

TEST_F(TextLookup, AMissingColumnNumbersAndOtherMapsGiveTheirTextForms) {
  const std::string json =
      "{ \"englishOnly\": { \"English\": \"only English\" }, \"three\": { \"Russian\": 3 },"
      " \"half\": { \"Russian\": 2.5 } }";
  StartIn(3, json);
  EXPECT_EQ(Lang({"englishOnly"}).text(), "undefined");
  EXPECT_EQ(Lang({"three"}).text(), "3");
  EXPECT_EQ(Lang({"half"}).text(), "2.50");
  // A map given as the eighth argument; one that names nothing gives "undefined".
  Val own = w.Call("ds_map_create");
  w.Call("ds_map_add", {own, "k", "mine"});
  EXPECT_EQ(Lang({"k", 0, 0, -1, 0, 0, "", own}).text(), "mine");
  EXPECT_EQ(Lang({"k", 0, 0, -1, 0, 0, "", k::noone}).text(), "undefined");
}

TEST_F(TextLookup, WithoutATextControllerLangGivesTheNumberZero) {
  WriteLanguageFile(LanguageJson(Entries()));
  ASSERT_TRUE(Start());
  Val text = Lang({"title"});
  EXPECT_TRUE(text.is_number());
  EXPECT_EQ(text, 0);
  EXPECT_TRUE(Script("scr_language_get_string", {2}).is_undefined());
}

TEST_F(TextLookup, PlatformVariantsOfAKey) {
  StartIn(std::nullopt);
  struct Case {
    double platform;
    Val base;
    const char* text;
  };
  const std::vector<Case> cases = {{1, "gamepadFace1", "Xbox"}, {2, "gamepadFace1", "PS4"},
                                   {4, "gamepadFace1", "Switch"}, {5, "gamepadFace1", "PC"},
                                   {3, "gamepadFace1", "PC"},     {2, "", "PC"}, {2.9, "gamepadFace1", "PS4"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.platform);
    w.SetGlobal(v::platform, k.platform);
    EXPECT_EQ(Lang({"gamepadFace1PC", 0, 0, 0, 0, 1, k.base}).text(), k.text);
  }
}

TEST_F(TextLookup, ALanguageChangeRebuildsTheMapAndTheCommonTexts) {
  CInstance* controller = StartIn(std::nullopt);
  EXPECT_EQ(w.Get(controller, v::controlHoldToSprint).text(), " hold to sprint");  // after the placeholder
  EXPECT_EQ(w.Get(controller, v::controlHoldToAim).text(), "hold to aim");  // no placeholder: the whole text

  EXPECT_EQ(Script("scr_language_change", {6}), 0);
  EXPECT_EQ(w.Global(v::language), 6);
  EXPECT_EQ(w.Get(controller, v::commonInterfaceBack).text(), "Japanese:commonInterfaceBack");
  EXPECT_EQ(w.Get(controller, v::controlHoldToSprint).text(), " 長押しでダッシュ");
  EXPECT_EQ(w.Get(controller, v::controlHoldToAim).text(), "undefined");  // no Japanese column
  EXPECT_EQ(w.Global(v::fontMain), w.Call("asset_get_index", {"font_jp_12"}));
  EXPECT_TRUE(truthy(w.Call("ds_exists", {w.Get(controller, v::map_local_common), 1})));

  // Each change destroys the previous map: the maps alive do not grow.
  const Val probe = w.Call("ds_map_create");
  w.Call("ds_map_destroy", {probe});
  for (int i = 0; i < 5; ++i) Script("scr_language_change", {i % 2 == 0 ? 2 : 0});
  const Val again = w.Call("ds_map_create");
  EXPECT_EQ(again, probe) << "the first free map handle is the same as before the changes";

  // Outside 0..7: the English column, the language kept as given.
  Script("scr_language_change", {9});
  EXPECT_EQ(w.Global(v::language), 9);
  EXPECT_EQ(Lang({"title"}).text(), "English:title");
}

TEST_F(TextLookup, WithoutATextControllerAChangeSetsOnlyTheLanguage) {
  WriteLanguageFile(LanguageJson(Entries()));
  ASSERT_TRUE(Start());
  const Val font = w.Global(v::fontMain);
  EXPECT_EQ(Script("scr_language_change", {4}), 0);
  EXPECT_EQ(w.Global(v::language), 4);
  EXPECT_EQ(w.Global(v::fontMain), font);
}

// Damaged or odd language files: each read ends, and lookups give texts or "undefined".
TEST(TextLookupWorlds, LanguageFilesOfEveryShapeAreReadToTheEnd) {
  struct Case {
    const char* name;
    std::optional<std::string> file;  // none: no file at all
    const char* title;                // lang("title") afterwards
  };
  const std::vector<Case> cases = {
      {"no file", std::nullopt, "undefined"},
      {"empty", std::string(""), "undefined"},
      {"not JSON", std::string("this is not a table"), "undefined"},
      {"an array", std::string("[1, 2, 3]"), "undefined"},
      {"texts instead of columns", std::string("{ \"title\": \"flat\" }"), "undefined"},
      {"numbers instead of columns", std::string("{ \"title\": 0, \"other\": 1 }"), "undefined"},
      {"a byte-order mark", std::string("\xEF\xBB\xBF{ \"title\": { \"English\": \"bom\" } }"), "bom"},
      {"over many lines", std::string("{\r\n \"title\":\r\n {\r\n \"English\":\r\n \"lines\"\r\n }\r\n}\r\n"), "lines"},
      {"a string broken over two lines", std::string("{ \"title\": { \"English\": \"jo\nined\" } }"), "joined"},
      {"carriage returns alone: the first line only", std::string("{ \"title\": { \"English\": \"cr\" } }\r{ garbage"),
       "cr"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TextWorld t;
    if (k.file) t.WriteLanguageFile(*k.file);
    ASSERT_TRUE(t.Start());
    CInstance* controller = t.TextController();
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(truthy(t.w.Call("ds_exists", {t.w.Get(controller, v::map_local_common), 1})));
    EXPECT_EQ(t.Script("lang", {"title"}).text(), k.title);
    if (!k.file) {
      EXPECT_NE(t.w.DebugOutput().find("Failed to open file"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace kv::game::test

namespace kv::game::test {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every key the game's code looks up by a literal: scr::lang(c, "key" ...).
std::set<std::string> LiteralKeys() {
  std::set<std::string> keys;
  const std::regex call(R"re(scr::lang\(\s*c\s*,\s*"([^"]+)")re");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(KV_GAME_SOURCE_DIR)) {
    if (entry.path().extension() != ".cpp") continue;
    const std::string source = ReadFile(entry.path());
    for (auto m = std::sregex_iterator(source.begin(), source.end(), call); m != std::sregex_iterator(); ++m) {
      keys.insert((*m)[1].str());
    }
  }
  return keys;
}

// The keys the text code builds from stems and tables.
std::vector<std::string> BuiltKeys() {
  std::vector<std::string> keys = {"objectiveMainFinalString", "objectiveOptionalFinalString",
                                   "tutPopupCoopDistanceFinal", "boxPopupRemainsDiscovered", "menuTimeFormat"};
  for (int tip = 1; tip <= 30; ++tip) keys.push_back("generalTip" + std::to_string(tip));
  for (const char* room :
       {"IriaPlain", "BrevisPass", "KumbaGorge", "MendoLevee", "NaviaBasin", "Elsewhere", "DubraTrench",
        "MouthOfUahm", "BamaPassage", "LubriGrotto", "ObreCavern", "DeiraFalls", "NeriiTomb", "OsmoAven",
        "SulphurMines", "AmbiaMoraine", "FelidaeCrevice", "RezerodRise", "FennPlateau", "MedoSubpeak",
        "VindiusRidge", "BobcatPits", "Downtown", "Crematorium", "Mansion", "Prison", "Palace", "Throne"}) {
    keys.push_back(std::string("loadRoom") + room);
  }
  return keys;
}

// The 55 texts the language change keeps on the controller and the verse pages.
const std::vector<std::string>& ControllerTexts() {
  static const std::vector<std::string> names = {
      "commonInterfaceSelect", "commonInterfaceBack", "commonInterfaceContinue", "commonInterfaceYes",
      "commonInterfaceNo", "commonInterfaceNext", "commonInterfacePrevious", "commonInterfaceCancel",
      "commonInterfaceEquip", "commonInterfaceEquipped", "commonInterfaceUnequip", "commonInterfaceChange",
      "commonInterfaceAvailable", "commonInterfaceUnavailable", "commonInterfaceReplay", "commonInterfaceBegin",
      "commonTermFire", "commonTermWater", "commonTermEarth", "commonTermAir", "commonTermSpirit",
      "commonTermShard", "commonTermShards", "commonTermShardShort", "objectiveMain", "objectiveSecondaryOptional",
      "objectiveSecondaryUndetected", "objectiveSecondaryNoKills", "objectiveSecondaryNoRestarts",
      "objectiveSecondarySpeedrun", "objectiveSecondaryUpgradeStatue", "objectiveSecondaryVillagersRescued",
      "controlAimIcon", "controlThrowIcon", "controlReleaseToThrow", "controlReleaseToEmbraceElement",
      "controlHoldToSprint", "controlHoldToAim", "controlHoldToTargetElement", "controlHoldToTransplant",
      "controlHoldToSmokeRide", "controlHoldToDropDisguise", "controlHoldToWhistleStop",
      "controlTapToWhistleFollow", "controlTapToDrop", "controlFocusCamera", "controlAttack", "controlTransplant",
      "controlParachute", "controlFireJump", "controlSmokeBomb", "controlFireball", "controlIce", "controlWater",
      "controlGrowl"};
  return names;
}

TEST(TextLookupWorlds, TheShippedLanguageFileHoldsEveryTextTheGameNamesInEveryLanguage) {
  const std::string file = ReadFile(KV_SHIPPED_LANGUAGE_FILE);
  ASSERT_FALSE(file.empty());
  TextWorld t;
  t.WriteLanguageFile(file);
  ASSERT_TRUE(t.Start());
  CInstance* controller = t.TextController();
  ASSERT_NE(controller, nullptr);
  ASSERT_EQ(ControllerTexts().size(), 55u);

  std::set<std::string> keys = LiteralKeys();
  for (const std::string& key : BuiltKeys()) keys.insert(key);
  ASSERT_GT(keys.size(), 60u);
  for (int language = 0; language < 8; ++language) {
    SCOPED_TRACE(LanguageColumns()[static_cast<size_t>(language)]);
    t.Script("scr_language_change", {language});
    // Every key of the file has a text in this column.
    const Val map = t.w.Get(controller, v::map_local_common);
    int count = 0;
    for (Val key = t.w.Call("ds_map_find_first", {map}); !is_undefined(key);
         key = t.w.Call("ds_map_find_next", {map, key})) {
      EXPECT_TRUE(is_string(t.w.Call("ds_map_find_value", {map, key}))) << key.text();
      ++count;
    }
    EXPECT_GT(count, 200);
    for (const std::string& key : keys) EXPECT_NE(t.Script("lang", {key}).text(), "undefined") << key;
    for (const std::string& name : ControllerTexts()) {
      EXPECT_NE(t.w.Var(controller, name).text(), "undefined") << name;
    }
    for (const char* verse : {"poetryFireCapture", "poetryWaterBubble", "poetryWaterIce", "poetryFireDemon",
                              "poetryEnding", "poetryVineTrap", "poetrySpirit"}) {
      const Val pages = t.w.Var(controller, verse);
      const int length = static_cast<int>(t.w.Call("array_length_1d", {pages}).num());
      for (int p = 0; p < length; ++p) EXPECT_NE(Val(pages[p]).text(), "undefined") << verse << p;
    }
    // The composite texts come out whole.
    EXPECT_EQ(t.Script("scr_language_remains_string", {2, 5}).text().find('{'), std::string::npos);
    EXPECT_EQ(t.Script("scr_language_coop_distance_string", {"3"}).text().find('{'), std::string::npos);
  }
}

}  // namespace
}  // namespace kv::game::test
