// The user's language and region. The language table maps the primary
// language numbers of the system locale ids to two- or three-letter codes;
// on this platform the code comes from the locale environment (LC_ALL,
// LC_MESSAGES, LANG) and is accepted when the table knows it.
#pragma once
#include <string>
#include <string_view>

namespace kv {

// The code of the first table row with that primary language number (the
// low 10 bits of a locale id), or "--".
const char* LanguageCodeForPrimaryId(int primaryId);
// The table row count (120) and the row of a code (-1 when unknown).
int LanguageTable_Count();
int LanguageTable_IdOfCode(std::string_view code);

// The language part of a locale name ("da_DK.UTF-8" -> "da") when the table
// knows it, else "--". "C" and "POSIX" give "--".
std::string LanguageCodeFromLocale(std::string_view locale);
// The territory of a locale name ("da_DK.UTF-8" -> "DK"), else "".
std::string RegionCodeFromLocale(std::string_view locale);

// The locale name the user runs with: the first set and non-empty of
// LC_ALL, LC_MESSAGES, LANG; "C" when none is.
std::string UserLocaleName();

// The user's language code ("--" when not in the table) and country code
// ("" when the locale names none).
std::string Platform_LanguageCode();
std::string Platform_RegionCode();

}  // namespace kv
