// scr_sprite_assignment_key(class [, form]): the overlay sprites of a key
// worn on a belt, run as the key. The wearer's form picks the six movement
// sprites first (own form: the player's; guard form: the guard's), then
// the class overrides: a guard or an archer sets all fifteen of its own
// set, an ally villager the player's six. Sprites a call does not set keep
// their earlier values.
#include "game/core/api/api.h"

using namespace kv::game;

namespace {

// The six movement sprites.
struct MovementSprites {
  const ResCell& idle;
  const ResCell& walking;
  const ResCell& sprinting;
  const ResCell& skidding;
  const ResCell& jumping;
  const ResCell& falling;
};

// The nine further sprites of a guard's or an archer's key.
struct CharacterSprites {
  const ResCell& panic;
  const ResCell& search;
  const ResCell& searchIdle;
  const ResCell& surprise;
  const ResCell& deathFall;
  const ResCell& death;
  const ResCell& attacking;
  const ResCell& mantle;
  const ResCell& alert;
};

void SetMovement(Ctx& c, const MovementSprites& s) {
  c[v::idleSprite] = s.idle;
  c[v::walkingSprite] = s.walking;
  c[v::sprintingSprite] = s.sprinting;
  c[v::skiddingSprite] = s.skidding;
  c[v::jumpingSprite] = s.jumping;
  c[v::fallingSprite] = s.falling;
}

void SetCharacter(Ctx& c, const CharacterSprites& s) {
  c[v::panicSprite] = s.panic;
  c[v::searchSprite] = s.search;
  c[v::searchIdleSprite] = s.searchIdle;
  c[v::surpriseSprite] = s.surprise;
  c[v::deathFallSprite] = s.deathFall;
  c[v::deathSprite] = s.death;
  c[v::attackingSprite] = s.attacking;
  c[v::mantleSprite] = s.mantle;
  c[v::alertSprite] = s.alert;
}

// The sets of the table: P (the player's), F (guard form), G (a guard's)
// and A (an archer's).
MovementSprites PlayerSet() {
  return {spr::spr_key_player_idle, spr::spr_key_player_walk, spr::spr_key_player_sprint,
          spr::spr_key_player_skid, spr::spr_key_player_jump, spr::spr_key_player_fall};
}
MovementSprites GuardFormSet() {
  return {spr::spr_key_normal_idle,     spr::spr_key_normal_walk, spr::spr_key_normal_alert_sprint,
          spr::spr_key_normal_surprise, spr::spr_key_normal_jump, spr::spr_key_normal_fall};
}
MovementSprites GuardSet() {
  return {spr::spr_key_normal_idle, spr::spr_key_normal_walk, spr::spr_key_normal_alert_sprint,
          spr::spr_key_player_skid, spr::spr_key_normal_jump, spr::spr_key_normal_fall};
}
CharacterSprites GuardRest() {
  return {spr::spr_key_normal_panic,      spr::spr_key_normal_search, spr::spr_key_normal_search_idle,
          spr::spr_key_normal_surprise,   spr::spr_key_normal_death_fall, spr::spr_key_normal_death,
          spr::spr_key_normal_attack,     spr::spr_key_normal_mantle, spr::spr_key_normal_alert_idle};
}
MovementSprites ArcherSet() {
  return {spr::spr_key_ranged_idle, spr::spr_key_ranged_walk, spr::spr_key_ranged_panic,
          spr::spr_key_player_skid, spr::spr_key_ranged_jump, spr::spr_key_ranged_jump};
}
CharacterSprites ArcherRest() {
  return {spr::spr_key_ranged_panic,      spr::spr_key_ranged_search,     spr::spr_key_ranged_search_idle,
          spr::spr_key_ranged_surprise,   spr::spr_key_ranged_death_fall, spr::spr_key_ranged_death,
          spr::spr_key_ranged_bow_angles, spr::spr_key_ranged_mantle,     spr::spr_key_ranged_alert_idle};
}

}  // namespace

GAME_SCRIPT(scr_sprite_assignment_key) {
  const int32_t wearerClass = i32(args[0]);
  const Val form = args.get(1, 0);
  if (form == 0) {
    SetMovement(c, PlayerSet());  // own form
  } else if (form == 2) {
    SetMovement(c, GuardFormSet());  // guard form
  }
  switch (wearerClass) {
    case 0:  // guard
      SetMovement(c, GuardSet());
      SetCharacter(c, GuardRest());
      break;
    case 1:  // archer
      SetMovement(c, ArcherSet());
      SetCharacter(c, ArcherRest());
      break;
    case 6:  // ally villager
      SetMovement(c, PlayerSet());
      break;
    default:
      break;
  }
  return 0;
}
