// SCPT: {name; code number} per script.
#include "tools/archive/chunk_writers.h"
#include "tools/archive/code_names.h"

namespace kv::archive {

void WriteSCPT(WriteContext& c) {
  ByteWriter& w = c.w;
  std::vector<Label> l = WriteList(w, c.desc.scripts.size());
  for (size_t i = 0; i < c.desc.scripts.size(); ++i) {
    const ScriptDesc& s = c.desc.scripts[i];
    w.Place(l[i]);
    c.strings.Write(s.name);
    w.U32(c.code.Add(s.code_name.empty() ? ScriptCodeName(s.name) : s.code_name));
  }
}

}  // namespace kv::archive
