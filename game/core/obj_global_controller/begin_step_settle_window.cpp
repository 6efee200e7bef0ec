// The room-start settle window: the begin steps on which viewStartTimer is
// below viewStartTimerMax. The counter moves on only on frames that end
// unpaused, so any pause holds the window open.
//
// The first village room of a release build fades in from black on its
// first frame. A story level of a release build holds at the counter's 3
// behind the load screen: paused, the level clock at 0, every pad's rumble
// stopped, the tips paged with the capture-water control, until a confirm
// input (space, the left mouse button held, Enter without Alt, the face
// button of pad 0 or 4, the one-handed confirm, player 1's jump button on
// its own pad) lets the level start: the confirm moves the counter on by
// one and the counter step of the same frame by one more, 3 to 5. Rooms
// without the hold (tutorial levels, village rooms, every room of a
// development build) give movement and the menu at once, on every frame of
// the window, but for the map, the title, the title crawl and the first
// chicken tutorial. After the counter come the world map's token, the snow
// blocks and, on the frames at which the counter stands at 3, the
// checkpoint locks.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/begin_step_stages.h"

namespace kv::game::controller {
namespace {

constexpr double kHoldFrame = 3;  // the counter value at which the hold waits
constexpr double kTipCount = 30;  // tips "generalTip1" .. "generalTip30"
constexpr double kSkippedTip = 3;

bool PadPressed(Ctx& c, const Val& pad, const Val& button) {
  return truthy(bi::gamepad_is_connected(c, pad)) && truthy(bi::gamepad_button_check_pressed(c, pad, button));
}

// Rooms that never hold at their start.
bool RoomWithoutHold(Ctx& c) {
  const Val room = c[gv::room];
  return room == rm::room_map || room == rm::room_title || room == rm::room_credits ||
         room == rm::room_title_crawl || room == rm::room_tutorial_chicken1 || room == rm::room_palace_sewers ||
         room == rm::room_palace_reactor || room == rm::room_palace_labs || room == rm::room_cutscene_snow_end ||
         room == rm::room_cutscene_palace_end || room == rm::room_cutscene_boss_start;
}

bool HoldApplies(Ctx& c) {
  return c[v::viewStartTimer] == kHoldFrame && !truthy(c[v::tutorialLevel]) && c[v::roomType] != 0 &&
         !truthy(c[v::levelEditor]) && !RoomWithoutHold(c) &&
         (c[gv::room] != rm::room_palace_lobby || !is_positive(num(global[v::lastVisitedPalaceRoom]) + 1)) &&
         scr::scr_music_village_burning_rooms(c) == 0 && truthy_int(global[v::releaseBuild]);
}

void StopRumble(Ctx& c) {
  if (!is_positive(global[v::gamepads]) || !truthy(scr::scr_player(c, 1))) return;
  for (Val pad = 0; pad < global[v::gamepads]; pad += 1) {
    for (With w(c, c[v::player1]); w.next();) scr::scr_vibrate(c, 0, 0, pad);  // as player 1
  }
}

bool NextTipAsked(Ctx& c) {
  const Val player = c[v::player1];
  if (!exists(c, player)) return false;
  const Val button = global[v::key_capture_water_gamepad];
  return truthy(inst(c, player)[v::key_capture_water_pressed]) || PadPressed(c, 0, button) ||
         PadPressed(c, 4, button) || PadPressed(c, global[v::player1InputAssign], button) ||
         PadPressed(c, global[v::player2InputAssign], button);
}

void NextTip(Ctx& c) {
  if (global[v::currentTipNumber] < kTipCount) {
    global[v::currentTipNumber] += 1;
  } else {
    global[v::currentTipNumber] = 1;
  }
  if (global[v::currentTipNumber] == kSkippedTip) global[v::currentTipNumber] += 1;
  global[v::currentTip] = scr::lang(c, Val("generalTip") + bi::string(c, global[v::currentTipNumber]));
}

bool ConfirmGiven(Ctx& c) {
  if (truthy(bi::keyboard_check_pressed(c, k::vk_space))) return true;
  if (truthy(bi::mouse_check_button(c, k::mb_left))) return true;
  if (truthy(bi::keyboard_check_pressed(c, k::vk_enter)) && !truthy(bi::keyboard_check(c, k::vk_alt))) return true;
  if (PadPressed(c, 0, k::gp_face1) || PadPressed(c, 4, k::gp_face1)) return true;
  if (truthy(scr::scr_player_one_handed_confirm(c, inst(c, obj::obj_global_controller)[v::player1]))) return true;
  const Val player = c[v::player1];
  return exists(c, player) && truthy(bi::gamepad_is_connected(c, inst(c, player)[v::gamepad])) &&
         truthy(bi::gamepad_button_check_pressed(c, inst(c, player)[v::gamepad],
                                                 inst(c, player)[v::myGamepadJumpButton]));
}

void StartLevel(Ctx& c) {
  if (exists(c, obj::obj_global_controller)) inst(c, obj::obj_global_controller)[v::pauseResume] = 1;
  c[v::paused] = 0;
  c[v::viewStartTimer] += 1;
  global[v::allowPlayerMovement] = 1;
  global[v::allowMenu] = 1;
  c[v::allowMenu] = 1;
  c[v::allowPlayerMovement] = 1;
  c[v::allowQuicksave] = 1;
  c[v::fadeInFromBlack] = 1;
  c[v::fadeInFromBlackTimer] = c[v::fadeInFromBlackTimerMax];
  bi::io_clear(c);
}

void HoldLevelStart(Ctx& c) {
  c[v::paused] = 1;
  c[v::timeThisLevel] = 0;
  StopRumble(c);
  if (NextTipAsked(c)) NextTip(c);
  if (ConfirmGiven(c)) StartLevel(c);
}

// Rooms without the hold: tutorial levels, village rooms, development builds.
void StartDirectly(Ctx& c) {
  const Val room = c[gv::room];
  if ((truthy_int(c[v::tutorialLevel]) || c[v::roomType] == 0 || !truthy(global[v::releaseBuild])) &&
      room != rm::room_map && room != rm::room_title && room != rm::room_title_crawl &&
      room != rm::room_tutorial_chicken1) {
    global[v::allowPlayerMovement] = 1;
    global[v::allowMenu] = 1;
    c[v::allowPlayerMovement] = 1;
    c[v::allowMenu] = 1;
  }
}

}  // namespace

Flow StageSettleWindow(Ctx& c, BeginStepLocals& l) {
  if (c[v::viewStartTimer] == 0 && truthy_int(global[v::releaseBuild]) && c[gv::room] == rm::room_village_start) {
    c[v::fadeInFromBlack] = 1;
    c[v::fadeInFromBlackTimer] = c[v::fadeInFromBlackTimerMax];
  }
  if (HoldApplies(c)) {
    HoldLevelStart(c);
  } else {
    StartDirectly(c);
  }
  if (!truthy(c[v::paused])) c[v::viewStartTimer] += 1;
  GAME_SUBSTAGE(StageMapToken, c, l);
  GAME_SUBSTAGE(StageSnowSettling, c, l);
  if (c[v::viewStartTimer] == 3) {
    GAME_SUBSTAGE(StageCheckpointLocks, c, l);
  }
  return Flow::kContinue;
}

}  // namespace kv::game::controller
