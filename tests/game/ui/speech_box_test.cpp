// Speech boxes: made by scr_text for a speaker, placed on the GUI layer
// each begin step, typed with voice blips and timed in the draw end, drawn
// in the GUI pass, and cleared on Destroy; plus the availability test and
// the tutorial wordings.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "game/core/api/api.h"
#include "tests/game/ui/text_world.h"

namespace kv::game::test {
namespace {

constexpr double kGuiWidth = 1280, kGuiHeight = 720;

class SpeechBox : public ::testing::Test, public TextWorld {
 protected:
  void SetUp() override {
    // View 0 covers the GUI layer one to one: room pixels are GUI pixels.
    w.Views({ViewSpec{.x = 0, .y = 0, .width = 1280, .height = 720, .port_width = 1280, .port_height = 720}});
    WriteLanguageFile(LanguageJson({{"note_martialLaw", {{"English", "Martial law is declared."}}}}));
    ASSERT_TRUE(Start());
    text_ = TextController();
    display_ = Display(kGuiWidth, kGuiHeight, 1);
    controller_ = Controller();
    player_ = Player(100, 600);
    w.Set(controller_, v::player1, Id(player_));
  }

  // scr_text for the speaker; the new box (txt's, or the tutorial global's).
  CInstance* Say(const std::string& text, CInstance* speaker, double boxType = 1, double speed = 1,
                 Val dialogue = k::noone, double x = 0, double y = 0) {
    const Val who = speaker != nullptr ? Val(Id(speaker)) : Val(k::noone);
    const int before = static_cast<int>(w.InstancesOf("obj_text").size());
    EXPECT_EQ(Script("scr_text", {text, speed, x, y, who, dialogue, boxType}), 0);
    const std::vector<CInstance*> boxes = w.InstancesOf("obj_text");
    EXPECT_EQ(static_cast<int>(boxes.size()), before + 1);
    return boxes.empty() ? nullptr : boxes.back();
  }
  double Num(CInstance* i, VarSlot slot) { return w.Get(i, slot).num(); }
  double TextWidth(const std::string& text, double separation, double width) {
    w.Call("draw_set_font", {w.Global(v::fontMain)});
    return w.Call("string_width_ext", {text, separation, width}).num();
  }

