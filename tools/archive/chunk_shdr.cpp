// SHDR: shader records: name, type (top bit = extended), eight sources,
// attribute names and, extended, a version with precompiled-blob slots
// (written empty: offset 0, size 0).
#include "tools/archive/chunk_writers.h"

namespace kv::archive {

void WriteSHDR(WriteContext& c) {
  ByteWriter& w = c.w;
  std::vector<Label> l = WriteList(w, c.desc.shaders.size());
  for (size_t i = 0; i < c.desc.shaders.size(); ++i) {
    const ShaderDesc& s = c.desc.shaders[i];
    w.Place(l[i]);
    c.strings.Write(s.name);
    uint32_t type = static_cast<uint32_t>(s.type) & 0x7FFFFFFFu;
    w.U32(s.extended ? (type | 0x80000000u) : type);
    for (const auto& src : s.sources) c.strings.WriteOptional(src ? &*src : nullptr);
    w.U32(static_cast<uint32_t>(s.attributes.size()));
    for (const std::string& a : s.attributes) c.strings.Write(a);
    if (s.extended) {
      w.U32(s.version);
      if (s.version >= 1) w.Zeros(4 * 8);
      if (s.version >= 2) w.Zeros(2 * 8);
    }
  }
}

}  // namespace kv::archive
