// The text table: every text the player reads is named by a key and looked
// up in the current language's map, which the text controller holds in
// `map_local_common` (built by the language change from the one language
// file, "Languages/lang_common.json", where each key holds one text per
// language column: "English", "Chinese", "German", "Russian", "Spanish",
// "French", "Japanese", "Korean").
#include "game/core/api/api.h"

using namespace kv::game;

// lang(key [, split [, asArray [, piece [, fifth [, usePlatformKey
//      [, platformKey [, map [, ninth]]]]]]]]): the key's text, or with split
// its first "{...}" placeholder filled: the joined text, the pieces array
// [before, after, value] or one piece. The number 0 without a text
// controller; "undefined" for a key the map lacks.
GAME_SCRIPT(lang) {
  Val result = 0;
  Val key = args[0];
  Val split = args.get(1, 0);
  Val asArray = args.get(2, 0);
  Val piece = args.get(3, -1);
  Val usePlatformKey = args.get(5, 0);
  Val platformKey = args.get(6, "");
  Val pieces;
  if (args.count() > 1) {
    pieces[0] = "";
    pieces[1] = "";
    pieces[2] = "";
  }
  Val map = args.count() > 7 ? args[7] : Val(inst(c, obj::obj_text_controller)[v::map_local_common]);
  if (!is_string(key)) key = bi::string(c, key);
  if (!exists(c, obj::obj_text_controller)) return result;

  if (truthy(usePlatformKey)) {
    if (!is_string(platformKey)) platformKey = bi::string(c, platformKey);
    if (platformKey != "") {
      switch (i32(global[v::platform])) {
        case 1: key = platformKey + "Xbox"; break;
        case 2: key = platformKey + "PS4"; break;
        case 4: key = platformKey + "Switch"; break;
        default: break;
      }
    }
  }

  Val text = bi::ds_map_find_value(c, map, key);
  if (!is_string(text)) text = bi::string(c, text);
  if (!truthy(split)) return text;

  Val open = bi::string_pos(c, "{", text);
  if (open == 0) {
    if (!truthy(asArray)) return text;
    pieces[0] = text;
    return pieces;
  }
  Val close = bi::string_pos(c, "}", text);
  pieces[0] = bi::string_copy(c, text, 1, open - 1);
  pieces[1] = bi::string_copy(c, text, close + 1, bi::string_length(c, text));
  pieces[2] = bi::string_copy(c, text, open, close - open + 1);
  Val value = scr::scr_language_variable(c, pieces[2]);
  if (!is_string(value)) value = bi::string(c, value);
  pieces[2] = value;
  if (truthy(asArray)) {
    result = pieces;
  } else if (is_positive(piece + 1)) {
    result = pieces[i32(piece)];
  } else {
    result = pieces[0] + pieces[2] + pieces[1];
  }
  return result;
}

// scr_language_get_string(languageIndex): the column key of a language, from
// row 0 of the text controller's name table ("English" for any index
// outside 0 to 7); undefined without a text controller.
GAME_SCRIPT(scr_language_get_string) {
  Val result = "English";
  const int32_t index = i32(args[0]);
  result = inst(c, obj::obj_text_controller)[v::language][index >= 0 && index <= 7 ? index : 0];
  return result;
}

// scr_language_read_json(fileName): the language file of the "Languages"
// folder decoded into a map of maps. The file's lines are joined without
// separators (the rest of a line after a lone carriage return is skipped).
// A file that cannot be opened or decoded gives an empty table.
GAME_SCRIPT(scr_language_read_json) {
  Val fileName = args[0];
  if (!is_string(fileName)) fileName = "";
  Val path = c[gv::working_directory] + "\\Languages\\" + fileName;
  c[v::jsonFile] = bi::file_text_open_read(c, path);
  c[v::data] = "";
  if (c[v::jsonFile] < 0) return bi::ds_map_create(c);
  while (!truthy(bi::file_text_eof(c, c[v::jsonFile]))) {
    c[v::data] += bi::file_text_read_string(c, c[v::jsonFile]);
    bi::file_text_readln(c, c[v::jsonFile]);
  }
  bi::file_text_close(c, c[v::jsonFile]);
  Val table = bi::json_decode(c, c[v::data]);
  if (!truthy(bi::ds_exists(c, table, 1))) {
    bi::show_debug_message(c, Val("The language file ") + fileName + " is not a table of texts.");
    return bi::ds_map_create(c);
  }
  return table;
}
