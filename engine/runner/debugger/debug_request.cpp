#include "engine/runner/debugger/debug_request.h"

#include <cstring>

namespace kv {

namespace {

uint32_t LoadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

void StoreU32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}

// The push of the expression's own string table (type 7, a 4-byte operand).
constexpr uint32_t kPushOwnString = 0xC0070000u;

// A patch of the 4-byte word at `at` fits inside the code.
bool WordInside(const DebugExpression& e, uint64_t at) { return at + 4 <= e.code.size(); }

}  // namespace

DebugRequestReader::DebugRequestReader(const uint8_t* data, size_t size, size_t start)
    : data_(data), size_(data != nullptr ? size : 0), position_(start <= size_ ? start : size_) {}

void DebugRequestReader::Fail(const std::string& reason) {
  if (malformed_) return;
  malformed_ = true;
  error_ = reason;
}

uint32_t DebugRequestReader::U32() {
  if (malformed_ || size_ - position_ < 4) {
    position_ = malformed_ ? position_ : size_;  // a short field at the end reads as 0
    return 0;
  }
  const uint32_t v = LoadU32(data_ + position_);
  position_ += 4;
  return v;
}

uint64_t DebugRequestReader::U64() {
  if (malformed_ || size_ - position_ < 8) {
    position_ = malformed_ ? position_ : size_;
    return 0;
  }
  const uint64_t v = LoadU32(data_ + position_) | (static_cast<uint64_t>(LoadU32(data_ + position_ + 4)) << 32);
  position_ += 8;
  return v;
}

double DebugRequestReader::F64() {
  const uint64_t bits = U64();
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

int32_t DebugRequestReader::Count(size_t entryBytes) {
  const int32_t n = S32();
  if (n <= 0) return n;
  if (entryBytes == 0) entryBytes = 1;
  if (static_cast<uint64_t>(n) * entryBytes > remaining()) {
    Fail("a count of " + std::to_string(n) + " entries does not fit in the " + std::to_string(remaining()) +
         " bytes left");
    return 0;
  }
  return n;
}

const uint8_t* DebugRequestReader::Bytes(size_t n) {
  if (malformed_) return nullptr;
  if (n > size_ - position_) {
    Fail("a block of " + std::to_string(n) + " bytes runs past the end of the request");
    return nullptr;
  }
  const uint8_t* p = data_ + position_;
  position_ += n;
  return p;
}

bool DebugRequestReader::Text(std::string* out) {
  out->clear();
  if (malformed_) return false;
  if (size_ - position_ < 4) {
    Fail("a text is missing its length");
    return false;
  }
  const uint32_t n = U32();
  const uint8_t* p = Bytes(n);
  if (p == nullptr) return false;
  const void* zero = std::memchr(p, 0, n);
  out->assign(reinterpret_cast<const char*>(p), zero != nullptr ? static_cast<const uint8_t*>(zero) - p : n);
  return true;
}

bool Debug_ReadExpression(DebugRequestReader& r, const DebugNameLookups& lookups, DebugExpression* out) {
  out->code.clear();
  out->strings.clear();
  // 1. The code.
  const uint32_t length = r.U32();
  if (length > kDebugExpressionMaxCode) {
    r.Fail("an expression of " + std::to_string(length) + " bytes of code is too long");
    return false;
  }
  const uint8_t* code = r.Bytes(length);
  if (code == nullptr) return false;
  out->code.assign(code, code + length);

  // 2. Variable references: the id into the low 28 bits of the word after
  // the instruction.
  std::string name;
  const int32_t variables = r.Count(8);
  for (int32_t v = 0; v < variables && !r.malformed(); ++v) {
    if (!r.Text(&name)) break;
    const int32_t refs = r.Count(8);
    for (int32_t i = 0; i < refs && !r.malformed(); ++i) {
      const int kind = static_cast<int>(r.U32());
      const uint64_t at = static_cast<uint64_t>(r.U32()) + 4;
      if (!WordInside(*out, at)) {
        r.Fail("a variable reference of \"" + name + "\" lies outside the expression's code");
        break;
      }
      const int id = lookups.variableId != nullptr ? lookups.variableId(name.c_str(), kind) : -1;
      uint8_t* word = out->code.data() + at;
      StoreU32(word, (LoadU32(word) & 0xF0000000u) | (static_cast<uint32_t>(id) & 0x0FFFFFFFu));
    }
  }

  // 3. Function references: the id replaces the word after the instruction.
  const int32_t functions = r.Count(8);
  for (int32_t f = 0; f < functions && !r.malformed(); ++f) {
    if (!r.Text(&name)) break;
    int id = -1;
    if (lookups.functionId == nullptr || !lookups.functionId(name.c_str(), &id)) id = -1;
    const int32_t refs = r.Count(4);
    for (int32_t i = 0; i < refs && !r.malformed(); ++i) {
      const uint64_t at = static_cast<uint64_t>(r.U32()) + 4;
      if (!WordInside(*out, at)) {
        r.Fail("a call of \"" + name + "\" lies outside the expression's code");
        break;
      }
      StoreU32(out->code.data() + at, static_cast<uint32_t>(id));
    }
  }

  // 4. The expression's own strings.
  const int32_t strings = r.Count(4);
  for (int32_t s = 0; s < strings && !r.malformed(); ++s) {
    if (!r.Text(&name)) break;
    out->strings.push_back(name);
  }

  // 5. Pushes of those strings: the word before the operand.
  const int32_t pushes = r.Count(4);
  for (int32_t p = 0; p < pushes && !r.malformed(); ++p) {
    const uint64_t operand = r.U32();
    if (operand < 4 || !WordInside(*out, operand)) {
      r.Fail("a string push lies outside the expression's code");
      break;
    }
    StoreU32(out->code.data() + (operand - 4), kPushOwnString);
  }
  return !r.malformed();
}

}  // namespace kv
