// STRG: the string table. Each entry is {u32 length; bytes; NUL}, starting
// on a multiple of 4; string references point at the bytes.
#include "tools/archive/chunk_writers.h"

namespace kv::archive {

void WriteSTRG(WriteContext& c) {
  ByteWriter& w = c.w;
  c.strings.Seal();
  const auto& entries = c.strings.Entries();
  std::vector<Label> l = WriteList(w, entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    const auto& [text, label] = entries[i];
    w.Align(4);
    w.Place(l[i]);
    w.U32(static_cast<uint32_t>(text.size()));
    w.Place(label);
    w.Bytes(text.data(), text.size());
    w.U8(0);
  }
  w.Align(4);
}

}  // namespace kv::archive
