#include "game/tools/level_editor/level_grid_text.h"

#include <cstring>

namespace kv::game::level_editor {
namespace {

constexpr int32_t kTagCurrent = 602;
constexpr int32_t kTagOld = 601;
// Value kinds of the stored form.
constexpr int32_t kReal = 0, kString = 1, kArray = 2, kPointer = 3, kUndefined = 5, kInt32 = 7, kInt64 = 10,
                  kBool = 13;
constexpr int64_t kMaxArrayRows = 67109;      // the engine's row limit of an array
constexpr int64_t kMaxArrayRowLength = 32000;  // and of one row

int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

// A digit as the reader decodes any character of a counted pair (only
// digits reach it in a text that passes the check).
int LooseDigit(char ch) { return (ch & 0x0F) + ((ch & 0x40) ? 9 : 0); }

// The decoded bytes, read from the front; every read says whether the bytes
// held it.
class Bytes {
 public:
  explicit Bytes(std::vector<uint8_t> bytes) : b_(std::move(bytes)) {}
  size_t Left() const { return b_.size() - at_; }
  bool Int32(int32_t* out) { return Take(out, 4); }
  bool Int64(int64_t* out) { return Take(out, 8); }
  bool Real(double* out) { return Take(out, 8); }
  bool Text(size_t n, std::string* out) {
    if (n > Left()) return false;
    out->assign(reinterpret_cast<const char*>(b_.data() + at_), n);
    at_ += n;
    return true;
  }

 private:
  template <class T>
  bool Take(T* out, size_t n) {
    if (n > Left()) return false;
    std::memcpy(out, b_.data() + at_, n);  // the format and the machine are little-endian
    at_ += n;
    return true;
  }
  std::vector<uint8_t> b_;
  size_t at_ = 0;
};

// Reads one value of the given form; empty or the problem.
std::string ReadValue(Bytes& b, int32_t tag, int depth, GridCell* cell);

std::string ReadArray(Bytes& b, int32_t tag, int depth) {
  if (depth >= kMaxCellNesting) return "arrays nest too deeply";
  int32_t rows = 0;
  if (!b.Int32(&rows)) return "an array's row count is cut off";
  if (rows < 0 || rows > kMaxArrayRows) return "an array has an impossible row count";
  for (int32_t r = 0; r < rows; ++r) {
    int32_t items = 0;
    if (!b.Int32(&items)) return "an array row's length is cut off";
    if (items < 0 || items > kMaxArrayRowLength) return "an array row has an impossible length";
    for (int32_t i = 0; i < items; ++i) {
      GridCell item;
      std::string problem = ReadValue(b, tag, depth + 1, &item);
      if (!problem.empty()) return problem;
    }
  }
  return {};
}

std::string ReadValue(Bytes& b, int32_t tag, int depth, GridCell* cell) {
  if (!b.Int32(&cell->kind)) return "a value's kind is cut off";
  const bool current = tag == kTagCurrent;
  switch (cell->kind) {
    case kReal:
      return b.Real(&cell->number) ? "" : "a number is cut off";
    case kString: {
      int32_t n = 0;
      if (!b.Int32(&n)) return "a text's length is cut off";
      if (n < 0) return "a text has a negative length";
      return b.Text(static_cast<size_t>(n), &cell->text) ? "" : "a text runs past the end";
    }
    case kArray:
      return ReadArray(b, tag, depth);
    case kBool:
      if (!current) return {};  // the older form keeps only the kind
      return b.Real(&cell->number) ? "" : "a flag is cut off";
    case kPointer:
    case kInt64: {
      if (!current) return {};
      int64_t n = 0;
      return b.Int64(&n) ? "" : "a number is cut off";
    }
    case kInt32: {
      if (!current) return {};
      int32_t n = 0;
      return b.Int32(&n) ? "" : "a number is cut off";
    }
    case kUndefined:
      return {};
    default:
      // The older form stores any other kind without a payload; the current
      // one has no size for it, so what follows cannot be read.
      if (!current) return {};
      return "a value has the unknown kind " + std::to_string(cell->kind);
  }
}

}  // namespace

std::string CheckGridText(std::string_view text, GridText* out) {
  *out = GridText{};
  text = text.substr(0, text.find('\0'));  // the reader takes the text up to its end mark
  // The reader counts the character pairs that are both hexadecimal digits
  // and decodes that many pairs from the front, whatever they hold; the
  // first four bytes are the tag.
  const size_t pairs = text.size() / 2;  // a lone last digit is ignored
  size_t hexPairs = 0;
  for (size_t k = 0; k < pairs; ++k) {
    if (HexDigit(text[2 * k]) >= 0 && HexDigit(text[2 * k + 1]) >= 0) ++hexPairs;
  }
  // A tag cut short reads its missing bytes as zeros ("5A02" is the tag 602).
  uint8_t head[4] = {0, 0, 0, 0};
  for (size_t k = 0; k < 4 && k < hexPairs; ++k) {
    head[k] = static_cast<uint8_t>(16 * LooseDigit(text[2 * k]) + LooseDigit(text[2 * k + 1]));
  }
  int32_t tag = 0;
  std::memcpy(&tag, head, 4);
  if (tag != kTagCurrent && tag != kTagOld) return {};
  out->isGrid = true;
  out->tag = tag;

  // A grid's text is hexadecimal throughout.
  std::vector<uint8_t> bytes;
  bytes.reserve(pairs);
  for (size_t k = 0; k < pairs; ++k) {
    const int hi = HexDigit(text[2 * k]), lo = HexDigit(text[2 * k + 1]);
    if (hi < 0 || lo < 0) {
      return "character " + std::to_string(HexDigit(text[2 * k]) < 0 ? 2 * k + 1 : 2 * k + 2) +
             " is no hexadecimal digit";
    }
    bytes.push_back(static_cast<uint8_t>(16 * hi + lo));
  }
  Bytes b(std::move(bytes));
  int32_t tagAgain = 0;
  b.Int32(&tagAgain);
  if (!b.Int32(&out->width) || !b.Int32(&out->height)) return "its size is cut off";
  if (out->width < 0 || out->height < 0) return "it has a negative size";
  const int64_t cells = static_cast<int64_t>(out->width) * out->height;
  if (cells > kMaxGridCells || out->width > kMaxGridCells || out->height > kMaxGridCells) {
    return "it is too large (" + std::to_string(out->width) + " x " + std::to_string(out->height) + " cells)";
  }
  // Every cell takes at least its kind's four bytes.
  if (cells * 4 > static_cast<int64_t>(b.Left())) return "its cells are cut off";
  out->cells.resize(static_cast<size_t>(cells));
  for (int32_t x = 0; x < out->width; ++x) {
    for (int32_t y = 0; y < out->height; ++y) {
      GridCell& cell = out->cells[static_cast<size_t>(x) * static_cast<size_t>(out->height) + static_cast<size_t>(y)];
      std::string problem = ReadValue(b, tag, 0, &cell);
      if (!problem.empty()) {
        return "cell (" + std::to_string(x) + ", " + std::to_string(y) + "): " + problem;
      }
    }
  }
  return {};
}

}  // namespace kv::game::level_editor
