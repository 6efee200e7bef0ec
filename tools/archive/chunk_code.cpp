// CODE: one entry per code number, naming the compiled function that runs
// it. The entries carry no instructions (length 0). Format 15 and later:
// {name; length; u16 locals; u16 arguments; i32 instruction offset relative
// to its own field; u32 offset in the shared block}; older: {name; length}.
#include "tools/archive/chunk_writers.h"

namespace kv::archive {

void WriteCODE(WriteContext& c) {
  ByteWriter& w = c.w;
  const auto& names = c.code.Names();
  std::vector<Label> l = WriteList(w, names.size());
  const bool v15 = c.Version() >= 15;
  std::vector<size_t> rel_fields;
  for (size_t i = 0; i < names.size(); ++i) {
    w.Place(l[i]);
    c.strings.Write(names[i]);
    w.U32(0);
    if (v15) {
      w.U16(0);
      w.U16(0);
      rel_fields.push_back(w.Pos());
      w.I32(0);
      w.U32(0);
    }
  }
  // Every entry's (empty) instructions sit at the end of the entries.
  const size_t end = w.Pos();
  for (size_t at : rel_fields) w.PatchU32(at, static_cast<uint32_t>(end - at));
}

}  // namespace kv::archive
