// scr_load_screen_story_text([room]): the story text the load screen shows
// for a room, kept in the global loadScreenStoryText ("" for a room without
// one); Chinese texts get their line breaks here, since the load screen's
// wrapping breaks only at spaces.
#include "game/core/api/api.h"

using namespace kv::game;

namespace {

struct StoryRoom {
  const ResCell& room;
  const char* key;
};

}  // namespace

GAME_SCRIPT(scr_load_screen_story_text) {
  static const StoryRoom kRooms[] = {
      {rm::room_forest_iria_plain, "loadRoomIriaPlain"},
      {rm::room_forest_brevis_pass, "loadRoomBrevisPass"},
      {rm::room_forest_kumba_gorge, "loadRoomKumbaGorge"},
      {rm::room_forest_mendo_levee, "loadRoomMendoLevee"},
      {rm::room_forest_navia_basin, "loadRoomNaviaBasin"},
      {rm::room_forest_elsewhere, "loadRoomElsewhere"},
      {rm::room_forest_dubra_trench, "loadRoomDubraTrench"},
      {rm::room_forest_mouth_of_uahm, "loadRoomMouthOfUahm"},
      {rm::room_cave_bama_passage, "loadRoomBamaPassage"},
      {rm::room_cave_lubri_grotto, "loadRoomLubriGrotto"},
      {rm::room_cave_obre_cavern, "loadRoomObreCavern"},
      {rm::room_cave_deira_falls, "loadRoomDeiraFalls"},
      {rm::room_cave_nerii_tomb, "loadRoomNeriiTomb"},
      {rm::room_cave_osmo_aven, "loadRoomOsmoAven"},
      {rm::room_cave_sulphur_mines, "loadRoomSulphurMines"},
      {rm::room_snow_ambia_moraine, "loadRoomAmbiaMoraine"},
      {rm::room_snow_felidae_crevice, "loadRoomFelidaeCrevice"},
      {rm::room_snow_rezerod_rise, "loadRoomRezerodRise"},
      {rm::room_snow_fenn_plateau, "loadRoomFennPlateau"},
      {rm::room_snow_medo_subpeak, "loadRoomMedoSubpeak"},
      {rm::room_snow_vindius_ridge, "loadRoomVindiusRidge"},
      {rm::room_snow_bobcat_pits, "loadRoomBobcatPits"},
      {rm::room_city_downtown, "loadRoomDowntown"},
      {rm::room_city_crematorium, "loadRoomCrematorium"},
      {rm::room_city_mansion, "loadRoomMansion"},
      {rm::room_city_prison, "loadRoomPrison"},
      {rm::room_palace_lobby, "loadRoomPalace"},
      {rm::room_palace_boss, "loadRoomThrone"},
  };
  const int32_t room = args.count() > 0 ? i32(args[0]) : i32(c[gv::room]);
  global[v::loadScreenStoryText] = "";
  for (const StoryRoom& r : kRooms) {
    if (r.room.index >= 0 && r.room.index == room) {
      global[v::loadScreenStoryText] = scr::lang(c, r.key);
      break;
    }
  }
  if (global[v::loadScreenStoryText] != "" && global[v::language] == 1) {
    global[v::loadScreenStoryText] = scr::scr_linebreak(c, global[v::loadScreenStoryText], 20, 25);
  }
  return 0;
}
