#include "engine/base/high_score.h"

#include <cstring>

#include "engine/base/file_io.h"

namespace kv {

namespace {

const std::optional<std::string> kNoName;

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

uint32_t GetU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

bool ValidPlace(int place) { return place >= 1 && place <= HighScoreTable::kPlaces; }

}  // namespace

HighScoreTable::HighScoreTable() { Clear(); }

int32_t HighScoreTable::Value(int place) const { return ValidPlace(place) ? places_[place - 1].score : 0; }

const std::optional<std::string>& HighScoreTable::Name(int place) const {
  return ValidPlace(place) ? places_[place - 1].name : kNoName;
}

void HighScoreTable::Set(int place, const char* name, int32_t score) {
  if (!ValidPlace(place)) return;
  places_[place - 1].name = std::string(name != nullptr ? name : "");
  places_[place - 1].score = score;
}

bool HighScoreTable::Add(const char* name, int32_t score) {
  int at = 0;
  while (at < kPlaces && places_[at].score >= score) ++at;
  if (at == kPlaces) return false;
  for (int i = kPlaces - 1; i > at; --i) places_[i] = std::move(places_[i - 1]);
  places_[at].name = std::string(name != nullptr ? name : "");
  places_[at].score = score;
  changed_ = true;
  return true;
}

void HighScoreTable::Clear() {
  for (int place = 1; place <= kPlaces; ++place) Set(place, kHighScoreDefaultName, 0);
}

std::vector<uint8_t> HighScoreTable::Serialize() const {
  std::vector<uint8_t> out = {'H', 'I', 'S', 'C'};
  PutU32(out, 0);  // total length, filled in below
  for (const Place& p : places_) {
    const uint32_t length = p.name ? static_cast<uint32_t>(p.name->size()) : 0;
    PutU32(out, length);
    if (length > 0) out.insert(out.end(), p.name->begin(), p.name->end());
    for (uint32_t pad = (4 - length % 4) % 4; pad > 0; --pad) out.push_back(0xF0);
    PutU32(out, static_cast<uint32_t>(p.score));
  }
  const uint32_t total = static_cast<uint32_t>(out.size());
  for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<uint8_t>(total >> (8 * i));
  return out;
}

bool HighScoreTable::Deserialize(const uint8_t* data, size_t size) {
  if (data == nullptr || size < 8 || std::memcmp(data, "HISC", 4) != 0) return false;
  const size_t total = GetU32(data + 4);
  if (size < total) return false;
  size_t pos = 8;
  for (Place& p : places_) {
    if (pos + 4 > total) break;
    const uint32_t length = GetU32(data + pos);
    if (length > kMaxNameLength) break;
    const size_t padded = (static_cast<size_t>(length) + 3) & ~static_cast<size_t>(3);
    if (pos + 4 + padded + 4 > total) break;
    if (length == 0) {
      p.name.reset();
    } else {
      p.name = std::string(reinterpret_cast<const char*>(data + pos + 4), length);
    }
    p.score = static_cast<int32_t>(GetU32(data + pos + 4 + padded));
    pos += 4 + padded + 4;
  }
  return true;
}

void HighScoreTable::Load() {
  std::optional<FileBytes> bytes = LoadSave_ReadSaveFile(kFileName);
  if (bytes) Deserialize(bytes->data(), bytes->size());
  changed_ = false;
}

bool HighScoreTable::Save() {
  if (!changed_) return true;
  std::vector<uint8_t> image = Serialize();
  bool ok = LoadSave_WriteFile(kFileName, image.data(), image.size());
  changed_ = false;
  return ok;
}

HighScoreTable& HighScores() {
  static HighScoreTable table;
  return table;
}

int32_t HighScore_Value(int place) { return HighScores().Value(place); }

const char* HighScore_Name(int place) {
  const std::optional<std::string>& name = HighScores().Name(place);
  return name ? name->c_str() : nullptr;
}

void HighScore_Set(int place, const char* name, int32_t score) { HighScores().Set(place, name, score); }
void HighScore_Add(const char* name, int32_t score) { HighScores().Add(name, score); }
void HighScore_Clear() { HighScores().Clear(); }
void HighScore_Reset() { HighScores().Clear(); }
void HighScore_Load() { HighScores().Load(); }
bool HighScore_Save() { return HighScores().Save(); }
void HighScore_Show() {}

}  // namespace kv
