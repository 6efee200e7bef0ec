// AUDO: the embedded sound data of audio group 0, {u32 length; bytes} each.
#include "tools/archive/chunk_writers.h"

namespace kv::archive {

void WriteAUDO(WriteContext& c) {
  ByteWriter& w = c.w;
  const auto& entries = c.audo[0];
  std::vector<Label> l = WriteList(w, entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    w.Align(4);
    w.Place(l[i]);
    w.U32(static_cast<uint32_t>(entries[i].size()));
    w.Bytes(entries[i]);
  }
  w.Align(4);
}

}  // namespace kv::archive
