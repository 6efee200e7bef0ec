#include "engine/base/os/locale_info.h"

#include <cctype>
#include <cstdlib>
#include <iterator>

namespace kv {
namespace {

struct LanguageRow {
  int id;
  const char* code;
};

// Searched in order; the first row with an id wins, so the later rows with
// ids 46 ("hsb") and 3 (the second "ca") are never reached by id.
constexpr LanguageRow kLanguages[] = {
    {54, "af"},   {28, "sq"},  {132, "gsw"}, {94, "am"},  {1, "ar"},    {43, "hy"},   {77, "as"},   {44, "az"},
    {109, "ba"},  {45, "eu"},  {35, "be"},   {69, "bn"},  {126, "br"},  {2, "bg"},    {146, "ku"},  {92, "chr"},
    {3, "ca"},    {4, "zh"},   {131, "co"},  {26, "hr"},  {5, "cs"},    {6, "da"},    {140, "prs"}, {101, "dv"},
    {19, "nl"},   {9, "en"},   {37, "et"},   {56, "fo"},  {100, "fil"}, {11, "fi"},   {12, "fr"},   {98, "fy"},
    {86, "gl"},   {55, "ka"},  {7, "de"},    {8, "el"},   {111, "kl"},  {71, "gu"},   {104, "ha"},  {117, "haw"},
    {13, "he"},   {57, "hi"},  {14, "hu"},   {15, "is"},  {112, "ig"},  {33, "id"},   {93, "iu"},   {60, "ga"},
    {52, "xh"},   {53, "zu"},  {16, "it"},   {17, "ja"},  {75, "kn"},   {63, "kk"},   {83, "kh"},   {134, "qut"},
    {135, "rw"},  {87, "kok"}, {18, "ko"},   {64, "ky"},  {84, "lo"},   {38, "lv"},   {39, "lt"},   {46, "dsb"},
    {110, "lb"},  {47, "mk"},  {62, "ms"},   {76, "ml"},  {58, "mt"},   {129, "mi"},  {122, "arn"}, {78, "mr"},
    {124, "moh"}, {80, "mn"},  {97, "ne"},   {20, "no"},  {130, "oc"},  {72, "or"},   {99, "ps"},   {21, "pl"},
    {22, "pt"},   {103, "ff"}, {70, "pa"},   {107, "quz"}, {24, "ro"},  {23, "rm"},   {25, "ru"},   {133, "sah"},
    {59, "smn"},  {79, "sa"},  {108, "nso"}, {50, "tn"},  {91, "si"},   {27, "sk"},   {36, "sl"},   {10, "es"},
    {65, "sw"},   {29, "sv"},  {90, "syr"},  {40, "tg"},  {95, "tzm"},  {73, "ta"},   {68, "tt"},   {74, "te"},
    {30, "th"},   {81, "bo"},  {115, "ti"},  {31, "tr"},  {66, "tk"},   {34, "uk"},   {46, "hsb"},  {32, "ur"},
    {128, "ug"},  {67, "uz"},  {3, "ca"},    {42, "vi"},  {82, "cy"},   {136, "wo"},  {120, "ii"},  {106, "yo"},
};
static_assert(std::size(kLanguages) == 120);

std::string_view LocaleLanguagePart(std::string_view locale) {
  size_t end = locale.find_first_of("_.@");
  return locale.substr(0, end);
}

}  // namespace

const char* LanguageCodeForPrimaryId(int primaryId) {
  for (const LanguageRow& row : kLanguages) {
    if (row.id == primaryId) return row.code;
  }
  return "--";
}

int LanguageTable_Count() { return static_cast<int>(std::size(kLanguages)); }

int LanguageTable_IdOfCode(std::string_view code) {
  for (const LanguageRow& row : kLanguages) {
    if (code == row.code) return row.id;
  }
  return -1;
}

std::string LanguageCodeFromLocale(std::string_view locale) {
  std::string language;
  for (char c : LocaleLanguagePart(locale)) language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (LanguageTable_IdOfCode(language) < 0) return "--";
  return language;
}

std::string RegionCodeFromLocale(std::string_view locale) {
  size_t underscore = locale.find('_');
  if (underscore == std::string_view::npos) return "";
  std::string_view rest = locale.substr(underscore + 1);
  rest = rest.substr(0, rest.find_first_of(".@"));
  std::string region;
  for (char c : rest) {
    if (!std::isalpha(static_cast<unsigned char>(c))) return "";
    region += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return region;
}

std::string UserLocaleName() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && value[0] != '\0') return value;
  }
  return "C";
}

std::string Platform_LanguageCode() { return LanguageCodeFromLocale(UserLocaleName()); }
std::string Platform_RegionCode() { return RegionCodeFromLocale(UserLocaleName()); }

}  // namespace kv
