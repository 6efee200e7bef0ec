// A speech box frame by frame: its begin step (following the speaker, the
// screen edges, the height swap, the arrival of a tutorial box, closing
// when the speaker cannot talk), its draw end (the typewriter, pauses,
// blips, the jump skip, its lifetime and fade), its Destroy, and the
// availability test of the cutscenes.
#include <gtest/gtest.h>

#include <functional>

#include "game/core/api/api.h"
#include "tests/game/ui/text_world.h"

namespace kv::game::test {
namespace {

class SpeechBoxFrames : public ::testing::Test, public TextWorld {
 protected:
  void SetUp() override {
    w.Views({ViewSpec{.x = 0, .y = 0, .width = 1280, .height = 720, .port_width = 1280, .port_height = 720}});
    WriteLanguageFile(LanguageJson({{"note_martialLaw", {{"English", "Martial law is declared."}}}}));
    ASSERT_TRUE(Start());
    TextController();
    display_ = Display(1280, 720, 1);
    controller_ = Controller();
    player_ = Player(100, 600);
    w.Set(controller_, v::player1, Id(player_));
  }

  CInstance* Say(const std::string& text, CInstance* speaker, double boxType = 1) {
    Script("scr_text", {text, 1, 0, 0, speaker != nullptr ? Val(Id(speaker)) : Val(k::noone), k::noone, boxType});
    return w.InstancesOf("obj_text").back();
  }
  void BeginStep(CInstance* box) { w.RunEvent(box, ev::BeginStep); }
  void DrawEnd(CInstance* box) { w.RunEvent(box, ev::DrawEnd); }
  double Num(CInstance* i, VarSlot slot) { return w.Get(i, slot).num(); }
  // A box of a known size over the speaker: 100 x 40.
  CInstance* Sized(CInstance* speaker, double boxType = 1) {
    CInstance* box = Say("Words.", speaker, boxType);
    w.Set(box, v::boxWidth, 100);
    w.Set(box, v::boxHeight, 40);
    w.Set(box, v::speakerOffsetX, -50);
    return box;
  }

