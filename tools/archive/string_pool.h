// The archive's string table. Every string reference written through the
// pool becomes an offset to the text of one STRG entry; equal texts share an
// entry. Entries keep the order in which their texts were first used.
#pragma once
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "tools/archive/byte_writer.h"

namespace kv::archive {

class StringPool {
 public:
  explicit StringPool(ByteWriter& w) : w_(w) {}

  // Writes a 4-byte reference to the text s.
  void Write(const std::string& s);
  // Writes a reference, or 0 when there is no text.
  void WriteOptional(const std::string* s);

  // The entry index of the text (added when new): the number a bytecode
  // string constant holds.
  uint32_t Index(const std::string& s);

  const std::vector<std::pair<std::string, Label>>& Entries() const { return entries_; }
  // Called by the STRG writer: no new texts may be added afterwards.
  void Seal() { sealed_ = true; }

 private:
  ByteWriter& w_;
  std::vector<std::pair<std::string, Label>> entries_;
  std::unordered_map<std::string, size_t> index_;
  bool sealed_ = false;
};

}  // namespace kv::archive
