// VARI and FUNC (format 15): the variables and functions that bytecode
// names, each with the chain of its occurrences. In the code every
// occurrence's operand holds the distance to the next occurrence (low 28
// bits for variables, whole word for functions); the loader follows the
// chain and writes the resolved id in its place.
#include <algorithm>
#include <map>
#include <tuple>

#include "tools/archive/archive_error.h"
#include "tools/archive/chunk_writers.h"

namespace kv::archive {

namespace {

uint32_t ReadAt(const ByteWriter& w, size_t at) {
  const std::vector<uint8_t>& d = w.Data();
  return static_cast<uint32_t>(d[at]) | (static_cast<uint32_t>(d[at + 1]) << 8) |
         (static_cast<uint32_t>(d[at + 2]) << 16) | (static_cast<uint32_t>(d[at + 3]) << 24);
}

// Archive offsets of every occurrence, ascending.
std::vector<uint32_t> Occurrences(const WriteContext& c, size_t code, const std::vector<uint32_t>& at,
                                  std::vector<uint32_t> into) {
  for (uint32_t offset : at) {
    if (offset + 8 > c.desc.bytecode[code].bytes.size())
      throw ArchiveBuildError("bytecode reference outside the code of " + c.desc.bytecode[code].code_name);
    into.push_back(static_cast<uint32_t>(c.bytecode_at[code] + offset));
  }
  return into;
}

// Chains the occurrences: each operand's low `bits` bits get the distance to the next.
void Chain(ByteWriter& w, std::vector<uint32_t>& list, int bits) {
  std::sort(list.begin(), list.end());
  const uint32_t mask = bits == 32 ? 0xFFFFFFFFu : ((1u << bits) - 1);
  for (size_t i = 0; i < list.size(); ++i) {
    const uint32_t delta = i + 1 < list.size() ? list[i + 1] - list[i] : 0;
    const uint32_t old = ReadAt(w, list[i] + 4);
    w.PatchU32(list[i] + 4, (old & ~mask) | (delta & mask));
  }
}

}  // namespace

void WriteVARI(WriteContext& c) {
  ByteWriter& w = c.w;
  // One entry per (name, kind, slot): occurrences of every code together.
  std::map<std::tuple<std::string, int32_t, int32_t>, std::vector<uint32_t>> entries;
  int32_t globals = 0, instances = 0, locals = 0;
  for (size_t i = 0; i < c.desc.bytecode.size(); ++i) {
    for (const BytecodeVariable& v : c.desc.bytecode[i].variables) {
      auto& e = entries[{v.name, v.kind, v.slot}];
      e = Occurrences(c, i, v.at, std::move(e));
      if (v.kind == -5) globals = std::max(globals, v.slot + 1);
      if (v.kind == -1) instances = std::max(instances, v.slot + 1);
      if (v.kind == -7) locals = std::max(locals, v.slot + 1);
    }
  }
  w.U32(static_cast<uint32_t>(globals));
  w.U32(static_cast<uint32_t>(instances));
  w.U32(static_cast<uint32_t>(locals));
  for (auto& [key, list] : entries) {
    Chain(w, list, 28);
    c.strings.Write(std::get<0>(key));
    w.I32(std::get<1>(key));
    w.I32(std::get<2>(key));
    w.U32(static_cast<uint32_t>(list.size()));
    w.U32(list.empty() ? 0 : list.front());
  }
  // The walk ends at the first null name; keep the chunk at least 32 bytes.
  w.Zeros(20);
}

void WriteFUNC(WriteContext& c) {
  ByteWriter& w = c.w;
  std::map<std::string, std::vector<uint32_t>> entries;
  for (size_t i = 0; i < c.desc.bytecode.size(); ++i) {
    for (const BytecodeFunction& f : c.desc.bytecode[i].functions) {
      entries[f.name] = Occurrences(c, i, f.at, std::move(entries[f.name]));
    }
  }
  w.U32(static_cast<uint32_t>(entries.size()));
  for (auto& [name, list] : entries) {
    Chain(w, list, 32);
    c.strings.Write(name);
    w.U32(static_cast<uint32_t>(list.size()));
    w.U32(list.empty() ? 0 : list.front());
  }
  // The locals lists: {u32 count; per code {name; u32 n; name[n]}}.
  w.U32(static_cast<uint32_t>(c.desc.bytecode.size()));
  for (const BytecodeDesc& b : c.desc.bytecode) {
    c.strings.Write(b.code_name);
    w.U32(static_cast<uint32_t>(b.local_names.size()));
    for (const std::string& n : b.local_names) c.strings.Write(n);
  }
}

}  // namespace kv::archive
