// The table of the ten best scores with a player name each, kept in the file
// "hiscore.dat" of the save folder.
//
// File layout (little-endian): "HISC", the total file length (u32), then
// ten entries from place 1: name length n (u32, 0 for no name), the n name
// bytes, padding 0xF0 up to a multiple of 4, the score (i32).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kv {

class HighScoreTable {
 public:
  static constexpr int kPlaces = 10;
  static constexpr uint32_t kMaxNameLength = 256;
  static constexpr const char* kFileName = "hiscore.dat";

  HighScoreTable();

  // Places are 1 to 10; others give 0 and no name, and Set ignores them.
  int32_t Value(int place) const;
  const std::optional<std::string>& Name(int place) const;
  // Stores the name (null: the empty text) and score; the changed flag stays.
  void Set(int place, const char* name, int32_t score);
  // Inserts below every score that is not lower; true when it was inserted.
  bool Add(const char* name, int32_t score);
  // Every place gets the default name and 0 (the changed flag stays).
  void Clear();

  bool changed() const { return changed_; }

  // The file image of the table.
  std::vector<uint8_t> Serialize() const;
  // Reads a file image over the table; a foreign or short image changes
  // nothing; reading stops at a name longer than 256 bytes or an entry that
  // passes the stored length. False when the image was rejected.
  bool Deserialize(const uint8_t* data, size_t size);

  // Reads "hiscore.dat" from the save folder, then clears the changed flag.
  void Load();
  // Writes "hiscore.dat" (crash-safe) when the table changed, then clears
  // the flag. False when a needed write failed.
  bool Save();

 private:
  struct Place {
    std::optional<std::string> name;
    int32_t score = 0;
  };
  Place places_[kPlaces];
  bool changed_ = false;
};

// Display texts of the high-score built-ins.
inline constexpr const char* kHighScoreCaption = "Top Ten Players";
inline constexpr const char* kHighScoreDefaultName = "<nobody>";
inline constexpr const char* kHighScoreFont = "Times New Roman";
inline constexpr const char* kHighScoreClosingText = "press <Escape> to close";

// The runner's one table.
HighScoreTable& HighScores();

// Module-level forms used by the runner and the high-score built-ins.
int32_t HighScore_Value(int place);
const char* HighScore_Name(int place);  // null for no name or a bad place
void HighScore_Set(int place, const char* name, int32_t score);
void HighScore_Add(const char* name, int32_t score);
void HighScore_Clear();
void HighScore_Reset();
void HighScore_Load();
bool HighScore_Save();
// Display built-ins: there is no high-score window on this platform.
void HighScore_Show();

}  // namespace kv
