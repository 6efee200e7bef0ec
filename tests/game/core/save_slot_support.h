// Shared pieces of the save-slot tests: the level table's rooms (so that
// room_get_name names their records), the store fakes, and reading the
// slot file.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/services/store/store_startup.h"
#include "platform/store/fake_store_client.h"
#include "tests/game/support/game_world.h"

namespace kv::game::test {

// The level table's rows as the game defines them (row 10: the ability trials).
inline const std::map<int, std::vector<std::string>>& LevelRows() {
  static const std::map<int, std::vector<std::string>> rows = {
      {0,
       {"room_tutorial_chicken1", "room_tutorial_chicken2", "room_tutorial_chicken3", "room_village_start",
        "room_village_movement2", "room_village_townsquare", "room_village_farm", "room_village_cave",
        "room_village_grass", "room_village_visual", "room_village_meteor", "room_village_start_backup",
        "room_village_escape", "room_tut_panic", "room_map", "room_test"}},
      {1,
       {"room_forest_iria_plain", "room_forest_brevis_pass", "room_forest_kumba_gorge", "room_forest_mendo_levee",
        "room_forest_navia_basin", "room_forest_dubra_trench", "room_forest_mouth_of_uahm"}},
      {2,
       {"room_cave_bama_passage", "room_cave_lubri_grotto", "room_cave_obre_cavern", "room_cave_deira_falls",
        "room_cave_nerii_tomb", "room_cave_osmo_aven", "room_cave_sulphur_mines"}},
      {3,
       {"room_snow_ambia_moraine", "room_snow_felidae_crevice", "room_snow_rezerod_rise", "room_snow_fenn_plateau",
        "room_snow_medo_subpeak", "room_snow_vindius_ridge", "room_snow_bobcat_pits"}},
      {4, {"room_city_downtown", "room_city_crematorium", "room_city_mansion", "room_city_prison"}},
      {5, {"room_palace_lobby", "room_palace_boss", "room_palace_reactor", "room_palace_labs", "room_palace_sewers"}},
      {10,
       {"room_tut_firebounce", "room_tut_smokebomb", "room_tut_firejump", "room_tut_smokeride", "room_tut_bubble",
        "room_tut_ice", "room_tut_rejuvenate", "room_tut_entanglingvines", "room_tut_parachute",
        "room_tut_transplant"}},
  };
  return rows;
}

// Every room of the level table joins the world's archive (room_test is its
// start room already).
inline void AddLevelRooms(GameWorld& w) {
  for (const auto& [row, rooms] : LevelRows()) {
    for (const std::string& room : rooms) {
      if (room != "room_test") w.AddRoom(RoomSpec{.name = room});
    }
  }
}

// The two stores: the first through the engine's store layer on the fake
// client, the second's extension functions as stand-ins. Both start
// unavailable; Steam() and Gog() make them ready.
class StoreFakes {
 public:
  explicit StoreFakes(GameWorld& w) : w_(w) {
    Steam_ResetState();
    w_.FakeBuiltin("gog_is_user_logged_on", [this](const Ctx&, const std::vector<Val>&) { return Val(gogReady); });
    w_.FakeBuiltin("gog_stats_ready", [this](const Ctx&, const std::vector<Val>&) { return Val(gogReady); });
    w_.FakeBuiltin("gog_get_achievement", [this](const Ctx&, const std::vector<Val>& a) {
      return Val(gogHeld.count(a.at(0).text()) != 0);
    });
    w_.FakeBuiltin("gog_set_achievement", [this](const Ctx&, const std::vector<Val>& a) {
      gogSet.push_back(a.at(0).text());
      gogHeld[a.at(0).text()] = true;
      return Val(1);
    });
  }
  ~StoreFakes() {
    Steam_ResetState();
    Store_SetClient(nullptr);
  }
  StoreFakes(const StoreFakes&) = delete;
  StoreFakes& operator=(const StoreFakes&) = delete;

  // The first store starts on the fake; with `stats` its statistics arrive.
  void StartSteam(bool stats) {
    Store_SetClient(&steam);
    Steam_Init(steam.appId, w_.SaveDir() + "/");
    ASSERT_TRUE(Steam_Initialised());
    if (stats) DeliverSteamStats();
    steam.calls.clear();
  }
  void DeliverSteamStats() {
    steam.pending.push_back({StoreNotification::StatsReceived, steam.appId, 1});
    Steam_Update();
  }

  FakeStoreClient steam;
  bool gogReady = false;
  std::map<std::string, bool> gogHeld;
  std::vector<std::string> gogSet;

 private:
  GameWorld& w_;
};

}  // namespace kv::game::test
