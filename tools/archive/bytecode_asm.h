// The bytecode assembler: a text listing becomes code entries with their
// variable, function and string references (BytecodeDesc), ready for the
// archive writer, which emits CODE, VARI, FUNC and STRG from them.
//
//   .code fib            ; a code entry (a new one, or one a resource names)
//   .script fib          ; script "fib" runs this code
//   .args 1              ; argument count
//   .flags 4             ; code flags (4: runs without a locals object)
//   .locals 2            ; local slots (default: every local name of the listing)
//   loop:                ; a label
//     push.v arg.0       ; push argument 0
//     pushi.e 2
//     set.i.v lt         ; left (type 2, .v) < right (type 1, .i)
//     bf done
//     push.v self.hp     ; instance variable; self.@x is the built-in x
//     push.d 1.5
//     add.d.v
//     pop.v.v self.hp
//     call.i show_debug_message 1
//     popz.v
//     b loop
//   done:
//     exit.i
//
// Variables: scope.name, with [] after the name when an array index is
// taken from the stack. Scopes: self other all noone global builtin local
// localself stacktop container static outer unset, an object index, an
// instance id (100000 and up), or "stack" (the instance is taken from the
// stack). arg.N names argument N. A name starting with @ is a built-in
// variable, resolved by name when the archive loads.
// Instructions: push.T value, pushv.v short, pushi.e value, pushloc.v /
// pushglb.v / pushbltn.v variable, pop.T1.T2 variable, pop.e.T2 n [m]
// (swap form), popv.T1.T2 short, dup.T n [below], dup.v swap top next,
// conv/mul/div/rem/mod/add/sub/and/or/xor/shl/shr.T1.T2 [mode N]
// [unsigned], neg.T / not.T [mode N], set.T1.T2 lt|le|eq|ne|ge|gt|N,
// b/bt/bf label, pushenv label, pushenv.v label, popenv label,
// popenv exit, call.i name|id argc, call.v argc, ret.T, exit.T, popz.T,
// break n. Types: d f i l b v s ds ~ u e.
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/archive/archive_desc.h"
#include "tools/archive/bytecode_desc.h"

namespace kv::archive {

class AssembleError : public std::runtime_error {
 public:
  explicit AssembleError(const std::string& what) : std::runtime_error(what) {}
};

struct BytecodeProgram {
  std::vector<BytecodeDesc> codes;
  std::vector<ScriptDesc> scripts;  // from .script
};

// Throws AssembleError ("line N: ...") on a bad listing.
BytecodeProgram AssembleListing(const std::string& text);

// Adds the program's code entries and scripts to an archive description.
void AddProgram(const BytecodeProgram& program, ArchiveDesc* desc);

}  // namespace kv::archive