  CInstance* display_ = nullptr;
  CInstance* controller_ = nullptr;
  CInstance* player_ = nullptr;
};

TEST_F(SpeechBoxFrames, TheBoxShowsFromItsFirstBeginStepAndNotWhileThingsStandStill) {
  CInstance* npc = Npc(400, 300);
  CInstance* box = Say("Hi.", npc);
  w.Set(controller_, v::paused, 1);
  BeginStep(box);
  EXPECT_EQ(w.Get(box, v::lifeTimer), 0) << "paused: nothing moves";
  EXPECT_FALSE(truthy(w.Get(box, bv::visible)));
  w.Set(controller_, v::paused, 0);
  BeginStep(box);
  EXPECT_EQ(w.Get(box, v::lifeTimer), 1);
  EXPECT_TRUE(truthy(w.Get(box, bv::visible)));
  for (int i = 0; i < 100; ++i) BeginStep(box);
  EXPECT_EQ(w.Get(box, v::lifeTimer), 60) << "counted up to its maximum";

  // Without a global controller the box never shows.
  CInstance* later = Say("Later.", npc);
  w.Call("instance_destroy", {Id(controller_)});
  BeginStep(later);
  EXPECT_EQ(w.Get(later, v::lifeTimer), 0);
  EXPECT_FALSE(truthy(w.Get(later, bv::visible)));
}

TEST_F(SpeechBoxFrames, ABoxEndsWhenItsSpeakerCannotTalk) {
  struct Case {
    const char* name;
    std::function<void(GameWorld&, CInstance*)> arrange;
    double boxType;
    bool lives;
  };
  const std::vector<Case> cases = {
      {"a healthy NPC", [](GameWorld&, CInstance*) {}, 1, true},
      {"an NPC without health", [](GameWorld& g, CInstance* s) { g.Set(s, v::hp, 0); }, 1, false},
      {"an NPC in awareness state 8", [](GameWorld& g, CInstance* s) { g.Set(s, v::state, 8); }, 1, false},
      {"a tutorial box for an NPC without health", [](GameWorld& g, CInstance* s) { g.Set(s, v::hp, 0); }, 2, true},
      {"a speaker taken out of play", [](GameWorld& g, CInstance* s) { g.Set(s, v::removed, 1); }, 1, false},
      {"a speaker frozen to -100", [](GameWorld& g, CInstance* s) { g.Set(s, v::temperature, -100); }, 1, false},
      {"a speaker at -99.5", [](GameWorld& g, CInstance* s) { g.Set(s, v::temperature, -99.5); }, 1, true},
      {"a speaker that is gone", [](GameWorld& g, CInstance* s) { g.Call("instance_destroy", {}, s); }, 1, false},
      {"an object that is neither player nor NPC", [](GameWorld& g, CInstance* s) { g.Set(s, v::npc, 0); }, 1, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* npc = Npc(400, 300);
    CInstance* box = Say("Hi.", npc);
    w.Set(box, v::boxType, k.boxType);  // a type-2 box arises only without a controller
    k.arrange(w, npc);
    BeginStep(box);
    EXPECT_EQ(w.Alive(Id(box)), k.lives);
    EXPECT_EQ(w.Get(box, v::lifeTimer), 1) << "the life timer counts in the step it ends, too";
  }
}

TEST_F(SpeechBoxFrames, ItFollowsItsSpeakerAndAMantlingPlayersLedge) {
  CInstance* box = Sized(player_);
  w.Set(player_, bv::x, 300);
  w.Set(player_, bv::y, 500);
  BeginStep(box);
  EXPECT_EQ(w.Get(box, v::speakerX), 300);
  EXPECT_EQ(w.Get(box, v::x1), 250);
  EXPECT_EQ(w.Get(box, v::x2), 350);
  EXPECT_EQ(w.Get(box, v::y2), 500 - 70);
  EXPECT_EQ(w.Get(box, v::y1), 500 - 70 - 40);
  EXPECT_EQ(w.Global(v::someoneIsSpeaking), 1);
  w.Set(player_, v::bodyState, 3);
  w.Set(player_, v::mantlingDestinationY, 420);
  BeginStep(box);
  EXPECT_EQ(w.Get(box, v::speakerY), 420);
  EXPECT_EQ(w.Get(box, v::y2), 420 - 70);
  // Zoomed: room pixels times the zoom, measured from the right and bottom of view 0.
  w.Set(display_, v::viewZoom, 2);
  w.Set(player_, v::bodyState, 0);
  w.Set(player_, bv::x, 1000);
  BeginStep(box);
  EXPECT_EQ(w.Get(box, v::x1), 1280 - 1280 * 2 + 1000 * 2 - 50);
  EXPECT_EQ(w.Get(box, v::y2), 720 - 720 * 2 + (500 - 70) * 2 + 24);
}

TEST_F(SpeechBoxFrames, TheScreenEdgesHoldTheBox) {
  struct Case {
    const char* name;
    double x, y;          // the NPC speaker
    double boxType;       // 2: a tutorial-type box
    bool right, left, top, bottom;
    double x1, y1;
    bool pointer;         // drawTriangle and reallyDrawTriangle
    bool swapped;
  };
  const std::vector<Case> cases = {
      {"in the middle", 640, 400, 1, false, false, false, false, 590, 290, true, false},
      {"past the right edge", 1240, 400, 1, true, false, false, false, 1280 - 32 - 100, 290, true, false},
      {"past the left edge", 20, 400, 1, false, true, false, false, 32, 290, true, false},
      // A speaker without a sprite has its feet at its y.
      {"above the top: under the speaker's feet", 640, 120, 1, false, false, true, false, 590, 120 + 32, true, true},
      {"below the bottom", 640, 800, 1, false, false, false, true, 590, 720 - 32 - 40, false, false},
      {"a tutorial-type box is never held up or down", 640, 120, 2, false, false, false, false, 590, 10, true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* npc = Npc(k.x, k.y);
    w.Set(npc, v::inView, 1);
    CInstance* box = Sized(npc);
    w.Set(box, v::boxType, k.boxType);
    BeginStep(box);
    EXPECT_EQ(truthy(w.Get(box, v::lockToRightSide)), k.right);
    EXPECT_EQ(truthy(w.Get(box, v::lockToLeftSide)), k.left);
    EXPECT_EQ(truthy(w.Get(box, v::lockToTop)), k.top);
    EXPECT_EQ(truthy(w.Get(box, v::lockToBottom)), k.bottom);
    if (k.boxType != 2) {
      EXPECT_EQ(w.Get(box, v::x1), k.x1);
      EXPECT_EQ(w.Get(box, v::y1), k.y1);
    }
    EXPECT_EQ(truthy(w.Get(box, v::drawTriangle)) && truthy(w.Get(box, v::reallyDrawTriangle)), k.pointer);
    EXPECT_EQ(truthy(w.Get(box, v::swappedHeight)), k.swapped);
  }
}

TEST_F(SpeechBoxFrames, APinnedBoxHidesItsPointerWhenItCannotPointAtTheSpeaker) {
  CInstance* npc = Npc(1240, 400);
  CInstance* box = Sized(npc);
  w.Set(npc, v::inView, 0);
  BeginStep(box);
  EXPECT_FALSE(truthy(w.Get(box, v::reallyDrawTriangle))) << "held at the side, speaker out of view";
  w.Set(npc, v::inView, 1);
  w.Set(display_, v::viewZoom, 1.5);
  BeginStep(box);
  EXPECT_FALSE(truthy(w.Get(box, v::reallyDrawTriangle))) << "held while zoomed in";
  // A speaker above the view: the box is pinned to the top without a pointer.
  w.Set(display_, v::viewZoom, 1);
  w.Set(npc, bv::x, 640);
  w.Set(npc, bv::y, -100);
  BeginStep(box);
  EXPECT_TRUE(truthy(w.Get(box, v::lockToTop)));
  EXPECT_EQ(w.Get(box, v::y1), 32);
  EXPECT_FALSE(truthy(w.Get(box, v::reallyDrawTriangle)));
}

TEST_F(SpeechBoxFrames, APlayerAboveAndNearSendsTheBoxUnderTheSpeakerForGood) {
  struct Case {
    const char* name;
    double playerX, playerY;
    bool allowMovement;
    bool swapped;
  };
  // The NPC stands at (640, 400); its box is 16 pixels under its feet when swapped.
  const std::vector<Case> cases = {
      {"above and near", 640, 300, true, true},
      {"exactly 140 away", 640, 260, true, false},
      {"near but not 48 above", 600, 360, true, false},
      {"players may not move", 640, 300, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* npc = Npc(640, 400);
    CInstance* box = Sized(npc);
    w.Set(player_, bv::x, k.playerX);
    w.Set(player_, bv::y, k.playerY);
    w.Set(controller_, v::allowPlayerMovement, k.allowMovement ? 1 : 0);
    BeginStep(box);
    EXPECT_EQ(truthy(w.Get(box, v::swappedHeight)), k.swapped);
    if (k.swapped) {
      const double feet = w.Get(npc, bv::bbox_bottom).num();
      EXPECT_EQ(w.Get(box, v::y1), std::floor(feet + 16));
      // Once swapped it stays under the speaker after the player has gone.
      w.Set(player_, bv::y, 900);
      BeginStep(box);
      EXPECT_TRUE(truthy(w.Get(box, v::swappedHeight)));
    } else {
      EXPECT_EQ(w.Get(box, v::y1), 400 - 70 - 40);
    }
  }
}

// A player-1 tutorial box slides down to the bottom by a tenth of the way
// each step (rounded up), then pulses once.
TEST_F(SpeechBoxFrames, APlayerOneTutorialBoxSlidesDownThenPulsesOnce) {
  // Without a controller a type-2 box is made; the controller then comes.
  w.Call("instance_destroy", {Id(controller_)});
  CInstance* box = Say("Press jump.", player_, 2);
  controller_ = Controller();
  w.Set(controller_, v::player1, Id(player_));
  w.Set(controller_, v::allowPlayerMovement, 0);
  ASSERT_EQ(w.Get(box, v::boxType), 2);
  const double target = 600;
  w.Set(display_, v::guiHeight, target + 40 + 32);
  w.Set(box, v::boxHeight, 40);
  w.Set(box, v::y1, 500);
  w.Set(box, v::alpha, 1);
  w.Set(box, v::growthPadding, 0);
  std::vector<double> heights;
  for (int i = 0; i < 28; ++i) {
    BeginStep(box);
    heights.push_back(Num(box, v::y1));
  }
  EXPECT_EQ(heights, (std::vector<double>{510, 519, 528, 536, 543, 549, 555, 560, 564, 568, 572, 575, 578, 581,
                                          583, 585, 587, 589, 591, 592, 593, 594, 595, 596, 597, 598, 599, 600}));
  BeginStep(box);
  EXPECT_EQ(w.Get(box, v::growthPadding), 4);
  std::vector<double> pulse;
  for (int i = 0; i < 9; ++i) {
    BeginStep(box);
    pulse.push_back(Num(box, v::growthPadding));
  }
  EXPECT_EQ(pulse, (std::vector<double>{3.5, 3, 2.5, 2, 1.5, 1, 0.5, 0, 0})) << "no second pulse";
}

TEST_F(SpeechBoxFrames, ColoursFollowTheSpeakersKind) {
  const double black = 0, enemy = 1052840, ally = 13140038, enemyShadow = 526414, allyShadow = 6109985;
  struct Case {
    const char* name;
    int npcClass;  // -1: a player speaks
    bool option;
    double box, shadow;
  };
  const std::vector<Case> cases = {
      {"a guard", 0, true, enemy, enemyShadow},
      {"an ally villager", 6, true, ally, allyShadow},
      {"a player", -1, true, black, 0},
      {"a guard with the option off", 0, false, black, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    w.SetGlobal(v::textBoxColours, k.option ? 1 : 0);
    CInstance* speaker = k.npcClass < 0 ? player_ : Npc(400, 300, k.npcClass);
    CInstance* box = Say("Hi.", speaker);
    BeginStep(box);
    EXPECT_EQ(w.Get(box, v::boxColour), k.box);
    EXPECT_EQ(w.Get(box, v::shadowColour), k.shadow);
    EXPECT_EQ(w.Get(box, v::textColour), 16777215);
  }
}

TEST_F(SpeechBoxFrames, CornersAreRoundedDown) {
  w.SetGlobal(v::singleScreenOffset, -100);  // edges far outside: nothing is held
  struct Case {
    double x, y;    // the speaker
    double x1, y2;  // the box is 100 wide, its bottom 70 above the speaker
  };
  for (const Case& k : {Case{300.4, 500.5, 250, 430}, Case{49.5, 110.9, -1, 40}, Case{59.9, 80.2, 9, 10}}) {
    SCOPED_TRACE(k.x);
    CInstance* box = Sized(player_);
    w.Set(player_, bv::x, k.x);
    w.Set(player_, bv::y, k.y);
    BeginStep(box);
    EXPECT_EQ(w.Get(box, v::x1), k.x1);
    EXPECT_EQ(w.Get(box, v::y2), k.y2);
  }
}

// The draw end types the text: a word at a time, a pause of ten frames at
// punctuation, a blip for each typing frame on a letter.
TEST_F(SpeechBoxFrames, TheTypewriterRevealsWordsPausesAndBlips) {
  const std::vector<BuiltinCall>& plays = w.SpyBuiltin("audio_play_sound");
  CInstance* npc = Npc(400, 300);
  CInstance* box = Say("abcd efgh.", npc);  // eleven characters with the appended space
  w.Set(box, v::textSpeed, 1);
  w.Set(box, v::displayTime, 1000);
  BeginStep(box);
  std::vector<std::string> prints;
  std::vector<int> blipFrames;
  for (int frame = 1; frame <= 20; ++frame) {
    const size_t before = plays.size();
    DrawEnd(box);
    prints.push_back(w.Get(box, v::print).text());
    if (plays.size() > before) blipFrames.push_back(frame);
  }
  EXPECT_EQ(prints[3], "");
  EXPECT_EQ(prints[4], "abcd ");
  EXPECT_EQ(prints[8], "abcd ");
  EXPECT_EQ(prints[9], "abcd efgh.");
  for (int frame = 11; frame <= 19; ++frame) EXPECT_EQ(prints[static_cast<size_t>(frame - 1)], "abcd efgh.");
  EXPECT_EQ(prints[19], "abcd efgh. ");
  EXPECT_EQ(w.Get(box, v::timer), 11);
  EXPECT_EQ(blipFrames, (std::vector<int>{1, 2, 3, 4, 6, 7, 8, 9})) << "no blip for spaces or the pause";
}

TEST_F(SpeechBoxFrames, ThreeDotsPauseOnceAfterTheLast) {
  CInstance* npc = Npc(400, 300);
  CInstance* box = Say("a...b", npc);
  w.Set(box, v::textSpeed, 1);
  w.Set(box, v::displayTime, 1000);
  BeginStep(box);
  std::vector<double> waits;
  for (int i = 0; i < 5; ++i) {
    DrawEnd(box);
    waits.push_back(Num(box, v::wait));
  }
  EXPECT_EQ(waits, (std::vector<double>{0, 0, 0, 1, 1}));
}

TEST_F(SpeechBoxFrames, BlipsNeedAVisibleSpeakerWhoMayBeHeard) {
  struct Case {
    const char* name;
    std::function<void(TextWorld&, CInstance* npc, CInstance* box)> arrange;
    bool blip;
  };
  const std::vector<Case> cases = {
      {"a guard", [](TextWorld&, CInstance*, CInstance*) {}, true},
      {"a bobcat", [](TextWorld& t, CInstance* n, CInstance*) { t.w.Set(n, v::class_, 2); }, false},
      {"a demon", [](TextWorld& t, CInstance* n, CInstance*) { t.w.Set(n, v::class_, 4); }, false},
      {"the GUI off", [](TextWorld& t, CInstance*, CInstance*) { t.w.SetGlobal(v::drawGUI, 0); }, false},
      {"no synthesised speech", [](TextWorld& t, CInstance*, CInstance*) { t.w.SetGlobal(v::speechSynthesised, 0); },
       false},
      {"still fading in", [](TextWorld& t, CInstance*, CInstance* b) { t.w.Set(b, v::alpha, 0.5); }, false},
      {"voiced NPCs without utterances",
       [](TextWorld& t, CInstance*, CInstance*) {
         t.w.SetGlobal(v::voicesNPC, 1);
         t.w.SetGlobal(v::voicesUtterances, 0);
       },
       false},
      {"a speaker that is gone", [](TextWorld& t, CInstance* n, CInstance*) { t.w.Call("instance_destroy", {}, n); },
       false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* npc = Npc(400, 300);
    CInstance* box = Say("abc", npc);
    w.Set(box, v::textSpeed, 1);
    w.SetGlobal(v::drawGUI, 1);
    w.SetGlobal(v::speechSynthesised, 1);
    w.SetGlobal(v::voicesNPC, 0);
    w.SetGlobal(v::voicesUtterances, 1);
    k.arrange(*this, npc, box);
    const std::vector<BuiltinCall>& plays = w.SpyBuiltin("audio_play_sound");
    const size_t before = plays.size();
    DrawEnd(box);
    EXPECT_EQ(plays.size() > before, k.blip);
  }
}

TEST_F(SpeechBoxFrames, ABlipsPitchAndGain) {
  const std::vector<BuiltinCall>& pitches = w.SpyBuiltin("audio_sound_pitch");
  const std::vector<BuiltinCall>& gains = w.SpyBuiltin("audio_sound_gain");
  w.Set(controller_, v::voiceVolume, 0.5);
  w.Set(controller_, v::masterVolume, 0.8);
  const Val tone = w.Call("asset_get_index", {"snd_temp_speech_tone_new5"});
  struct Case {
    const char* name;
    double state, myPitch, low, high;
  };
  for (const Case& k : {Case{"calm", 0, 1.5, 1.2, 1.8}, Case{"alert", 5, 1.5, 1.65, 2.25}}) {
    SCOPED_TRACE(k.name);
    CInstance* npc = Npc(400, 300);
    w.Set(npc, v::state, k.state);
    w.Set(npc, v::myPitch, k.myPitch);
    for (int i = 0; i < 20; ++i) {
      CInstance* box = Say("abc", npc);
      w.Set(box, v::textSpeed, 1);
      DrawEnd(box);
      ASSERT_FALSE(pitches.empty());
      EXPECT_EQ(pitches.back().args.at(0), tone) << "the asset, not the voice";
      EXPECT_GE(pitches.back().args.at(1).num(), k.low);
      EXPECT_LE(pitches.back().args.at(1).num(), k.high);
      EXPECT_EQ(gains.back().args.at(0), tone);
      EXPECT_NEAR(gains.back().args.at(1).num(), 0.4, 1e-12);
      EXPECT_EQ(gains.back().args.at(2), 0);
    }
  }
}

TEST_F(SpeechBoxFrames, InACutsceneJumpCompletesTheLineThenClosesIt) {
  CInstance* npc = Npc(400, 300);
  CInstance* box = Say("A rather long line.", npc);
  w.Set(controller_, v::cameraCutscene, 1);
  w.Set(controller_, v::allowPlayerMovement, 0);
  BeginStep(box);
  DrawEnd(box);
  w.Set(player_, v::key_jump_pressed, 1);
  DrawEnd(box);
  EXPECT_EQ(w.Get(box, v::print).text(), "A rather long line. ");
  EXPECT_EQ(w.Get(box, v::timer), w.Get(box, v::textLength));
  EXPECT_TRUE(w.Alive(Id(box)));
  DrawEnd(box);
  EXPECT_FALSE(w.Alive(Id(box))) << "the second press closes it in the same frame";
  // A tutorial-type box is completed but never closed this way.
  CInstance* tutorial = Say("Tutorial.", npc);
  w.Set(tutorial, v::boxType, 2);
  DrawEnd(tutorial);
  DrawEnd(tutorial);
  EXPECT_TRUE(w.Alive(Id(tutorial)));
  // Outside a cutscene jump does nothing.
  w.Set(controller_, v::cameraCutscene, 0);
  CInstance* plain = Say("Plain line.", npc);
  DrawEnd(plain);
  EXPECT_NE(w.Get(plain, v::print).text(), "Plain line. ");
}

TEST_F(SpeechBoxFrames, TheDrawEndCountsTheLifetimeAndFadesIn) {
  CInstance* npc = Npc(400, 300);
  CInstance* box = Say("Hi.", npc);
  w.Set(box, v::displayTime, 3);
  w.Set(box, v::alpha, 0);
  w.Set(box, v::textSpeed, 0.5);
  std::vector<double> alphas;
  for (int frame = 1; frame <= 3; ++frame) {
    DrawEnd(box);
    alphas.push_back(Num(box, v::alpha));
    EXPECT_TRUE(w.Alive(Id(box)));
  }
  EXPECT_NEAR(alphas[0], 0.1, 1e-12);
  EXPECT_NEAR(alphas[2], 0.3, 1e-12);
  DrawEnd(box);
  EXPECT_FALSE(w.Alive(Id(box))) << "counted for 3 frames, ended in the fourth";
  // Paused or with a menu open nothing counts.
  CInstance* held = Say("Hold.", npc);
  w.Set(controller_, v::menu, 1);
  BeginStep(held);  // a paused begin step does not run; the copies come from a running one
  w.Set(held, v::menu, 1);
  DrawEnd(held);
  EXPECT_EQ(w.Get(held, v::displayTimer), 0);
}

TEST_F(SpeechBoxFrames, DestroyingABoxFreesItsNpcAccordingToItsState) {
  struct Case {
    const char* name;
    Val state, callResponse;
    double speech;
  };
  const std::vector<Case> cases = {
      {"patrol, ready", 1, 2, 0},
      {"idle, spoken", 0, 3, 0},
      {"patrol, asking a question", 1, 0, 4},
      {"idle, answering", 0, 1, 4},
      {"alert", 5, 2, 4},
      {"a state that is not a number", "0", 2, 4},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* npc = Npc(400, 300);
    w.Set(npc, v::state, k.state);
    w.Set(npc, v::callResponse, k.callResponse);
    CInstance* box = Say("Hi.", npc);
    EXPECT_EQ(w.Global(v::someoneIsSpeaking), 1);
    w.Call("instance_destroy", {}, box);
    EXPECT_EQ(w.Get(npc, v::speech), k.speech);
    EXPECT_EQ(w.Global(v::someoneIsSpeaking), 0);
  }
  // A player speaker keeps its own status; only the flag is cleared.
  CInstance* box = Say("Hi.", player_);
  w.Set(player_, v::speech, 2);
  w.Call("instance_destroy", {}, box);
  EXPECT_EQ(w.Get(player_, v::speech), 2);
}

TEST_F(SpeechBoxFrames, TheOlderOfTwoBoxesLeavesTheFlagToTheNewerOne) {
  CInstance* npc = Npc(400, 300);
  CInstance* older = Say("One.", npc);
  CInstance* newer = Say("Two.", npc);
  w.Call("instance_destroy", {}, older);
  EXPECT_EQ(w.Global(v::someoneIsSpeaking), 0);
  BeginStep(newer);
  EXPECT_EQ(w.Global(v::someoneIsSpeaking), 1);
}

TEST_F(SpeechBoxFrames, ScrTextFreeWaitsForTheCurrentBoxsInterruptTime) {
  EXPECT_EQ(Script("scr_text_free"), 1) << "no box";
  CInstance* npc = Npc(400, 300);
  CInstance* box = Say("Hi.", npc);
  struct Case {
    double displayTimer, interruptTime, free;
  };
  for (const Case& k : {Case{20, 30, 0}, Case{30, 30, 1}, Case{29.99999999999, 30, 1}, Case{31, 30, 1}}) {
    w.Set(box, v::displayTimer, k.displayTimer);
    w.Set(box, v::interruptTime, k.interruptTime);
    EXPECT_EQ(Script("scr_text_free"), k.free) << k.displayTimer;
  }
  // A newer box in txt decides, whatever the older one's timers.
  w.Set(box, v::displayTimer, 100);
  CInstance* newer = Say("Next.", npc);
  w.Set(newer, v::displayTimer, 0);
  EXPECT_EQ(Script("scr_text_free"), 0);
  // A tutorial box never blocks; a box that has ended does not either.
  w.Call("instance_destroy", {}, newer);
  w.Call("instance_destroy", {}, box);
  Say("Tutorial.", player_, 2);
  EXPECT_EQ(Script("scr_text_free"), 1);
}

TEST_F(SpeechBoxFrames, AReadableNoteTakesItsKeysText) {
  CInstance* note = w.Create("obj_test_anchor", 0, 0);
  for (const Val& room : {Val("room_city_downtown"), Val(""), Val(3)}) {
    w.Set(note, v::text, "");
    EXPECT_EQ(Script("scr_readable", {room, "note_martialLaw"}, note), 0);
    EXPECT_EQ(w.Get(note, v::text).text(), "Martial law is declared.");
  }
  Script("scr_readable", {"", "note_missing"}, note);
  EXPECT_EQ(w.Get(note, v::text).text(), "undefined");
}

}  // namespace
}  // namespace kv::game::test
