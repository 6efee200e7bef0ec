// Helpers shared by the value runtime tests: an owning value, the throwing
// error hook, and in-memory implementations of the two byte interfaces.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/buffer_interface.h"
#include "engine/core/core_reset.h"
#include "engine/core/error.h"
#include "engine/core/memory.h"
#include "engine/core/value.h"

namespace kv::test {

// A value released at scope exit.
struct Val {
  RValue v;
  Val() { MakeUndefined(&v); }
  ~Val() { FreeValue(&v); }
  Val(const Val&) = delete;
  Val& operator=(const Val&) = delete;
  RValue* operator&() { return &v; }
  RValue* operator->() { return &v; }
};


// The core at its start state, and fatal script errors become
// kv::ScriptError exceptions for the test's life.
class ScriptErrorsThrow : public ::testing::Test {
 protected:
  // The core's reset; fixtures of higher layers reset theirs.
  virtual void ResetEngine() { Core_Reset(); }
  void SetUp() override {
    ResetEngine();
    SetFatalErrorHook(ThrowScriptErrorHook);
  }
  void TearDown() override { ResetEngine(); }
};

inline std::string TextOf(const RValue* v) {
  char* text = ValueToText(v);
  std::string s = text ? text : "";
  if (text) Code_MemFree(text);
  return s;
}

// The message of the script error that `fn` raises ("" when none).
template <typename Fn>
std::string ErrorOf(Fn&& fn) {
  try {
    fn();
  } catch (const ScriptError& e) {
    return e.message();
  }
  return "";
}

inline std::string Hex(const std::vector<uint8_t>& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string s;
  for (uint8_t b : bytes) {
    s += digits[b >> 4];
    s += digits[b & 15];
  }
  return s;
}

// A growable byte stream; reads past the end yield nothing.
class MemoryStream : public IByteStream {
 public:
  int32_t WriteBytes(const void* src, int32_t length) override {
    const uint8_t* p = static_cast<const uint8_t*>(src);
    bytes.insert(bytes.end(), p, p + length);
    return length;
  }
  int32_t ReadBytes(void* dst, int32_t length) override {
    int32_t n = static_cast<int32_t>(std::min<size_t>(static_cast<size_t>(length), bytes.size() - position));
    if (n > 0) std::memcpy(dst, bytes.data() + position, static_cast<size_t>(n));
    position += static_cast<size_t>(n > 0 ? n : 0);
    return n;
  }
  int64_t BytesLeft() const override { return static_cast<int64_t>(bytes.size() - position); }
  std::vector<uint8_t> bytes;
  size_t position = 0;
};

// A typed buffer over little-endian bytes: s32, f64, NUL-terminated
// strings and u64, as the buffer family stores them.
class MemoryBuffer : public IBuffer {
 public:
  int Write(int type, const RValue* value) override {
    switch (type) {
      case BUFFER_S32: Put<int32_t>(ValueToInt32(value)); return 0;
      case BUFFER_F64: Put<double>(ValueToReal(value)); return 0;
      case BUFFER_U64: Put<uint64_t>(static_cast<uint64_t>(ValueToInt64(value))); return 0;
      case BUFFER_STRING: {
        const char* t = StringValueText(value);
        std::string s = t ? t : "";
        bytes.insert(bytes.end(), s.begin(), s.end());
        bytes.push_back(0);
        return 0;
      }
      default: return -1;
    }
  }
  int Read(int type, RValue* out) override {
    FreeValue(out);
    switch (type) {
      case BUFFER_S32: MakeReal(out, Get<int32_t>()); return 0;
      case BUFFER_F64: MakeReal(out, Get<double>()); return 0;
      case BUFFER_U64: MakeInt64(out, static_cast<int64_t>(Get<uint64_t>())); return 0;
      case BUFFER_STRING: {
        std::string s;
        while (position < bytes.size() && bytes[position] != 0) s += static_cast<char>(bytes[position++]);
        if (position < bytes.size()) ++position;
        MakeString(out, s.c_str());
        return 0;
      }
      default: MakeUndefined(out); return -1;
    }
  }
  int64_t BytesLeft() const override { return static_cast<int64_t>(bytes.size() - position); }

  std::vector<uint8_t> bytes;
  size_t position = 0;

 private:
  template <typename T>
  void Put(T x) {
    uint8_t b[sizeof(T)];
    std::memcpy(b, &x, sizeof(T));
    bytes.insert(bytes.end(), b, b + sizeof(T));
  }
  template <typename T>
  T Get() {
    T x{};
    if (bytes.size() - position >= sizeof(T)) {
      std::memcpy(&x, bytes.data() + position, sizeof(T));
      position += sizeof(T);
    } else {
      position = bytes.size();
    }
    return x;
  }
};

}  // namespace kv::test
