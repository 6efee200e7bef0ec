// Bytecode for code entries of an archive: the instruction bytes of one
// code entry and the places in them that the loader patches (variable
// references through the VARI chunk, function references through FUNC,
// string constants that become indexes into STRG). The assembler
// (bytecode_asm.h) makes these from a text listing.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kv::archive {

// A variable named in the code. kind: -1 instance, -5 global, -7 local, -6
// a built-in variable resolved by name when the archive loads.
struct BytecodeVariable {
  std::string name;
  int32_t kind = -1;
  int32_t slot = 0;                 // instance, global or local slot (-6 for built-ins)
  std::vector<uint32_t> at;         // byte offsets of the instruction words that name it
};

struct BytecodeFunction {
  std::string name;                 // resolved by name when the archive loads
  std::vector<uint32_t> at;         // byte offsets of the call instructions
};

struct BytecodeString {
  uint32_t operand = 0;             // byte offset of the operand word
  std::string text;
};

struct BytecodeDesc {
  std::string code_name;            // the CODE entry it fills (added when no resource names it)
  std::vector<uint8_t> bytes;       // instruction words and operands, little-endian
  uint16_t locals = 0;
  uint16_t argument_word = 0;       // argument count in bits 0-12, code flags in bits 13-15
  std::vector<BytecodeVariable> variables;
  std::vector<BytecodeFunction> functions;
  std::vector<BytecodeString> strings;
  std::vector<std::string> local_names;  // by local slot (the function chunk's locals list)
};

}  // namespace kv::archive
