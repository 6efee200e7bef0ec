// A world for the text and speech-box tests: the text controller and the
// speech box with the fonts and sounds they name, the global controller
// (its own Create, with what it needs), a display controller of a chosen
// GUI size (a bare object: its own code comes later), players and NPC
// speakers. The language file is written into the save area's "Languages"
// folder before the text controller is made.
//
// The speech box asks the tutorial framework's three scripts for its
// copies of the global controller's state; that framework is a later part
// of the game, so stand-ins do what it is to do (see text_world.cpp).
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "tests/game/support/game_world.h"

namespace kv::game::test {

// One key of a language file: its texts by column key ("English", ...).
struct LanguageEntry {
  std::string key;
  std::vector<std::pair<std::string, std::string>> texts;
};
// The JSON text of a language file, laid out one key per line.
std::string LanguageJson(const std::vector<LanguageEntry>& entries);

// The eight column keys, by language id.
const std::vector<std::string>& LanguageColumns();

class TextWorld {
 public:
  TextWorld();
  // Load and the start-up values the text code reads (volumes, options,
  // noone speech-box globals, the English main font, a single-screen margin
  // of 32). False (with a failure) when the load fails.
  bool Start();

  // Before the text controller: the language file, and the language saved
  // in the defaults file (none: no key).
  void WriteLanguageFile(const std::string& json);
  void SaveLanguage(double language);
  CInstance* TextController();

  // The global controller (its own Create), then the fields these tests
  // set: text-box mode, volumes, no co-op, players may move.
  CInstance* Controller();
  // The display controller with its GUI size and zoom.
  CInstance* Display(double width = 1280, double height = 720, double zoom = 1);
  // A player (obj_player at depth -25, player 1 unless told) with health.
  CInstance* Player(double x, double y, int number = 1);
  // An NPC speaker (an obj_enemy) of the class, awake and healthy.
  CInstance* Npc(double x, double y, int npcClass = 0);

  Val Script(const std::string& name, const std::vector<Val>& args = {}, CInstance* self = nullptr) {
    return w.CallScript(name, args, self != nullptr ? self : anchor_);
  }
  double Id(CInstance* i) const { return static_cast<double>(i->id); }
  // The instance a global names (the speech-box globals).
  CInstance* FromGlobal(VarSlot slot) const { return w.Find(w.Global(slot).num()); }

  GameWorld w;

 private:
  CInstance* anchor_ = nullptr;  // the instance scripts run for by default
};

}  // namespace kv::game::test
