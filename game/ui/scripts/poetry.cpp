// The verses of the readable menhirs: the text controller's page arrays, one
// per verse and one entry per page in the current language, refilled at
// every language change; and seventeen whole verses in English kept in
// globals at start-up, which nothing reads.
#include <array>
#include <string>

#include "game/core/api/api.h"

using namespace kv::game;

namespace {

struct Verse {
  const VarSlot& slot;
  const char* name;
  int pages;
};

}  // namespace

// scr_init_poetry_array(): each page k of each verse is the text of the key
// made of the array's name and k, stored on every text controller.
GAME_SCRIPT(scr_init_poetry_array) {
  static const std::array<Verse, 18> kVerses = {{
      {v::poetryFireCapture, "poetryFireCapture", 3},
      {v::poetryFireBounce, "poetryFireBounce", 3},
      {v::poetryFireSmokeBomb, "poetryFireSmokeBomb", 3},
      {v::poetryFireJump, "poetryFireJump", 3},
      {v::poetryFireSmokeRide, "poetryFireSmokeRide", 3},
      {v::poetryWaterCapture, "poetryWaterCapture", 3},
      {v::poetryWaterSplashSize, "poetryWaterSplashSize", 3},
      {v::poetryWaterBubble, "poetryWaterBubble", 4},
      {v::poetryWaterIce, "poetryWaterIce", 4},
      {v::poetryWaterRejuvenation, "poetryWaterRejuvenation", 3},
      {v::poetryEarthCapture, "poetryEarthCapture", 3},
      {v::poetryVineLength, "poetryVineLength", 3},
      {v::poetryVineTrap, "poetryVineTrap", 3},
      {v::poetryEarthParachute, "poetryEarthParachute", 3},
      {v::poetryEarthTransplant, "poetryEarthTransplant", 3},
      {v::poetrySpirit, "poetrySpirit", 3},
      {v::poetryFireDemon, "poetryFireDemon", 4},
      {v::poetryEnding, "poetryEnding", 3},
  }};
  for (const Verse& verse : kVerses) {
    for (int page = 0; page < verse.pages; ++page) {
      Val text = scr::lang(c, std::string(verse.name) + std::to_string(page));
      inst(c, obj::obj_text_controller)[verse.slot][page] = text;
    }
  }
  return 0;
}

// scr_init_poetry(): the English verses, lines separated by CR LF, "#" at
// the end of each stanza.
GAME_SCRIPT(scr_init_poetry) {
  global[v::poetryFireCapture] =
      "From ash and ember, spark and flame,\r\nThe fire answers to its name.#\r\n"
      "Hold it close and let it go,\r\nAnd watch the hungry embers grow.";
  global[v::poetryFireBounce] =
      "A flame that leaps from wall to ground\r\nWill strike again where it rebound.#\r\n"
      "So aim it true and let it fly,\r\nA second path to catch the eye.";
  global[v::poetryFireSmokebomb] =
      "Where fire falls the smoke will rise,\r\nA grey cloak before their eyes.#\r\n"
      "Within its folds the quiet tread\r\nPasses by, its warning unsaid.";
  global[v::poetryFireJump] =
      "Beneath your feet the fire roars,\r\nAnd on its breath the body soars.#\r\n"
      "Let go the flame, and upward spring\r\nAs lightly as a burning wing.";
  global[v::poetryFireSmokeRide] =
      "The column climbs, a chimney wide,\r\nAnd those who dare may take the ride.#\r\n"
      "Hold fast the grey and drift above\r\nThe watchers of the ones you love.";
  global[v::poetryWaterCapture] =
      "Still water holds what rivers keep,\r\nThe patient cold, the quiet deep.#\r\n"
      "Take it up and let it pour,\r\nTo quench the flame and wash the floor.";
  global[v::poetryWaterSplashSize] =
      "A single drop becomes a wave\r\nWhen thrown by hands that know to save.#\r\n"
      "Wider still the splash will spread,\r\nAnd douse the fires far ahead.";
  global[v::poetryWaterBubble] =
      "A breath of air, a sphere of glass,\r\nThrough drowning depths the swimmers pass.#\r\n"
      "It drifts and lingers, round and slow,\r\nA lantern where no lanterns go.";
  global[v::poetryWaterIce] =
      "The water sleeps when cold is near,\r\nAnd stands as stone, and stands as clear.#\r\n"
      "A frozen wall, a frozen stair,\r\nWhere only water was, is there.";
  global[v::poetryWaterRejuvenation] =
      "The rain that falls on weary skin\r\nWill mend the wounds it finds within.#\r\n"
      "So drink the cool and rise once more,\r\nAs whole as you have been before.";
  global[v::poetryDemon] =
      "Beneath the mountain, chained in flame,\r\nA hunger sleeps without a name.#\r\n"
      "Wake it not, or wake it well,\r\nFor none return who break the spell.";
  global[v::poetryEarthCapture] =
      "The soil remembers every seed,\r\nAnd gives to those who know its need.#\r\n"
      "Take it up and let it fall,\r\nAnd green will climb the bare stone wall.";
  global[v::poetryEarthVineLength] =
      "A vine will reach as far as trust,\r\nFrom stone to sky, from root to dust.#\r\n"
      "Give it time and give it room,\r\nAnd it will climb beyond the gloom.";
  global[v::poetryEarthVineTrap] =
      "The tendrils wait beneath the ground\r\nFor careless feet that pass around.#\r\n"
      "They bind the ankle, hold the knee,\r\nAnd none who walk there wander free.";
  global[v::poetryEarthGrapple] =
      "A green rope thrown across the gap\r\nWill hold you fast and close the map.#\r\n"
      "Swing on it wide and let it go,\r\nAnd land where only roots could grow.";
  global[v::poetryEarthTransplant] =
      "A seed can carry more than leaves:\r\nIt holds the one who still believes.#\r\n"
      "Sink within the growing green,\r\nAnd wake where you have never been.";
  global[v::poetrySpirit] =
      "When fire, water, earth are known,\r\nThe spirit stands, and not alone.#\r\n"
      "It walks between the things that are,\r\nAs near as breath, as far as star.";
  return 0;
}
