// PATH: path records with their points {x, y, speed}.
#include "tools/archive/chunk_writers.h"

namespace kv::archive {

void WritePATH(WriteContext& c) {
  ByteWriter& w = c.w;
  std::vector<Label> l = WriteList(w, c.desc.paths.size());
  for (size_t i = 0; i < c.desc.paths.size(); ++i) {
    const PathDesc& p = c.desc.paths[i];
    w.Place(l[i]);
    c.strings.Write(p.name);
    w.U32(p.kind);
    w.U32(p.closed ? 1 : 0);
    w.U32(p.precision);
    w.U32(static_cast<uint32_t>(p.points.size()));
    for (const PathPointDesc& pt : p.points) {
      w.F32(pt.x);
      w.F32(pt.y);
      w.F32(pt.speed);
    }
  }
}

}  // namespace kv::archive
