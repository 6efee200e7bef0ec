// CODE, VARI and FUNC readers.
#include "engine/runner/archive/code_chunks.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/code.h"
#include "engine/core/console.h"
#include "engine/core/function_table.h"
#include "engine/core/variable_names.h"

namespace kv {

namespace {

constexpr uint8_t kOldOpcodeMap[32] = {0,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                                       20, 21, 21, 21, 21, 21, 21, 22, 23, 24, 25, 26, 27, 28, 29, 31};

void Store32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}

int32_t SignExtend(uint32_t v, int bits) {
  const uint32_t m = 1u << (bits - 1);
  v &= (1u << bits) - 1;
  return static_cast<int32_t>((v ^ m) - m);
}

// Walks the occurrence chain of one reference and patches each operand
// word through `patch(old) -> new`.
template <class Patch>
void PatchChain(const ArchiveBytes& a, uint8_t* writable, uint32_t first, uint32_t count, int deltaBits,
                const char* what, Patch patch) {
  // Every occurrence needs at least 8 bytes, so a longer chain is corrupt
  // (and would otherwise loop for billions of steps).
  if (count > a.size() / 8) a.Fail(first, std::string(what) + ": occurrence count " + std::to_string(count) + " is too large");
  if (count > 0 && writable == nullptr) {
    a.Fail(first, std::string(what) + ": the archive is not the loader's own copy, so its references cannot be patched");
  }
  a.Charge(count, first, what);
  uint64_t at = first;
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t old = a.U32(at + 4, what);
    Store32(writable + at + 4, patch(old));
    const int64_t next = static_cast<int64_t>(at) + (deltaBits == 32 ? static_cast<int32_t>(old) : SignExtend(old, deltaBits));
    if (i + 1 < count && (next < 0 || static_cast<uint64_t>(next) >= a.size())) {
      a.Fail(at, std::string(what) + ": next occurrence lies outside the archive");
    }
    at = static_cast<uint64_t>(next);
  }
}

}  // namespace

uint32_t ConvertOldInstruction(uint32_t w) {
  const uint32_t k = (w >> 24) & 0x1F;
  const uint32_t t = kOldOpcodeMap[k];
  uint32_t out = (w & ~(0x1Fu << 24)) | (t << 24);
  if (t == 21) {
    const uint32_t kind = (((w >> 24) & 0xFF) - 16) & 0xFF;
    out = (out & ~0xFF00u) | (kind << 8);
  }
  return out;
}

uint32_t InstructionOperandSize(uint32_t w) {
  if ((w & 0x40000000u) == 0) return 0;
  switch ((w >> 16) & 0xF) {
    case 0:
    case 3:
      return 8;
    case 1:
    case 2:
    case 4:
    case 5:
    case 6:
      return 4;
    default:
      return 0;
  }
}

std::vector<uint32_t> ConvertOldInstructions(const ArchiveBytes& a, uint32_t at, uint32_t length) {
  a.Need(at, length, "instructions");
  a.Charge(length / 4, at, "instructions");  // copied
  std::vector<uint32_t> out;
  out.reserve(length / 4);
  uint64_t p = at;
  const uint64_t end = static_cast<uint64_t>(at) + length;
  while (p + 4 <= end) {
    const uint32_t w = a.U32(p, "instruction");
    out.push_back(ConvertOldInstruction(w));
    p += 4;
    const uint32_t operand = InstructionOperandSize(w);
    if (p + operand > end) a.Fail(p, "instruction operand runs past the end of the code entry");
    for (uint32_t o = 0; o < operand; o += 4, p += 4) out.push_back(a.U32(p, "operand"));
  }
  return out;
}

void Chunk_CODE(const ArchiveBytes& archive, uint32_t data, uint32_t length, bool version15) {
  const ArchiveBytes chunk(archive.base(), static_cast<size_t>(data) + length);
  LoaderState& L = Loader();
  const uint32_t n = chunk.ListCount(data, "code list");
  L.codeEntries.clear();
  L.codeEntries.resize(n);
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t at = chunk.ListElement(data, i, "code entry offset");
    if (at == 0) continue;
    CodeEntry& e = L.codeEntries[i];
    e.name = archive.StrOrEmpty(at, "code name");
    e.length = archive.U32(at + 4ull, "code length");
    if (version15) {
      e.localCount = archive.U16(at + 8ull, "code locals");
      e.argumentWord = archive.U16(at + 10ull, "code arguments");
      const int64_t start = static_cast<int64_t>(at) + 12 + archive.I32(at + 12ull, "instruction offset");
      if (start < 0) archive.Fail(at + 12ull, "instruction offset points before the archive");
      archive.Need(static_cast<uint64_t>(start), e.length, "instructions");
      e.instructionOffset = static_cast<uint32_t>(start);
      archive.U32(at + 16ull, "shared block offset");
    } else {
      e.instructionOffset = at + 8;
      e.converted = ConvertOldInstructions(archive, at + 8, e.length);
    }
  }
  L.codeCount = n;
  Code_SetArchiveCodeCount(static_cast<int>(n));
}

