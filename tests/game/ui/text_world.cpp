#include "tests/game/ui/text_world.h"

#include <gtest/gtest.h>

#include "game/core/api/api.h"
#include "tests/game/core/controller_world.h"

namespace kv::game::test {

namespace {

std::string Quote(const std::string& text) {
  std::string out = "\"";
  for (char ch : text) {
    if (ch == '"' || ch == '\\') out += '\\';
    out += ch;
  }
  return out + "\"";
}

}  // namespace

std::string LanguageJson(const std::vector<LanguageEntry>& entries) {
  std::string out = "{\n";
  for (size_t i = 0; i < entries.size(); ++i) {
    out += "  " + Quote(entries[i].key) + ": {";
    for (size_t j = 0; j < entries[i].texts.size(); ++j) {
      out += (j > 0 ? ", " : " ") + Quote(entries[i].texts[j].first) + ": " + Quote(entries[i].texts[j].second);
    }
    out += i + 1 < entries.size() ? " },\n" : " }\n";
  }
  return out + "}\n";
}

const std::vector<std::string>& LanguageColumns() {
  static const std::vector<std::string> columns = {"English", "Chinese", "German", "Russian",
                                                   "Spanish", "French",  "Japanese", "Korean"};
  return columns;
}

TextWorld::TextWorld() {
  for (const char* o : {"obj_text_controller", "obj_text", "obj_player", "obj_enemy", "obj_display_controller",
                        "obj_text_popup", "obj_readable_popup", "obj_tutorial_control_icon", "obj_menu_item_upgrade"}) {
    w.UseObject(o);
  }
  UseGlobalController(w);
  for (const char* f : {"font_m6x11_12", "font_m6x11_24", "font_pixel_chicago_12", "font_pixel_chicago_24", "font_ru_12",
                        "font_ru_24", "font_cn_12", "font_cn_24", "font_jp_12", "font_jp_24", "font_ko_9", "font_ko_18"}) {
    w.AddFont(f);
  }
  for (const char* s : {"snd_ui_tutorial_popup", "snd_temp_speech_tone_new5"}) w.AddSound(s);
  w.AddObject(ObjectSpec{.name = "obj_test_anchor"});

  // Stand-ins for the tutorial framework (a later part of the game): the
  // copies of the global controller's state that the speech box keeps.
  w.FakeScript("scr_tutorial_global_to_local_create", [](Ctx& c, Args) {
    c[v::globalControllerExists] = 0;
    c[v::player1] = k::noone;
    c[v::player2] = k::noone;
    c[v::player1Exists] = 0;
    c[v::player2Exists] = 0;
    c[v::coop] = 0;
    c[v::paused] = 0;
    c[v::menu] = 0;
    c[v::allowPlayerMovement] = 1;
    return Val(0);
  });
  w.FakeScript("scr_tutorial_global_control_check", [](Ctx& c, Args) {
    c[v::globalControllerExists] = exists(c, obj::obj_global_controller) ? 1 : 0;
    return Val(c[v::globalControllerExists]);
  });
  w.FakeScript("scr_tutorial_global_to_local_step", [](Ctx& c, Args) {
    auto controller = inst(c, obj::obj_global_controller);
    for (VarSlot slot : {v::player1, v::player2, v::coop, v::paused, v::menu, v::allowPlayerMovement}) {
      c[slot] = controller[slot];
    }
    c[v::player1Exists] = exists(c, c[v::player1]) ? 1 : 0;
    c[v::player2Exists] = exists(c, c[v::player2]) ? 1 : 0;
    return Val();
  });
}

bool TextWorld::Start() {
  if (!w.Load()) return false;
  SeedControllerGlobals(w);
  w.SetGlobal(v::soundVolume, 1);
  w.SetGlobal(v::voiceVolume, 1);
  w.SetGlobal(v::enemyTextSubtitle, 1);
  w.SetGlobal(v::textBoxColours, 1);
  w.SetGlobal(v::drawGUI, 1);
  w.SetGlobal(v::drawSpeechBoxes, 1);
  w.SetGlobal(v::speechVocalisations, 1);
  w.SetGlobal(v::speechSynthesised, 1);
  w.SetGlobal(v::voicesNPC, 0);
  w.SetGlobal(v::voicesUtterances, 1);
  w.SetGlobal(v::singleScreenOffset, 32);
  w.SetGlobal(v::platform, 5);
  w.SetGlobal(v::language, 0);
  w.SetGlobal(v::coop, 0);
  w.SetGlobal(v::paused, 0);
  w.SetGlobal(v::menu, 0);
  w.SetGlobal(v::zoom, 0);
  w.SetGlobal(v::fullscreen, 0);
  for (VarSlot slot : {v::txt, v::player1txt, v::player2txt, v::player1, v::player2, v::player1controlIcon,
                       v::player2controlIcon, v::currentDialogue, v::currentDialogueSpeaker}) {
    w.SetGlobal(slot, k::noone);
  }
  w.SetGlobal(v::fontMain, w.Call("asset_get_index", {"font_m6x11_12"}));
  anchor_ = w.Create("obj_test_anchor", 0, 0);
  return anchor_ != nullptr;
}

void TextWorld::WriteLanguageFile(const std::string& json) { w.WriteSave("Languages/lang_common.json", json); }

void TextWorld::SaveLanguage(double language) {
  w.WriteSave("savedefault.ini", "[options_gameplay]\nlanguage=\"" + Val(language).text() + "\"\n");
}

CInstance* TextWorld::TextController() { return w.Create("obj_text_controller", 0, 0); }

CInstance* TextWorld::Controller() {
  CInstance* controller = w.Create("obj_global_controller", -96, -32);
  w.Set(controller, v::textBoxMode, 1);
  w.Set(controller, v::soundVolume, 1);
  w.Set(controller, v::voiceVolume, 1);
  w.Set(controller, v::masterVolume, 1);
  w.Set(controller, v::coop, 0);
  w.Set(controller, v::zoom, 0);
  w.Set(controller, v::cameraCutscene, 0);
  w.Set(controller, v::allowPlayerMovement, 1);
  w.Set(controller, v::paused, 0);
  w.Set(controller, v::menu, 0);
  w.Set(controller, v::player1, k::noone);
  w.Set(controller, v::player2, k::noone);
  return controller;
}

CInstance* TextWorld::Display(double width, double height, double zoom) {
  CInstance* display = w.Create("obj_display_controller", -32, -32);
  w.Set(display, v::guiWidth, width);
  w.Set(display, v::guiHeight, height);
  w.Set(display, v::guiWidthHalf, width * 0.5);
  w.Set(display, v::viewZoom, zoom);
  return display;
}

CInstance* TextWorld::Player(double x, double y, int number) {
  CInstance* p = w.Create("obj_player", x, y);
  w.Set(p, bv::depth, -25);
  w.Set(p, v::player, 1);
  w.Set(p, v::npc, 0);
  w.Set(p, v::class_, -1);
  w.Set(p, v::playerNumber, number);
  w.Set(p, v::hp, 3);
  w.Set(p, v::bodyState, 0);
  w.Set(p, v::temperature, 0);
  w.Set(p, v::removed, 0);
  w.Set(p, v::inView, 1);
  w.Set(p, v::speakerName, k::noone);
  w.Set(p, v::paused, 0);
  if (number == 1) w.SetGlobal(v::player1, Id(p));
  return p;
}

CInstance* TextWorld::Npc(double x, double y, int npcClass) {
  CInstance* n = w.Create("obj_enemy", x, y);
  w.Set(n, v::player, 0);
  w.Set(n, v::npc, 1);
  w.Set(n, v::class_, npcClass);
  w.Set(n, v::state, 0);
  w.Set(n, v::hp, 3);
  w.Set(n, v::temperature, 0);
  w.Set(n, v::removed, 0);
  w.Set(n, v::inView, 1);
  w.Set(n, v::speakerName, k::noone);
  w.Set(n, v::speech, 0);
  w.Set(n, v::callResponse, 2);
  w.Set(n, v::myPitch, 1);
  w.Set(n, v::speechPitch, 1);
  w.Set(n, v::currentVoice, k::noone);
  w.Set(n, v::emitterLoud, k::noone);
  return n;
}

}  // namespace kv::game::test
