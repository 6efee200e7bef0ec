// The text form of the data structures: the upper-case hexadecimal image of
// a byte stream {header, fields, values}. Headers ending in 02 are written;
// 01 and 02 are read. Values use the engine's binary value format.
//
// Readers check the header and the counts against the length of the text
// before they change anything, so a corrupt text cannot make them read or
// allocate beyond it.
#include <cstring>

#include "engine/core/memory.h"
#include "engine/core/value_stream.h"
#include "engine/data/buffer/memory_stream.h"
#include "engine/data/ds/ds_grid.h"
#include "engine/data/ds/ds_list.h"
#include "engine/data/ds/ds_map.h"
#include "engine/data/ds/ds_priority.h"
#include "engine/data/ds/ds_queue.h"
#include "engine/data/ds/ds_slots.h"
#include "engine/data/ds/ds_stack.h"

namespace kv {

namespace {

constexpr int32_t kStackHeader = 102;
constexpr int32_t kQueueHeader = 202;
constexpr int32_t kListHeader = 302;
constexpr int32_t kMapHeader = 402;
constexpr int32_t kPriorityHeader = 502;
constexpr int32_t kGridHeader = 602;

// The smallest encoding of one value: its kind word.
constexpr int64_t kMinValueBytes = 4;

// Value format of a read: 1 (legacy) when asked for, else 2 for the old
// header (..01) and 0 for the current one (..02).
int32_t ReadForm(int32_t header, bool legacy) {
  if (legacy) return 1;
  return header % 100 == 1 ? 2 : 0;
}

// The hex image of what was written, as a string.
std::string HexText(const CStream& s) {
  char* hex = s.ToHex();
  std::string out = hex != nullptr ? hex : "";
  Code_MemFree(hex);
  return out;
}

// Opens a text for reading: true when its header is current or old.
bool OpenText(CStream& s, const char* text, int32_t current, int32_t* header) {
  s.FromHex(text);
  *header = StreamReadInt32(&s);
  return *header == current || *header == current - 1;
}

bool CountFits(const CStream& s, int64_t count, int64_t bytesPerItem) {
  return count >= 0 && count <= kDsMaxSlots && count * bytesPerItem <= s.BytesLeft();
}

void ReadInto(RValue* slots, int32_t n, CStream& s, int32_t form) {
  for (int32_t i = 0; i < n; ++i) ReadValue(&slots[i], &s, form);
}

}  // namespace

// --- Stack ------------------------------------------------------------------

std::string CDS_Stack::Write() const {
  CStream s;
  StreamWriteInt32(&s, kStackHeader);
  StreamWriteInt32(&s, count_);
  for (int32_t i = 0; i < count_; ++i) WriteValue(&s, &items_[i]);
  return HexText(s);
}

bool CDS_Stack::Read(const char* text, bool legacy) {
  CStream s;
  int32_t header;
  if (!OpenText(s, text, kStackHeader, &header)) return false;
  const int32_t count = StreamReadInt32(&s);
  if (!CountFits(s, count, kMinValueBytes)) return false;
  Clear();
  ds::ResizeSlots(&items_, 0, count);
  capacity_ = count;
  count_ = count;
  ReadInto(items_, count, s, ReadForm(header, legacy));
  return true;
}

// --- Queue ------------------------------------------------------------------

std::string CDS_Queue::Write() const {
  CStream s;
  StreamWriteInt32(&s, kQueueHeader);
  StreamWriteInt32(&s, tail_);
  StreamWriteInt32(&s, head_);
  StreamWriteInt32(&s, capacity_);
  for (int32_t i = 0; i < capacity_; ++i) WriteValue(&s, &items_[i]);
  return HexText(s);
}

bool CDS_Queue::Read(const char* text, bool legacy) {
  CStream s;
  int32_t header;
  if (!OpenText(s, text, kQueueHeader, &header)) return false;
  const int32_t tail = StreamReadInt32(&s);
  const int32_t head = StreamReadInt32(&s);
  const int32_t capacity = StreamReadInt32(&s);
  if (!CountFits(s, capacity, kMinValueBytes)) return false;
  if (head < 0 || head > tail || tail > capacity) return false;
  Clear();
  ds::ResizeSlots(&items_, 0, capacity);
  capacity_ = capacity;
  head_ = head;
  tail_ = tail;
  ReadInto(items_, capacity, s, ReadForm(header, legacy));
  return true;
}

// --- List -------------------------------------------------------------------

std::string CDS_List::Write() const {
  CStream s;
  StreamWriteInt32(&s, kListHeader);
  StreamWriteInt32(&s, count_);
  for (int32_t i = 0; i < count_; ++i) WriteValue(&s, &items_[i]);
  return HexText(s);
}

bool CDS_List::Read(const char* text, bool legacy) {
  CStream s;
  int32_t header;
  if (!OpenText(s, text, kListHeader, &header)) return false;
  const int32_t count = StreamReadInt32(&s);
  if (!CountFits(s, count, kMinValueBytes)) return false;
  Clear();
  ds::ResizeSlots(&items_, capacity_, count);
  capacity_ = count;
  count_ = count;
  ReadInto(items_, count, s, ReadForm(header, legacy));
  return true;
}

// --- Priority queue ---------------------------------------------------------

std::string CDS_Priority::Write() const {
  CStream s;
  StreamWriteInt32(&s, kPriorityHeader);
  StreamWriteInt32(&s, count_);
  for (int32_t i = 0; i < count_; ++i) WriteValue(&s, &priorities_[i]);
  for (int32_t i = 0; i < count_; ++i) WriteValue(&s, &values_[i]);
  return HexText(s);
}

bool CDS_Priority::Read(const char* text, bool legacy) {
  CStream s;
  int32_t header;
  if (!OpenText(s, text, kPriorityHeader, &header)) return false;
  const int32_t count = StreamReadInt32(&s);
  if (!CountFits(s, count, 2 * kMinValueBytes)) return false;
  Clear();
  Reserve(count);
  count_ = count;
  const int32_t form = ReadForm(header, legacy);
  ReadInto(priorities_, count, s, form);
  ReadInto(values_, count, s, form);
  return true;
}

// --- Grid -------------------------------------------------------------------

std::string CDS_Grid::Write() const {
  CStream s;
  StreamWriteInt32(&s, kGridHeader);
  StreamWriteInt32(&s, width_);
  StreamWriteInt32(&s, height_);
  if (cells_ != nullptr) {
    for (int32_t x = 0; x < width_; ++x) {
      for (int32_t y = 0; y < height_; ++y) WriteValue(&s, Cell(x, y));
    }
  }
  return HexText(s);
}

bool CDS_Grid::Read(const char* text, bool legacy) {
  CStream s;
  int32_t header;
  if (!OpenText(s, text, kGridHeader, &header)) return false;
  const int32_t w = StreamReadInt32(&s);
  const int32_t h = StreamReadInt32(&s);
  if (w < 0 || h < 0 || !CountFits(s, static_cast<int64_t>(w) * h, kMinValueBytes)) return false;
  SetSize(w, h);
  if (cells_ == nullptr) return true;
  const int32_t form = ReadForm(header, legacy);
  for (int32_t x = 0; x < width_; ++x) {
    for (int32_t y = 0; y < height_; ++y) ReadValue(Cell(x, y), &s, form);
  }
  return true;
}

// --- Map --------------------------------------------------------------------

std::string CDS_Map::Write() const {
  CStream s;
  StreamWriteInt32(&s, kMapHeader);
  StreamWriteInt32(&s, Size());
  if (hash_ != nullptr) {
    for (Pos p = hash_->Begin(); p.Valid(); p.Next()) {
      const MapEntry* e = p.Value();
      WriteValue(&s, &e->key);
      WriteValue(&s, &e->value);
    }
  }
  return HexText(s);
}

namespace {

bool IsFieldEnd(char c) { return c == ':' || c == ',' || c == '\0'; }

int HexNibble(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}

}  // namespace

// A string field of the legacy map text: pairs of hex digits up to the next
// colon, comma or end. The cursor moves past the decoded pairs.
std::string Hex_ReadString(const char** cursor) {
  const char* p = *cursor;
  size_t n = 0;
  while (!IsFieldEnd(p[n])) ++n;
  std::string out;
  out.reserve(n / 2);
  for (size_t i = 0; i + 1 < n; i += 2) {
    out.push_back(static_cast<char>(16 * HexNibble(p[i]) + HexNibble(p[i + 1])));
  }
  *cursor = p + (n / 2) * 2;
  return out;
}

// A real field of the legacy map text: up to 16 hex digits giving the bytes
// of the double from the most significant down (missing lower bytes are 0;
// digits beyond 16 are ignored). The cursor stops on the ending character.
double Hex_ReadReal(const char** cursor) {
  const char* p = *cursor;
  uint8_t bytes[8] = {};
  int index = 7;
  while (!IsFieldEnd(p[0]) && !IsFieldEnd(p[1])) {
    if (index >= 0) bytes[index--] = static_cast<uint8_t>(16 * HexNibble(p[0]) + HexNibble(p[1]));
    p += 2;
  }
  if (!IsFieldEnd(p[0])) ++p;  // a lone last digit is skipped
  *cursor = p;
  double d;
  std::memcpy(&d, bytes, sizeof d);
  return d;
}

namespace {

// Reads one legacy field (a string when isString) into out.
void ReadLegacyField(const char** cursor, bool isString, RValue* out) {
  if (isString) {
    const std::string text = Hex_ReadString(cursor);
    MakeStringLength(out, text.data(), static_cast<int>(text.size()));
  } else {
    MakeReal(out, Hex_ReadReal(cursor));
  }
  // Stray characters before the separator are skipped.
  while (!IsFieldEnd(**cursor)) ++*cursor;
}

void ReadLegacyMap(CDS_Map* map, const char* text) {
  const char* p = text;
  while (*p != '\0') {
    const int type = static_cast<unsigned char>(*p++);
    if (*p == '\0') break;
    ++p;  // the colon after the type
    RValue key;
    RValue value;
    ReadLegacyField(&p, (type & 1) != 0, &key);
    if (*p == '\0') {
      ClearValue(&key);
      break;  // a record without its value is dropped
    }
    ++p;  // the colon after the key
    ReadLegacyField(&p, (type & 2) != 0, &value);
    map->InsertUnchecked(&key, &value);
    ClearValue(&key);
    ClearValue(&value);
    if (*p == '\0') break;
    ++p;  // the record separator
  }
}

}  // namespace

bool CDS_Map::Read(const char* text, bool legacy) {
  Clear();
  if (text == nullptr || text[0] == '\0' || text[1] == '\0') return false;
  if (text[1] == ':') {
    ReadLegacyMap(this, text);
    return true;
  }
  CStream s;
  int32_t header;
  if (!OpenText(s, text, kMapHeader, &header)) return false;
  const int32_t count = StreamReadInt32(&s);
  for (int32_t i = 0; i < count && s.BytesLeft() > 0; ++i) {
    RValue key;
    RValue value;
    MakeUndefined(&key);
    MakeUndefined(&value);
    ReadValue(&key, &s, 0);
    ReadValue(&value, &s, 0);
    Add(&key, &value);
    ClearValue(&key);
    ClearValue(&value);
  }
  return true;
}

}  // namespace kv
