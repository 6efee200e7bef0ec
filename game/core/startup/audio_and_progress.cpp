// From the save slot, open for the whole step: the fonts, voices and
// volumes, the tutorial flags, play time, upgrade points and story progress.
#include "game/core/api/api.h"
#include "game/core/startup/startup_steps.h"

namespace kv::game::startup {
namespace {

Val Read(Ctx& c, const char* section, const char* key, double fallback) {
  return bi::ini_read_real(c, section, key, fallback);
}

}  // namespace

void AudioTutorialsAndProgress(Ctx& c) {
  scr::scr_save_file_open(c);
  global[v::tutorialFont] = fnt::font_m6x11_12;
  // Once the text controller exists the language gives the fonts; on the
  // first start it comes after this script.
  if (exists(c, obj::obj_text_controller)) {
    for (With w(c, obj::obj_text_controller); w.next();) scr::scr_text_set_fonts(c, global[v::language]);
  } else {
    global[v::fontMain] = fnt::font_m6x11_12;
    global[v::fontAlt] = fnt::font_m6x11_12;
  }

  global[v::voices] = 0;
  global[v::voicesNPC] = 0;
  global[v::voicesUtterances] = 1;

  global[v::masterVolume] = Read(c, "options_audio", "masterVolume", 1);
  global[v::focusVolume] = global[v::masterVolume];
  global[v::soundVolume] = Read(c, "options_audio", "soundVolume", 1);
  global[v::musicVolume] = Read(c, "options_audio", "musicVolume", 1);
  global[v::musicVolumeVantrel] = Read(c, "options_audio", "musicVolumeVantrel", 1);
  global[v::voiceVolume] = Read(c, "options_audio", "voiceVolume", 1);
  global[v::speechVocalisations] = Read(c, "options_audio", "speechVocalisations", 1);
  global[v::speechSynthesised] = Read(c, "options_audio", "speechSynthesised", 1);
  global[v::muteWhenNotFocused] = Read(c, "options_audio", "muteWhenNotFocused", 0);
  global[v::coop] = 0;
  global[v::hasSeenGrassCarryTutorial] = 0;
  global[v::hasSeenLedgeGrabTutorial] = 0;
  global[v::hasSeenGrassHideTutorial] = 0;
  global[v::hasSeenGrassCoopExitTutorial] = 0;
  global[v::hasSeenCrouchCarryTutorial] = 0;
  global[v::upgradeTutorial] = 0;

  global[v::tutorialAbilityFireBounce] = Read(c, "tutorials", "tutorialAbilityFireBounce", 0);
  global[v::tutorialAbilitySmokebomb] = Read(c, "tutorials", "tutorialAbilitySmokebomb", 0);
  global[v::tutorialAbilityFireJump] = Read(c, "tutorials", "tutorialAbilityFireJump", 0);
  global[v::tutorialAbilitySmokeRide] = Read(c, "tutorials", "tutorialAbilitySmokeRide", 0);
  global[v::tutorialAbilityBubble] = Read(c, "tutorials", "tutorialAbilityBubble", 0);
  global[v::tutorialAbilityIce] = Read(c, "tutorials", "tutorialAbilityIce", 0);
  global[v::tutorialAbilityRejuvenate] = Read(c, "tutorials", "tutorialAbilityRejuvenate", 0);
  global[v::tutorialAbilityEntanglingVines] = Read(c, "tutorials", "tutorialAbilityEntanglingVines", 0);
  global[v::tutorialAbilityTransplant] = Read(c, "tutorials", "tutorialAbilityTransplant", 0);
  global[v::tutorialAbilityParachute] = Read(c, "tutorials", "tutorialAbilityParachute", 0);
  global[v::tutorialCompleteDestination] = k::noone;
  global[v::tutorialEnvironment] = 1;
  global[v::abilityCosts] = 1;
  global[v::timeMilliseconds] = 0;
  global[v::timeSeconds] = 0;
  global[v::timeMinutes] = 0;
  global[v::timeHours] = 0;
  global[v::timeThisLevel] = 0;

  global[v::timeTotal] = Read(c, "stats", "timeTotal", 0);
  global[v::timeMillisecondsTotal] = Read(c, "options", "timeMillisecondsTotal", 0);
  global[v::timeSecondsTotal] = Read(c, "options", "timeSecondsTotal", 0);
  global[v::timeMinutesTotal] = Read(c, "options", "timeMinutesTotal", 0);
  global[v::timeHoursTotal] = Read(c, "options", "timeHoursTotal", 0);
  global[v::alliesRescuedTotal] = 0;
  global[v::upgradePointsFire] = Read(c, "upgrades", "upgradePointsFire", 0);
  global[v::upgradePointsWater] = Read(c, "upgrades", "upgradePointsWater", 0);
  global[v::upgradePointsEarth] = Read(c, "upgrades", "upgradePointsEarth", 0);
  global[v::upgradePointsSpirit] = Read(c, "upgrades", "upgradePointsSpirit", 0);
  global[v::hasSkeletonKey] = Read(c, "story", "hasSkeletonKey", 0);
  global[v::capturedInPrison] = Read(c, "story", "capturedInPrison", 0);
  global[v::generatorFire] = Read(c, "story", "generatorFire", 0);
  global[v::generatorWater] = Read(c, "story", "generatorWater", 0);
  global[v::generatorEarth] = Read(c, "story", "generatorEarth", 0);
  global[v::lastVisitedPalaceRoom] = Read(c, "story", "lastVisitedPalaceRoom", -1);
  global[v::completedNaviaBasin] = Read(c, "story", "completedNaviaBasin", 0);
  global[v::completedElsewhere] = Read(c, "story", "completedElsewhere", 0);
  global[v::completedStory] = Read(c, "story", "completedStory", 0);
  bi::ini_close(c);
}

}  // namespace kv::game::startup
