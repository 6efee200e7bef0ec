// CODE: one entry per code number. Entries without bytecode carry no
// instructions (length 0): the loader links them to compiled functions by
// name. Format 15 and later: {name; length; u16 locals; u16 arguments; i32
// instruction offset relative to its own field; u32 offset in the shared
// block}, the instructions of every entry following the entries; older:
// {name; length} (bytecode needs format 15).
#include <unordered_map>

#include "tools/archive/archive_error.h"
#include "tools/archive/chunk_writers.h"

namespace kv::archive {

void WriteCODE(WriteContext& c) {
  ByteWriter& w = c.w;
  std::unordered_map<std::string, size_t> bytecodeOf;
  for (size_t i = 0; i < c.desc.bytecode.size(); ++i) {
    const BytecodeDesc& b = c.desc.bytecode[i];
    if (!bytecodeOf.emplace(b.code_name, i).second) throw ArchiveBuildError("bytecode for code \"" + b.code_name + "\" given twice");
    c.code.Add(b.code_name);
  }
  const bool v15 = c.Version() >= 15;
  if (!c.desc.bytecode.empty() && !v15) throw ArchiveBuildError("bytecode needs header version 15 or later");
  const auto& names = c.code.Names();
  std::vector<Label> l = WriteList(w, names.size());
  struct Pending {
    size_t field;
    size_t bytecode;
  };
  std::vector<size_t> rel_fields;
  std::vector<Pending> with_code;
  for (size_t i = 0; i < names.size(); ++i) {
    w.Place(l[i]);
    c.strings.Write(names[i]);
    auto it = bytecodeOf.find(names[i]);
    const BytecodeDesc* b = it != bytecodeOf.end() ? &c.desc.bytecode[it->second] : nullptr;
    w.U32(b != nullptr ? static_cast<uint32_t>(b->bytes.size()) : 0);
    if (v15) {
      w.U16(b != nullptr ? b->locals : 0);
      w.U16(b != nullptr ? b->argument_word : 0);
      if (b != nullptr) {
        with_code.push_back({w.Pos(), it->second});
      } else {
        rel_fields.push_back(w.Pos());
      }
      w.I32(0);
      w.U32(0);
    }
  }
  // Instructions of the entries with bytecode, then the (empty) end that
  // the other entries point at.
  c.bytecode_at.assign(c.desc.bytecode.size(), 0);
  const size_t block = w.Pos();
  for (const Pending& p : with_code) {
    w.Align(4);
    const size_t at = w.Pos();
    const BytecodeDesc& b = c.desc.bytecode[p.bytecode];
    std::vector<uint8_t> bytes = b.bytes;
    for (const BytecodeString& s : b.strings) {
      if (s.operand + 4 > bytes.size()) throw ArchiveBuildError("bytecode string operand outside the code of " + b.code_name);
      const uint32_t index = c.strings.Index(s.text);
      for (int k = 0; k < 4; ++k) bytes[s.operand + k] = static_cast<uint8_t>(index >> (8 * k));
    }
    w.Bytes(bytes);
    c.bytecode_at[p.bytecode] = at;
    w.PatchU32(p.field, static_cast<uint32_t>(at - p.field));
    w.PatchU32(p.field + 4, static_cast<uint32_t>(at - block));
  }
  const size_t end = w.Pos();
  for (size_t at : rel_fields) w.PatchU32(at, static_cast<uint32_t>(end - at));
}

}  // namespace kv::archive
