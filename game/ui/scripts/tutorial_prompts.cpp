// Tutorial help on the screen: control prompts (obj_tutorial_control_icon,
// one per slot: each player's, the detached one, and a player's transplant
// prompt) and tutorial text popups.
#include "game/core/api/api.h"

using namespace kv::game;

// scr_tutorial_control_icon(parent, icon1, icon2, controlText1, controlText2,
// topText, text [, forcedX, forcedY, forcedPosition]): replaces the slot's
// prompt with a new one filled with the gamepad icons or the key names of
// the player it belongs to, its starting and resting height and its box.
GAME_SCRIPT(scr_tutorial_control_icon) {
  Val parent = args[0];
  auto controller = inst(c, obj::obj_global_controller);
  const bool forced = args.count() > 9 && truthy(args[9]);
  Val prompt = k::noone;
  Val owner = parent;
  auto makeIn = [&](auto slot) {
    scr::scr_destroy(c, slot.get());
    prompt = bi::instance_create(c, -64, -64, obj::obj_tutorial_control_icon);
    slot = prompt;
  };

  const bool transplant = (truthy(scr::scr_is(c, parent, obj::obj_transplant)) ||
                           truthy(scr::scr_is(c, parent, obj::obj_enemy_fast))) &&
                          exists(c, inst(c, parent)[v::playerParent]);
  if (transplant) {
    owner = inst(c, parent)[v::playerParent];
    makeIn(inst(c, owner)[v::transplantControlIcon]);
    inst(c, prompt)[v::parent] = owner;
  } else if (parent != k::noone && exists(c, parent) && !forced) {
    if (parent != controller[v::player2]) {
      makeIn(global[v::player1controlIcon]);
    } else {
      owner = controller[v::player2];
      makeIn(global[v::player2controlIcon]);
    }
    inst(c, prompt)[v::parent] = owner;
  } else {
    if (!exists(c, obj::obj_global_controller)) return 0;
    Val forcedX = args.count() > 7 ? args[7] : Val(0);
    Val forcedY = args.count() > 8 ? args[8] : Val(0);
    Val forcedPosition = args.count() > 9 ? args[9] : Val(0);
    makeIn(controller[v::detachedControlIcon]);
    auto p = inst(c, prompt);
    p[v::forcedX] = forcedX;
    p[v::forcedY] = forcedY;
    p[v::parent] = parent;
    p[v::forcedPosition] = forcedPosition;
  }

  if (exists(c, prompt)) {
    auto p = inst(c, prompt);
    Val promptParent = p[v::parent];
    Val controlText2 = is_string(args[4]) ? args[4] : Val("");
    Val gamepad = inst(c, promptParent)[v::gamepad];
    bool filled = false;
    if (exists(c, promptParent) && gamepad <= -1) {
      Val answer = scr::scr_keyboard_icon_check(c, args[3]);
      if (answer[0] == 1) {
        p[bv::sprite_index] = spr::spr_control_icon_pc;
        p[v::icon1] = answer[1];
        p[v::icon2] = -1;
        filled = true;
      }
    }
    if (!filled && exists(c, promptParent) && gamepad > -1) {
      p[v::icon1] = args[1];
      p[v::icon2] = args[2];
    } else if (!filled) {
      p[v::controlText1] = args[3];
      p[v::controlText2] = controlText2;
    }
    p[v::icon1Potential] = args[1];
    p[v::icon2Potential] = args[2];
    p[v::controlText1Potential] = args[3];
    p[v::controlText2Potential] = controlText2;
    p[v::topText] = args[5];
    p[v::text] = args[6];

    Val guiHeight = bi::display_get_gui_height(c);
    const double ownerY = exists(c, owner) ? num(inst(c, owner)[bv::y]) : 0.0;  // none: 0
    p[v::originY] = guiHeight - (c[gv::view_yview][0] + c[gv::view_hview][0] - ownerY);
    const bool grassRoom = c[gv::room] == rm::room_village_grass;
    if (promptParent != controller[v::player2]) {
      p[v::destinationY] = c[gv::view_yview][0] - 32 + guiHeight - 96 - (grassRoom ? 132 : 0);
    } else {
      p[v::destinationY] = guiHeight - 32 - (grassRoom ? 110 : 0);
    }

    for (With w(c, prompt); w.next();) {
      Val controlText1 = c[v::controlText1];
      const bool control = is_string(controlText1) && controlText1 != "";
      c[v::textLength] = bi::string_length(c, control ? controlText1 : Val(c[v::text]));
      c[v::maxLength] = c[v::textLength];
      c[v::fontSize] = bi::font_get_size(c, c[v::font]);
      c[v::separation] = scr::scr_font_separation(c, c[v::font], c[v::fontSize]);
      c[v::textWidth] = bi::string_width_ext(c, c[v::text], c[v::separation], c[v::maxLength]);
      c[v::textHeight] =
          bi::string_height_ext(c, control ? controlText1 : Val(c[v::text]), c[v::separation], c[v::maxLength]);
      c[v::boxWidth] = c[v::textWidth] + 2 * c[v::paddingDefault];
      c[v::boxHeight] = c[v::textHeight] + 2 * c[v::paddingDefault];
    }
  }

  // A transplant growth or fast enemy keeps the prompt itself.
  if (transplant && exists(c, inst(c, parent)[v::playerParent])) {
    inst(c, prompt)[v::parent] = parent;
    inst(c, parent)[v::playerParentControlIcon] = prompt;
    inst(c, prompt)[v::lockDestinationY] = 0;
  }
  return 0;
}

// scr_tutorial_text_popup(x, y, text): a text popup at (x, y) that does not
// time out, named by the caller's tutorialText; older popups stop shaking.
GAME_SCRIPT(scr_tutorial_text_popup) {
  c[v::thisX] = args[0];
  c[v::thisY] = args[1];
  c[v::thisText] = args[2];
  if (exists(c, obj::obj_text_popup)) {
    for (With w(c, obj::obj_text_popup); w.next();) c[v::vibrate] = 0;
  }
  c[v::tutorialText] = bi::instance_create(c, c[v::thisX], c[v::thisY], obj::obj_text_popup);
  inst(c, c[v::tutorialText])[v::displayTimer] = -1;
  inst(c, c[v::tutorialText])[v::text] = c[v::thisText];
  return 0;
}
