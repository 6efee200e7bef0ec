// Reading the remote debugger's requests: a bounded little-endian reader
// over the packet bytes, and the expression programs of watches and
// breakpoint conditions.
//
// Every length and count a request carries is checked against the bytes
// that are really there. A scalar field missing at the end of a request
// reads as 0 (the protocol allows short requests), but a count whose
// entries cannot fit in the rest of the packet, a text or a block that runs
// past the end, or an expression whose patch offsets leave its code makes
// the request malformed: the reader then reads nothing more (every further
// field is 0) and keeps the first reason. The link drops a client that
// sends a malformed request.
//
//   DebugRequestReader r(packet, size, 16);
//   const int32_t n = r.Count(12);   // entries of at least 12 bytes
//   for (int i = 0; i < n; ++i) { uint64_t address = r.U64(); ... }
//   if (r.malformed()) Drop(r.error());
//
// Pure code over bytes (no engine state), so the fuzz target drives it
// directly.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kv {

class DebugRequestReader {
 public:
  DebugRequestReader(const uint8_t* data, size_t size, size_t start = 0);

  uint32_t U32();
  int32_t S32() { return static_cast<int32_t>(U32()); }
  uint64_t U64();
  double F64();

  // An int32 count of entries that take at least `entryBytes` each: 0 and
  // negative counts are returned as they are (they stand for no entries);
  // a count whose entries cannot fit in the rest makes the request
  // malformed and gives 0. A missing count (nothing left) gives 0.
  int32_t Count(size_t entryBytes);
  // A request string: u32 n, then n bytes holding the text and its
  // terminating zero. The text is what precedes the first zero byte.
  // False (and malformed) when the bytes run past the end.
  bool Text(std::string* out);
  // n bytes at the cursor (null and malformed when they run past the end).
  const uint8_t* Bytes(size_t n);

  size_t remaining() const { return malformed_ ? 0 : size_ - position_; }
  size_t position() const { return position_; }
  bool malformed() const { return malformed_; }
  const std::string& error() const { return error_; }
  // Marks the request malformed (the first reason is kept).
  void Fail(const std::string& reason);

 private:
  const uint8_t* data_;
  size_t size_;
  size_t position_;
  bool malformed_ = false;
  std::string error_;
};

// An expression program read and patched, ready for the interpreter.
struct DebugExpression {
  std::vector<uint8_t> code;          // the bytecode with its references filled in
  std::vector<std::string> strings;   // its own string table
};

// How the names of an expression become ids.
struct DebugNameLookups {
  // A variable's id for a scope kind (0 globals, 1 instance, 2 locals of
  // the running script, 3 all), -1 when unknown.
  int (*variableId)(const char* name, int kind) = nullptr;
  // A function's id (built-in index, script + 100000, extension + 500000);
  // false when unknown.
  bool (*functionId)(const char* name, int* id) = nullptr;
};

// The most bytes of code one expression may carry.
constexpr uint32_t kDebugExpressionMaxCode = 1u << 20;

// Reads one expression program (code, variable references, function
// references, string table, string pushes) and patches the code: variable
// ids go into the low 28 bits of the word at offset + 4, function ids
// replace the word at offset + 4, and the word at offset - 4 of a string
// push becomes the push of the expression's own table. Unknown names give
// id -1 (evaluating it then fails). False when the program is malformed
// (the reader says why).
bool Debug_ReadExpression(DebugRequestReader& reader, const DebugNameLookups& lookups, DebugExpression* out);

}  // namespace kv
