// Texts composed of several pieces: the reload menu's row with the time
// since the save, and the three language texts with more than one
// placeholder (the objective banner, the co-op distance message and the
// remains counter). The composite texts are read unfilled from the current
// language's map, cut at their braces, and every piece that is exactly a
// known placeholder is replaced.
#include "game/core/api/api.h"

using namespace kv::game;

namespace {

// The key's text in the current language, unfilled (undefined when missing).
Val RawText(Ctx& c, const Val& key) {
  return bi::ds_map_find_value(c, inst(c, obj::obj_text_controller)[v::map_local_common], key);
}

// A piece equal to the text (both strings, byte for byte).
bool Is(const Val& piece, const char* text) { return is_string(piece) && piece == text; }

}  // namespace

// scr_language_reload_timer_text(minutes, seconds, caption, separator,
// before, after): "caption#(before minutes separator seconds after)"; an
// argument that is not a string adds nothing.
GAME_SCRIPT(scr_language_reload_timer_text) {
  auto part = [&](int i) { return is_string(args[i]) ? args[i] : Val(""); };
  return part(2) + "#" + "(" + part(4) + part(0) + part(3) + part(1) + part(5) + ")";
}

// scr_language_objective_string(key [, titleKind]): the main objective
// ("objectiveMainFinalString": a title and the objective's text) or the
// optional one ("objectiveOptionalFinalString"), with a "#" next to an
// empty piece removed.
GAME_SCRIPT(scr_language_objective_string) {
  Val key = args[0];
  Val title = "";
  if (args.count() >= 2) {
    switch (i32(args[1])) {
      case 0: title = scr::lang(c, "commonInterfaceNewObjective"); break;
      case 1: title = scr::lang(c, "commonInterfaceIncompleteObjective"); break;
      default: break;
    }
  }
  Val text = RawText(c, key);
  Val a = "", b = "", d = "";
  Val open = bi::string_pos(c, "{", text);
  if (open != 0) {
    Val close = bi::string_pos(c, "}", text);
    a = bi::string_copy(c, text, 1, close);
    Val rest = bi::string_copy(c, text, close + 1, bi::string_length(c, text));
    Val open2 = bi::string_pos(c, "{", rest);
    if (open2 != 0) {
      b = bi::string_copy(c, rest, 1, open2 - 1);
      d = bi::string_copy(c, rest, open2, bi::string_length(c, text));
    }
  }
  if (is_string(key)) {
    Val* pieces[] = {&a, &b, &d};
    if (key == "objectiveOptionalFinalString") {
      for (Val* p : pieces) {
        if (Is(*p, "{OBJECTIVE_OPTIONAL_TITLE}")) *p = scr::lang(c, "objectiveOptionalTitle");
      }
      for (Val* p : pieces) {
        if (Is(*p, "{OBJECTIVE_OPTIONAL_TEXT}")) *p = global[v::objectivesOptionalText];
      }
    } else if (key == "objectiveMainFinalString") {
      for (Val* p : pieces) {
        if (Is(*p, "{OBJECTIVE_MAIN_TITLE}")) *p = title;
      }
      for (Val* p : pieces) {
        if (Is(*p, "{OBJECTIVE_MAIN_TEXT}")) *p = global[v::objectivesText][0];
      }
    }
  }
  // The line break between the title and the text goes with an empty neighbour.
  if (Is(a, "") && Is(b, "#")) b = "";
  if (Is(a, "") && Is(d, "#")) d = "";
  if (Is(b, "") && Is(d, "#")) d = "";
  if (Is(b, "") && Is(a, "#")) a = "";
  if (Is(d, "") && Is(a, "#")) a = "";
  if (Is(d, "") && Is(b, "#")) b = "";
  return a + b + d;
}

// scr_language_coop_distance_string(distance): the co-op distance message
// with the distance (a text) and the warning text put in.
GAME_SCRIPT(scr_language_coop_distance_string) {
  Val text = RawText(c, "tutPopupCoopDistanceFinal");
  Val a = "", b = "", m = "", d = "";
  Val open = bi::string_pos(c, "{", text);
  if (open != 0) {
    Val close = bi::string_pos(c, "}", text);
    a = bi::string_copy(c, text, 1, close);
    Val rest = bi::string_copy(c, text, close + 1, bi::string_length(c, text));
    Val open2 = bi::string_pos(c, "{", rest);
    if (open2 != 0) {
      b = bi::string_copy(c, rest, 1, open2 - 1);
      Val second = bi::string_copy(c, rest, open2, bi::string_length(c, rest));
      Val close2 = bi::string_pos(c, "}", second);
      if (close2 != 0) {
        m = bi::string_copy(c, second, 1, close2);
        d = bi::string_copy(c, second, close2 + 1, bi::string_length(c, rest));
      }
    }
  }
  Val* pieces[] = {&a, &b, &m, &d};
  for (Val* p : pieces) {
    if (Is(*p, "{VALUE_DISTANCE_TO_PLAYERS}")) *p = args[0];
  }
  for (Val* p : pieces) {
    if (Is(*p, "{COOP_DISTANCE_MESSAGE}")) *p = scr::lang(c, "tutPopupCoopDistance");
  }
  return a + b + m + d;
}

// scr_language_remains_string(discovered, required): the remains counter,
// "discovered of required" in the language's wording.
GAME_SCRIPT(scr_language_remains_string) {
  Val discovered = bi::string(c, args[0]);
  Val required = bi::string(c, args[1]);
  Val text = RawText(c, "boxPopupRemainsDiscovered");
  Val a = "", b = "", m = "", d = "";
  Val open = bi::string_pos(c, "{", text);
  if (open != 0) {
    Val close = bi::string_pos(c, "}", text);
    a = bi::string_copy(c, text, 1, open - 1);
    b = bi::string_copy(c, text, open, close - open + 1);
    Val rest = bi::string_copy(c, text, close + 1, bi::string_length(c, text));
    Val open2 = bi::string_pos(c, "{", rest);
    if (open2 != 0) {
      m = bi::string_copy(c, rest, 1, open2 - 1);
      d = bi::string_copy(c, rest, open2, bi::string_length(c, rest));
    }
  }
  Val* pieces[] = {&a, &b, &m, &d};
  for (Val* p : pieces) {
    if (bi::string_pos(c, "VALUE_REMAINS_DISCOVERED", *p) != 0) *p = discovered;
  }
  for (Val* p : pieces) {
    if (Is(*p, "{VALUE_REMAINS_REQUIRED}")) *p = required;
  }
  return a + b + m + d;
}
