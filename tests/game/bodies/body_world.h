// A world for the bodies' own tests: the terrain world with every object
// the body code names (bodies of each kind, fires, particles, markers and
// objectives), the sprites and shader the body's create reads, and
// stand-ins for the create events of the player and the NPCs, which come
// with later parts of the game: each runs the body's create first and then
// sets the kind flags and the few values the body code reads.
//
// Every body here is 16 x 16 with its origin in the middle (spr_test_body).
#pragma once
#include <string>
#include <vector>

#include "tests/game/bodies/terrain_world.h"

namespace kv::game::test {

// The NPC kinds by their objects (the stand-ins set `class`).
inline constexpr const char* kGuard = "obj_enemy";
inline constexpr const char* kArcher = "obj_enemy_ranged";
inline constexpr const char* kBobcat = "obj_enemy_fast";
inline constexpr const char* kHeavy = "obj_enemy_heavy";
inline constexpr const char* kDemon = "obj_enemy_demon";
inline constexpr const char* kBoss = "obj_enemy_duchess";
inline constexpr const char* kAlly = "obj_ally";

class BodyWorld : public TerrainWorld {
 public:
  explicit BodyWorld(std::vector<std::string> extra = {});
  // Load and the start-up values (terrain world's Start), with no charms
  // equipped unless a test equips them.
  bool Start();

  CInstance* Npc(const char* object, double x, double y) { return w.Create(object, x, y); }
  CInstance* Player(double x, double y) { return w.Create("obj_player", x, y); }
  // A global controller at the origin, with the level's opening camera over.
  CInstance* Controller();

  Val Get(CInstance* i, VarSlot slot) const { return w.Get(i, slot); }
  void Set(CInstance* i, VarSlot slot, const Val& value) { w.Set(i, slot, value); }
  // Stands the body on a floor block (as if its probe had found one) with
  // no vertical speed.
  void OnFloor(CInstance* body);
  // Puts a body into a state without its entry (as creation codes do).
  void Put(CInstance* body, double state);
  // Changes the body's state through the game's one entry.
  void ChangeState(CInstance* body, double state) { Script("scr_body_state_change", body, {state}); }

  // The charms that scr_charms_check answers true for (its code comes later).
  std::vector<int> equippedCharms;

 private:
  CInstance* floor_ = nullptr;
};

}  // namespace kv::game::test
