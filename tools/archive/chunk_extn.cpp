// EXTN: extension packages, each with its files, each with its functions.
// Records nest: package -> counted file offsets -> counted function offsets.
#include <set>

#include "tools/archive/archive_error.h"
#include "tools/archive/chunk_writers.h"

namespace kv::archive {

void WriteEXTN(WriteContext& c) {
  ByteWriter& w = c.w;
  const auto& packages = c.desc.extensions;
  // Function ids: given ones kept, the others numbered after the highest so far.
  std::set<int64_t> used;
  int64_t next = 1;
  std::vector<std::vector<std::vector<int64_t>>> ids;
  for (const auto& p : packages) {
    auto& pf = ids.emplace_back();
    for (const auto& f : p.files) {
      auto& ff = pf.emplace_back();
      for (const auto& fn : f.functions) {
        int64_t id = fn.id >= 0 ? fn.id : next;
        if (!used.insert(id).second) {
          throw ArchiveBuildError("extension function \"" + fn.name + "\": id " + std::to_string(id) + " is used twice");
        }
        next = std::max(next, id + 1);
        ff.push_back(id);
      }
    }
  }
  std::vector<Label> pl = WriteList(w, packages.size());
  for (size_t pi = 0; pi < packages.size(); ++pi) {
    const auto& p = packages[pi];
    w.Place(pl[pi]);
    c.strings.Write(p.id_name);
    c.strings.Write(p.name);
    c.strings.Write(p.extra_name);
    std::vector<Label> fl = WriteList(w, p.files.size());
    for (size_t fi = 0; fi < p.files.size(); ++fi) {
      const auto& f = p.files[fi];
      w.Place(fl[fi]);
      c.strings.Write(f.name);
      c.strings.Write(f.final_function);
      c.strings.Write(f.init_function);
      w.U32(f.kind);
      std::vector<Label> nl = WriteList(w, f.functions.size());
      for (size_t ni = 0; ni < f.functions.size(); ++ni) {
        const auto& fn = f.functions[ni];
        w.Place(nl[ni]);
        c.strings.Write(fn.name);
        w.U32(Word(ids[pi][fi][ni], "extension function id"));
        w.U32(fn.kind);
        w.U32(fn.return_type);
        c.strings.Write(fn.external_name.empty() ? fn.name : fn.external_name);
        w.U32(static_cast<uint32_t>(fn.arg_types.size()));
        for (uint32_t t : fn.arg_types) w.U32(t);
      }
    }
  }
}

}  // namespace kv::archive
