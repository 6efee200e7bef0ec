// The animated element-ball icons and their scales, the snow background
// layers, the label font, the level's objectives with their checkpoint and
// quicksave copies, the challenge flags of the level in progress, the ally
// and sleeping-enemy counts with their copies, tutorial boxes, crackle
// volumes, the level editor's menus, palette, cursor and placement state,
// and the upgrade-available button.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/create_stages.h"

namespace kv::game::controller {
namespace {

void ElementIcons(Ctx& c) {
  c[v::spriteIndexFireball] = spr::spr_fireball_thrown_test;
  c[v::imageIndexFireball] = 0;
  c[v::imageIndexFireballMax] = bi::sprite_get_number(c, c[v::spriteIndexFireball]);
  c[v::spriteIndexWaterball] = spr::spr_waterball_thrown;
  c[v::imageIndexWaterball] = 0;
  c[v::imageIndexWaterballMax] = bi::sprite_get_number(c, c[v::spriteIndexWaterball]);
  c[v::spriteIndexEarthball] = spr::spr_earthball;
  c[v::imageIndexEarthball] = 0;
  c[v::imageIndexEarthballMax] = bi::sprite_get_number(c, c[v::spriteIndexEarthball]);
  c[v::spriteIndexSpiritball] = spr::spr_spiritball;
  c[v::imageIndexSpiritball] = 0;
  c[v::imageIndexSpiritballMax] = bi::sprite_get_number(c, c[v::spriteIndexSpiritball]);
  c[v::imageIndexSpeed] = 0.2;
  c[v::elementIconScaleDefault] = 4;
  c[v::fireIconScale] = c[v::elementIconScaleDefault];
  c[v::waterIconScale] = c[v::elementIconScaleDefault];
  c[v::earthIconScale] = c[v::elementIconScaleDefault];
  c[v::spiritIconScale] = c[v::elementIconScaleDefault];
}

// Entries 0..3 of each objectives list: the first objective open, the
// other three unused. Later entries of an existing list stay as they are.
void Objectives() {
  global[v::objectivesComplete] = 0;
  global[v::objectivesFailed] = 0;
  global[v::objectives][0] = 0;
  global[v::objectives][1] = -1;
  global[v::objectives][2] = -1;
  global[v::objectives][3] = -1;
  global[v::objectivesText][0] = "";
  global[v::save_objectivesComplete] = 0;
  global[v::save_objectives][0] = 0;
  global[v::save_objectives][1] = -1;
  global[v::save_objectives][2] = -1;
  global[v::save_objectives][3] = -1;
  global[v::quicksave_objectivesComplete] = 0;
  global[v::quicksave_objectives][0] = 0;
  global[v::quicksave_objectives][1] = -1;
  global[v::quicksave_objectives][2] = -1;
  global[v::quicksave_objectives][3] = -1;
}

void Allies() {
  global[v::alliesRescued] = 0;
  global[v::save_alliesRescued] = 0;
  global[v::quicksave_alliesRescued] = global[v::alliesRescued];
  global[v::alliesDead] = 0;
  global[v::save_alliesDead] = 0;
  global[v::quicksave_alliesDead] = global[v::alliesDead];
  global[v::sleepingEnemies] = 0;
  global[v::save_sleepingEnemies] = global[v::sleepingEnemies];  // no quicksave copy here
}

void LevelEditor(Ctx& c) {
  global[v::levelEditorMenu] = 0;
  global[v::levelEditorSubMenu] = 0;
  global[v::levelEditorSelection] = 0;
  global[v::levelEditorFirstDetailsStrip] = 1;
  c[v::levelEditorShortcutQ] = k::noone;
  c[v::levelEditorShortcutE] = k::noone;
  c[v::levelEditorNearestGate] = k::noone;
  c[v::levelEditorCursorConnector] = 0;
  c[v::levelEditorCursorConnectorSource] = k::noone;
  c[v::levelEditorCursorConnectorDestination] = k::noone;
  c[v::levelEditorCursorConnectorActivate] = 0;
  scr::scr_level_editor_menu_items(c);  // the palette

  c[v::drawBorderColour] = 255;  // red
  c[v::cursorObjectSprite] = spr::spr_stone_mid_new_with_details;
  c[v::cursorObjectType] = obj::obj_stone_mid;
  c[v::lineDraw] = 0;
  c[v::previousCursor] = spr::spr_stone_mid_new_with_details;
  c[v::previousCursorObjectType] = c[v::cursorObjectType];
  c[v::clickHold] = 1;
  c[v::requiresSpace] = 1;
  c[v::requiresGround] = 0;
  c[v::requiresGrass] = 0;
  c[v::requiresBackground] = 0;
  c[v::cursorImageIndex] = 1;
  c[v::drawX] = 0;
  c[v::drawY] = 0;
  c[v::previousXView] = c[gv::view_xview][0];
  c[v::previousYView] = c[gv::view_yview][0];
  c[v::playerMoveX] = 0;
  c[v::playerMoveY] = 0;
}

}  // namespace

Flow StageIconsObjectivesAndEditor(Ctx& c, CreateLocals&) {
  ElementIcons(c);

  c[v::snowRandomiseTimer] = 0;
  c[v::snowRandomiseTimerMax] = 300;
  c[v::snowRandomiseTimerMaxDefault] = 300;
  c[v::backgroundSnow1Speed] = -1;
  c[v::backgroundSnow4Speed] = -2;
  c[v::backgroundSnow6Speed] = -3;
  global[v::fontInteractive] = fnt::font_m6x11_12;

  Objectives();

  // The level can still be finished undetected, without kills or
  // restarts, and in time.
  c[v::knotInProgressUndetected] = 1;
  c[v::knotInProgressNoKills] = 1;
  c[v::knotInProgressNoRestarts] = 1;
  c[v::knotInProgressSpeedrun] = 1;

  Allies();

  global[v::player1txt] = k::noone;
  global[v::player2txt] = k::noone;
  c[v::fireCrackleLargeVolume] = 0;
  c[v::fireCrackleMediumVolume] = 0;
  global[v::menuUpgradeHeight] = 0;
  global[v::menuUpgradeLength] = 0;

  LevelEditor(c);

  c[v::impaledWallTimer] = 0;
  c[v::impaledWallTimerMax] = 1200;
  c[v::upgradeAvailablePaddingTimer] = 0;
  c[v::upgradeAvailablePaddingTimerMax] = 60;
  c[v::upgradeAvailablePadding] = 0;
  c[v::upgradeAvailablePaddingMax] = 8;
  c[v::upgradeAvailableButtonScale] = 1;
  c[v::upgradeAvailableButtonAlpha] = 1;
  return Flow::kContinue;
}

}  // namespace kv::game::controller