bool Chunk_VARI(const ArchiveBytes& archive, uint8_t* writable, uint32_t data, uint32_t length, bool version15) {
  if (length < 32) return false;
  const ArchiveBytes chunk(archive.base(), static_cast<size_t>(data) + length);
  const uint64_t end = static_cast<uint64_t>(data) + length;
  if (!version15) {
    if (length % 12 != 0) chunk.Fail(data, "variable entries do not fill the chunk (" + std::to_string(length) + " bytes)");
    for (uint64_t at = data; at + 12 <= end; at += 12) {
      const char* name = archive.StrOrEmpty(at, "variable name");
      const uint32_t count = chunk.U32(at + 4, "occurrence count");
      const uint32_t first = chunk.U32(at + 8, "first occurrence");
      const int id = Variable_GetIdByName(name);
      if (id < 0) chunk.Fail(at, std::string("Error on load\nUnable to find variable ") + name + "\n");
      PatchChain(archive, writable, first, count, 29, "variable reference",
                 [id](uint32_t old) { return (old & 0xF0000000u) | (static_cast<uint32_t>(id) & 0x0FFFFFFFu); });
    }
    return true;
  }
  const uint32_t globals = chunk.U32(data, "global count");
  uint32_t instances = chunk.U32(data + 4, "instance count");
  const uint32_t locals = chunk.U32(data + 8, "local count");
  if (instances == 0) instances = 2;
  Variable_InitTables(static_cast<int>(globals & 0x7FFFFFFF), static_cast<int>(instances & 0x7FFFFFFF), 0);
  StartupConsole().Output("got %d global variables\n", static_cast<int>(globals));
  StartupConsole().Output("got %d instance variables\n", static_cast<int>(instances));
  StartupConsole().Output("got %d local variables\n", static_cast<int>(locals));
  constexpr int kArgumentsId = 10000000;
  Variable_RegisterName("arguments", -1, kArgumentsId);
  for (uint64_t at = data + 12; at + 20 <= end; at += 20) {
    const char* name = archive.Str(at, "variable name");
    if (name == nullptr) break;
    int kind = chunk.I32(at + 4, "variable kind");
    int slot = chunk.I32(at + 8, "variable id");
    const uint32_t count = chunk.U32(at + 12, "occurrence count");
    const uint32_t first = chunk.U32(at + 16, "first occurrence");
    if (slot == -6) {
      if (std::strcmp(name, "arguments") == 0) {
        kind = -1;
        slot = kArgumentsId;
      } else {
        kind = -6;
      }
    }
    const int id = Variable_RegisterName(name, kind, slot);
    if (id < 0) chunk.Fail(at, std::string("Error on load\nUnable to find variable ") + name + "\n");
    PatchChain(archive, writable, first, count, 28, "variable reference",
               [id](uint32_t old) { return (old & 0xF0000000u) | (static_cast<uint32_t>(id) & 0x0FFFFFFFu); });
  }
  return true;
}

void Chunk_FUNC(const ArchiveBytes& archive, uint8_t* writable, uint32_t data, uint32_t length, bool version15) {
  const ArchiveBytes chunk(archive.base(), static_cast<size_t>(data) + length);
  const uint64_t end = static_cast<uint64_t>(data) + length;
  uint64_t at = data;
  uint64_t entriesEnd = end;
  if (version15) {
    const uint32_t n = chunk.U32(data, "function count");
    chunk.NeedArray(data + 4, n, 12, "function entries");
    at = data + 4;
    entriesEnd = at + 12ull * n;
  } else if (length % 12 != 0) {
    chunk.Fail(data, "function entries do not fill the chunk (" + std::to_string(length) + " bytes)");
  }
  for (; at + 12 <= entriesEnd; at += 12) {
    const char* name = archive.StrOrEmpty(at, "function name");
    const uint32_t count = chunk.U32(at + 4, "occurrence count");
    const uint32_t first = chunk.U32(at + 8, "first occurrence");
    int id = -1;
    if (!Function_Find(name, &id)) chunk.Fail(at, std::string("Error on load\nUnable to find function ") + name + "\n");
    PatchChain(archive, writable, first, count, 32, "function reference",
               [id](uint32_t) { return static_cast<uint32_t>(id); });
  }
  if (!version15 || entriesEnd + 4 > end) return;
  // The local-variable names: {u32 count; per script {name; u32 n; name[n]}}.
  const uint32_t scripts = chunk.U32(entriesEnd, "local table count");
  at = entriesEnd + 4;
  std::vector<LocalVariableNames> entries;
  std::vector<std::vector<const char*>> names;
  names.reserve(scripts > length ? length : scripts);
  for (uint32_t s = 0; s < scripts; ++s) {
    const char* script = archive.StrOrEmpty(at, "local table script");
    const uint32_t n = chunk.U32(at + 4, "local count");
    chunk.NeedArray(at + 8, n, 4, "local names");
    std::vector<const char*> list;
    list.reserve(n);
    for (uint32_t i = 0; i < n; ++i) list.push_back(archive.StrOrEmpty(at + 8 + 4ull * i, "local name"));
    names.push_back(std::move(list));
    entries.push_back({script, static_cast<int>(n), nullptr});
    at += 8 + 4ull * n;
  }
  for (size_t i = 0; i < entries.size(); ++i) entries[i].names = names[i].data();
  LoadLocalVariableNames(entries.data(), static_cast<int>(entries.size()));
}

}  // namespace kv