  CInstance* text_ = nullptr;
  CInstance* display_ = nullptr;
  CInstance* controller_ = nullptr;
  CInstance* player_ = nullptr;
};

// scr_text makes an obj_text, registers it in txt, marks the NPC speaking,
// reveals the text word by word with voice blips, ends after its display
// time, and its Destroy clears someoneIsSpeaking and frees the speaker.
TEST_F(SpeechBox, ScrTextMakesABoxThatTypesBlipsAndEndsItself) {
  CInstance* npc = Npc(400, 300);
  const std::vector<BuiltinCall>& plays = w.SpyBuiltin("audio_play_sound");
  CInstance* box = Say("Halt, who goes.", npc);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(w.Global(v::txt), Id(box));
  EXPECT_EQ(w.Get(npc, v::speech), 2);
  EXPECT_EQ(w.Global(v::someoneIsSpeaking), 1);
  EXPECT_EQ(w.Get(box, v::text).text(), "Halt, who goes. ");
  EXPECT_EQ(w.Get(box, v::textLength), 16);
  EXPECT_EQ(w.Get(box, v::speaker), Id(npc));
  EXPECT_EQ(w.Get(box, v::boxType), 1);  // the controller's text-box mode
  EXPECT_EQ(w.Get(box, bv::depth), -25 - 1 - 500);
  EXPECT_FALSE(truthy(w.Get(box, bv::visible)));
  EXPECT_EQ(w.Get(box, v::additionalZoomOffsetY), 96);  // from Create; the script leaves it
  EXPECT_EQ(w.Get(box, v::additionalZoomOffsetX), 48);  // the script's, for a 100-pixel wrap
  // Timing: 0.55 characters a frame; 16 + 60 + 60 x 2.45 x 1.3 frames.
  EXPECT_NEAR(Num(box, v::textSpeed), 0.55, 1e-12);
  EXPECT_NEAR(Num(box, v::displayTime), 16 + 60 + 60 * 2.45 * 1.3, 1e-9);
  EXPECT_NEAR(Num(box, v::interruptTime), 16 + 60 + 60 * 2.45 * 1.3 - 30, 1e-9);

  std::vector<std::string> shown;
  int frames = 0;
  while (w.Alive(Id(box)) && frames < 400) {
    w.Step();
    ++frames;
    if (w.Alive(Id(box)) && (shown.empty() || shown.back() != w.Get(box, v::print).text())) {
      shown.push_back(w.Get(box, v::print).text());
    }
  }
  // A word at a time: "Halt," pauses, its space shows after the pause.
  EXPECT_EQ(shown,
            (std::vector<std::string>{"", "Halt,", "Halt, ", "Halt, who ", "Halt, who goes.", "Halt, who goes. "}));
  // One blip per typing frame on a letter: 12 letters over 0.55 a frame.
  int blips = 0;
  const Val tone = w.Call("asset_get_index", {"snd_temp_speech_tone_new5"});
  for (const BuiltinCall& call : plays) blips += call.args.at(0) == tone ? 1 : 0;
  EXPECT_GE(blips, 12);
  EXPECT_LE(blips, 24);
  // It counted its display time from its first visible frame and ended in the frame after.
  EXPECT_EQ(frames, static_cast<int>(std::ceil(16 + 60 + 60 * 2.45 * 1.3)) + 1);
  EXPECT_FALSE(w.Alive(Id(box)));
  EXPECT_EQ(w.Global(v::someoneIsSpeaking), 0);
  EXPECT_EQ(w.Get(npc, v::speech), 0);  // calm and not in an exchange: may speak again
}

TEST_F(SpeechBox, TimingsFollowTheSpeedTheCutsceneAndTheSpeaker) {
  struct Case {
    const char* name;
    int letters;  // the text's length before the appended space
    double speed;
    bool cutscene;
    bool followingAlly;
    double textSpeed, displayTime, interruptTime;
  };
  const std::vector<Case> cases = {
      {"the worked example", 19, 1, false, false, 0.55, 271.1, 241.1},
      {"during a cutscene", 19, 1, true, false, 0.55, 271.1 * 1.6, 271.1 * 1.6 - 30},
      {"three times as fast", 19, 3, false, false, 1.65, 185.3, 155.3},
      {"a slow line is raised to 0.2", 19, 0.2, false, false, 0.2, 20 + 60 + 60 * 2.8 * 1.3, 20 + 60 + 60 * 2.8 * 1.3 - 30},
      {"a following ally: half", 19, 1, false, true, 0.55, 271.1 / 2, 271.1 / 2 - 30},
      {"a following ally in a cutscene", 19, 1, true, true, 0.55, 271.1 * 1.6 / 2, 271.1 * 1.6 / 2 - 30},
      {"never less than 10 to interrupt", 1, 10, false, false, 5.5, 2 + 60 + 60 * (3 - 5.5) * 1.3, 10},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    w.Set(controller_, v::cameraCutscene, k.cutscene ? 1 : 0);
    CInstance* npc = Npc(400, 300, k.followingAlly ? 6 : 0);
    if (k.followingAlly) w.Set(npc, v::state, 7);
    CInstance* box = Say(std::string(static_cast<size_t>(k.letters), 'a'), npc, 1, k.speed);
    EXPECT_NEAR(Num(box, v::textSpeed), k.textSpeed, 1e-9);
    EXPECT_NEAR(Num(box, v::displayTime), k.displayTime, 1e-9);
    EXPECT_NEAR(Num(box, v::interruptTime), k.interruptTime, 1e-9);
  }
}

TEST_F(SpeechBox, TheWrapWidthDependsOnTheBoxTypeAndTheFont) {
  const Val small = w.Global(v::fontMain);
  const Val other = w.Call("asset_get_index", {"font_pixel_chicago_12"});
  struct Case {
    const char* name;
    bool controller;  // with a controller the box takes its text-box mode
    double mode, argument;
    Val font;
    int letters;
    double maxLength;
  };
  const std::vector<Case> cases = {
      {"a bubble, 64 letters", true, 1, 1, small, 64, 100},
      {"a bubble, 65 letters (66 with the space)", true, 1, 1, small, 65, 200},
      {"a bubble in another font", true, 1, 1, other, 10, 320},
      {"the wide box: the GUI less 64", true, 0, 1, small, 10, kGuiWidth - 64},
      {"a tutorial box asked for keeps the mode", true, 1, 2, small, 10, 100},
      {"no controller: the argument's type 2", false, 0, 2, small, 10, 320},
      {"no controller: type 2 in another font", false, 0, 2, other, 10, 700},
      {"no controller: an unknown type", false, 0, 5, small, 10, 100},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    w.SetGlobal(v::fontMain, k.font);
    if (!k.controller && w.Alive(Id(controller_))) w.Call("instance_destroy", {Id(controller_)});
    if (k.controller) w.Set(controller_, v::textBoxMode, k.mode);
    CInstance* npc = Npc(400, 300);
    CInstance* box = Say(std::string(static_cast<size_t>(k.letters), 'a'), npc, k.argument);
    EXPECT_EQ(w.Get(box, v::maxLength), k.maxLength);
    EXPECT_EQ(w.Get(box, v::additionalZoomOffsetX), k.maxLength <= 100 ? 48 : 96);
    const double width = TextWidth(w.Get(box, v::text).text(), Num(box, v::separation), k.maxLength);
    EXPECT_EQ(w.Get(box, v::boxWidth), width + 20);
  }
}

TEST_F(SpeechBox, TheBoxSitsAboveItsSpeakerOnTheGuiLayer) {
  struct Case {
    const char* name;
    bool coop, zoom;
    int playerNumber;  // 0: an NPC speaks
    std::function<double(double boxHeight)> offsetY;
  };
  const std::vector<Case> cases = {
      {"an NPC", false, false, 0, [](double h) { return -70 - h; }},
      {"under zoom", false, true, 0, [](double h) { return -45 - h; }},
      {"player 1 in co-op", true, false, 1, [](double h) { return -100 - h; }},
      {"player 2 in co-op", true, false, 2, [](double) { return 100 + 10; }},
      {"a player outside co-op", false, false, 1, [](double h) { return -70 - h; }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    w.Set(controller_, v::coop, k.coop ? 1 : 0);
    w.Set(controller_, v::zoom, k.zoom ? 1 : 0);
    CInstance* speaker = k.playerNumber == 0 ? Npc(400, 300) : Player(400, 300, k.playerNumber);
    CInstance* box = Say("Over here.", speaker);
    const double h = Num(box, v::boxHeight), bw = Num(box, v::boxWidth);
    EXPECT_EQ(w.Get(box, v::speakerX), 400);
    EXPECT_EQ(w.Get(box, v::speakerOffsetX), -bw * 0.5);
    EXPECT_EQ(w.Get(box, v::speakerOffsetY), k.offsetY(h));
    EXPECT_EQ(w.Get(box, v::x1), 400 - bw * 0.5);
    EXPECT_EQ(w.Get(box, v::x2), 400 + bw * 0.5);
    EXPECT_EQ(w.Get(box, v::y1), 300 + k.offsetY(h));
    EXPECT_EQ(w.Get(box, v::ty1), 300 + k.offsetY(h) + h + 1);
    EXPECT_EQ(w.Get(box, v::tx2), Num(box, v::tx1) + 16);
  }
  // Without a speaker the box is anchored where it is made.
  CInstance* alone = Say("Nobody.", nullptr, 1, 1, k::noone, 250, 260);
  EXPECT_EQ(w.Get(alone, v::speakerX), 250);
  EXPECT_EQ(w.Get(alone, v::speakerY), 260);
  EXPECT_EQ(w.Get(alone, v::speakerOffsetX), 0);
}

TEST_F(SpeechBox, ANewerBoxDrawsInFrontAndTxtNamesIt) {
  CInstance* npc = Npc(400, 300);
  CInstance* first = Say("One.", npc);
  CInstance* second = Say("Two.", npc);
  EXPECT_EQ(w.Global(v::txt), Id(second));
  EXPECT_TRUE(w.Alive(Id(first)));
  EXPECT_EQ(w.Get(first, bv::depth), -25 - 1 - 500);
  EXPECT_EQ(w.Get(second, bv::depth), -25 - 2 - 500 - 1);
}

TEST_F(SpeechBox, TutorialBoxesAreRegisteredPerPlayerAndPopIn) {
  const std::vector<ScriptCall>& sounds = w.SpyScript("scr_sound");
  const std::vector<BuiltinCall>& plays = w.SpyBuiltin("audio_play_sound");
  CInstance* player2 = Player(600, 600, 2);
  w.Set(controller_, v::player2, Id(player2));
  struct Case {
    const char* name;
    CInstance* speaker;
    bool coop;
    VarSlot slot;  // where it is registered (txt: nowhere)
  };
  CInstance* menhir = Npc(50, 50);
  w.Set(menhir, v::menhir, 1);
  CInstance* stranger = Npc(60, 60);
  const std::vector<Case> cases = {
      {"player 1", player_, false, v::player1txt},
      {"a menhir", menhir, false, v::player1txt},
      {"player 2 in co-op", player2, true, v::player2txt},
      {"player 2 outside co-op", player2, false, v::txt},
      {"anyone else", stranger, true, v::txt},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    w.Set(controller_, v::coop, k.coop ? 1 : 0);
    for (VarSlot s : {v::txt, v::player1txt, v::player2txt}) w.SetGlobal(s, k::noone);
    const size_t soundsBefore = sounds.size(), playsBefore = plays.size();
    CInstance* box = Say("Press jump.", k.speaker, 2);
    for (VarSlot s : {v::txt, v::player1txt, v::player2txt}) {
      EXPECT_EQ(w.Global(s), s.slot == k.slot.slot && s.slot != v::txt.slot ? Id(box) : k::noone);
    }
    EXPECT_EQ(w.Get(box, v::alpha), 0);
    EXPECT_EQ(w.Get(box, v::growthPadding), 10);
    EXPECT_EQ(w.Get(box, v::boxType), 1) << "the controller's mode, not 2";
    EXPECT_EQ(w.Get(k.speaker, v::speech), 2) << "a box of the controller's type 1 marks its speaker";
    ASSERT_EQ(sounds.size(), soundsBefore + 1);
    EXPECT_EQ(sounds.back().args.at(0), w.Call("asset_get_index", {"snd_ui_tutorial_popup"}));
    EXPECT_EQ(sounds.back().args.at(6), 1);  // the stopper
    EXPECT_EQ(plays.size(), playsBefore + 2) << "the pop-up sound starts twice";
  }
}

TEST_F(SpeechBox, ASpeakersNewLineCutsItsPreviousOne) {
  const std::vector<BuiltinCall>& stops = w.SpyBuiltin("audio_stop_sound");
  CInstance* p = Npc(400, 300);
  CInstance* q = Npc(500, 300);
  struct Case {
    const char* name;
    CInstance* speaker;
    double line;
    bool stops;
  };
  const std::vector<Case> cases = {
      {"P says line 11", p, 11, false},
      {"P says line 12: 11 is cut", p, 12, true},
      {"P says line 12 again", p, 12, false},
      {"Q says line 13", q, 13, false},
      {"P says nothing voiced after Q", p, k::noone, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const size_t before = stops.size();
    const Val previous = w.Global(v::currentDialogue);
    Say("Words.", k.speaker, 1, 1, k.line);
    ASSERT_EQ(stops.size(), before + (k.stops ? 1 : 0));
    if (k.stops) {
      EXPECT_EQ(stops.back().args.at(0), previous);
    }
    EXPECT_EQ(w.Global(v::currentDialogue), k.line);
    EXPECT_EQ(w.Global(v::currentDialogueSpeaker), Id(k.speaker));
  }
}

TEST_F(SpeechBox, AVoicedLinePlaysOnTheSpeakersEmitterAtItsPitch) {
  const std::vector<ScriptCall>& sounds = w.SpyScript("scr_sound");
  CInstance* npc = Npc(400, 300);
  w.Set(npc, v::speechPitch, 1.3);
  w.Set(npc, v::emitterLoud, 7);
  w.Set(controller_, v::voiceVolume, 0.6);
  Say("Voiced.", npc, 1, 1, 42);
  ASSERT_EQ(sounds.size(), 1u);
  const std::vector<Val>& a = sounds[0].args;
  ASSERT_EQ(a.size(), 10u);
  EXPECT_EQ(a[0], 42);
  EXPECT_EQ(a[1], 7);
  EXPECT_EQ(a[2], 10);
  EXPECT_EQ(a[4], 1.3);
  EXPECT_EQ(a[5], 1.3);
  EXPECT_EQ(a[6], 0);
  EXPECT_EQ(a[7], 0.6);
  EXPECT_EQ(a[8], 1);
  EXPECT_EQ(a[9], 1);
  // Not voiced when the option is off.
  w.SetGlobal(v::speechVocalisations, 0);
  Say("Silent.", npc, 1, 1, 43);
  EXPECT_EQ(sounds.size(), 1u);
}

TEST_F(SpeechBox, ChineseAndJapaneseLinesGetTheirBreaks) {
  CInstance* npc = Npc(400, 300);
  // Chinese: after more than 12 counted characters, at a space up to 15 back.
  w.SetGlobal(v::language, 1);
  CInstance* box = Say("你好你好你好你好你好你好你好你好", npc);
  EXPECT_EQ(w.Get(box, v::text).text(), "你好你好你好你好你好你好#你好你好 ");
  // Japanese: after the first qualifying mark once more than 12 were counted.
  w.SetGlobal(v::language, 6);
  box = Say("あいうえおかきくけこさしすせ。たちつてと", npc);
  EXPECT_EQ(w.Get(box, v::text).text(), "あいうえおかきくけこさしすせ。#たちつてと ");
  w.SetGlobal(v::language, 2);
  box = Say("Kein Umbruch hier, auch wenn es lang ist.", npc);
  EXPECT_EQ(w.Get(box, v::text).text(), "Kein Umbruch hier, auch wenn es lang ist. ");
}

}  // namespace
}  // namespace kv::game::test
