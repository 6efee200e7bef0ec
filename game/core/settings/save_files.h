// The game's three settings files, all in the working folder: the profile
// file (the active save slot, the platform, the store client), one save-slot
// file per slot ("save" + slot + ".ini", the slot being the global profile
// at the moment of use) and the defaults file (machine-wide visual options
// and the design tables every slot starts from). Every number the game
// writes into them is whole-number text: string_format with total width 1
// and no decimals (rounded, no leading blanks).
#pragma once
#include "game/core/api/api.h"

namespace kv::game::settings {

inline Val SaveSlotFileName(Ctx& c) {
  return c[gv::working_directory] + "save" + bi::string(c, global[v::profile]) + ".ini";
}
inline Val DefaultsFileName(Ctx& c) { return c[gv::working_directory] + "savedefault.ini"; }
inline Val ProfileFileName(Ctx& c) { return c[gv::working_directory] + "profile.ini"; }

// Writes a number into the open ini file as whole-number text.
template <GameValue S, GameValue K, GameValue T>
inline void WriteWhole(Ctx& c, const S& section, const K& key, const T& value) {
  bi::ini_write_string(c, section, key, bi::string_format(c, value, 1, 0));
}

}  // namespace kv::game::settings
