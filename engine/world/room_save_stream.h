// Typed writes and reads of saved games (buffer types 5 unsigned 32-bit,
// 6 signed 32-bit, also booleans, 8 32-bit float, and buffer strings).
// The reader stops at the first failed read: every later read gives 0 (an
// empty string) and ok() stays false, so a caller checks once per record.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/buffer_interface.h"
#include "engine/core/value.h"

namespace kv {

class SaveWriter {
 public:
  explicit SaveWriter(IBuffer* buffer) : b_(buffer) {}
  void Int(int32_t v) { Number(BUFFER_S32, v); }
  void Bool(bool v) { Number(BUFFER_S32, v ? 1 : 0); }
  void Float(float v) { Number(BUFFER_F32, v); }
  void Unsigned(uint32_t v) { Number(BUFFER_U32, v); }
  void String(const char* text);
  // False once any write failed (a fixed buffer that is full).
  bool ok() const { return ok_; }

 private:
  void Number(int type, double v);
  IBuffer* b_;
  bool ok_ = true;
};

class SaveReader {
 public:
  explicit SaveReader(IBuffer* buffer) : b_(buffer) {}
  int32_t Int();
  bool Bool();
  float Float();
  uint32_t Unsigned();
  std::string String();
  // A count that the remaining data can hold with at least `minBytes` per
  // element; -1 (and not ok) for a negative or impossible count.
  int32_t Count(int64_t minBytes);
  bool ok() const { return ok_; }
  void Fail() { ok_ = false; }
  IBuffer* buffer() const { return b_; }

 private:
  bool Read(int type, RValue* out);
  IBuffer* b_;
  bool ok_ = true;
};

}  // namespace kv
