// The bytecode format: the 32-bit instruction word and its fields, the
// operand types with their sizes, the variable and function references
// inside instructions, the opcodes and the names the code dump prints.
//
//   bits 24-31 opcode byte (the handler is chosen by opcode & 0x1F)
//   bit  30    an operand follows the word (its size from type 1)
//   bit  29    branch form: bits 0-22 a signed offset in words
//   bits 20-23 type 2, bits 16-19 type 1
//   bits 8-15  per opcode (comparison kind, operator mode, dup counts ...)
//   bits 0-15  the short field (signed)
#pragma once
#include <cstdint>
#include <cstring>

namespace kv {

enum VMType : int {
  VT_DOUBLE = 0,   // ".d"
  VT_FLOAT = 1,    // ".f"
  VT_INT = 2,      // ".i"
  VT_LONG = 3,     // ".l"
  VT_BOOL = 4,     // ".b"
  VT_VAR = 5,      // ".v"
  VT_STRING = 6,   // ".s"
  VT_DSTRING = 7,  // ".ds"
  VT_DELETE = 8,   // ".~"
  VT_UNDEF = 9,    // ".u"
  VT_SHORT = 15,   // ".e"
};

// Opcode bytes.
enum VMOpcode : uint8_t {
  OP_PUSH = 0xC0,
  OP_PUSHV = 0x80,
  OP_PUSH_LOCAL = 0xC1,
  OP_PUSH_GLOBAL = 0xC2,
  OP_PUSH_BUILTIN = 0xC3,
  OP_PUSH_IMMEDIATE = 0x84,
  OP_POP = 0x45,
  OP_POPV = 0x05,
  OP_DUP = 0x86,
  OP_CONV = 0x07,
  OP_MUL = 0x08,
  OP_DIV = 0x09,
  OP_REM = 0x0A,
  OP_MOD = 0x0B,
  OP_ADD = 0x0C,
  OP_SUB = 0x0D,
  OP_AND = 0x0E,
  OP_OR = 0x0F,
  OP_XOR = 0x10,
  OP_NEG = 0x11,
  OP_NOT = 0x12,
  OP_SHL = 0x13,
  OP_SHR = 0x14,
  OP_SET = 0x15,
  OP_B = 0xB6,
  OP_BT = 0xB7,
  OP_BF = 0xB8,
  OP_CALL = 0xD9,
  OP_CALLV = 0x99,
  OP_PUSHENV = 0xBA,
  OP_POPENV = 0xBB,
  OP_RET = 0x9C,
  OP_EXIT = 0x9D,
  OP_POPZ = 0x9E,
  OP_BREAK = 0xFF,
};

// Handler slots (opcode & 0x1F).
enum VMSlot : int {
  SLOT_PUSH = 0, SLOT_PUSH_LOCAL = 1, SLOT_PUSH_GLOBAL = 2, SLOT_PUSH_BUILTIN = 3, SLOT_PUSH_IMMEDIATE = 4,
  SLOT_POP = 5, SLOT_DUP = 6, SLOT_CONV = 7, SLOT_MUL = 8, SLOT_DIV = 9, SLOT_REM = 10, SLOT_MOD = 11,
  SLOT_ADD = 12, SLOT_SUB = 13, SLOT_AND = 14, SLOT_OR = 15, SLOT_XOR = 16, SLOT_NEG = 17, SLOT_NOT = 18,
  SLOT_SHL = 19, SLOT_SHR = 20, SLOT_SET = 21, SLOT_B = 22, SLOT_BT = 23, SLOT_BF = 24, SLOT_CALL = 25,
  SLOT_PUSHENV = 26, SLOT_POPENV = 27, SLOT_RET = 28, SLOT_EXIT = 29, SLOT_POPZ = 30, SLOT_BREAK = 31,
};

constexpr uint32_t kOperandFlag = 0x40000000u;
constexpr uint32_t kBranchForm = 0x20000000u;
constexpr uint32_t kSingleTypeForm = 0x80000000u;

inline uint8_t VM_Opcode(uint32_t w) { return static_cast<uint8_t>(w >> 24); }
inline int VM_SlotOf(uint32_t w) { return static_cast<int>((w >> 24) & 0x1F); }
inline int VM_Type1(uint32_t w) { return static_cast<int>((w >> 16) & 0xF); }
inline int VM_Type2(uint32_t w) { return static_cast<int>((w >> 20) & 0xF); }
inline int VM_TypeByte(uint32_t w) { return static_cast<int>((w >> 16) & 0xFF); }  // type 2 in the high nibble
inline int VM_Extra(uint32_t w) { return static_cast<int>((w >> 8) & 0xFF); }
inline int VM_Mode(uint32_t w) { return static_cast<int>((w >> 8) & 0xF); }
inline int16_t VM_Short(uint32_t w) { return static_cast<int16_t>(w & 0xFFFF); }
// The signed word offset of a branch (bits 0-22).
inline int32_t VM_BranchWords(uint32_t w) {
  const uint32_t v = w & 0x7FFFFFu;
  return static_cast<int32_t>((v ^ 0x400000u) - 0x400000u);
}

// Operand bytes after the word for type 1 (the operand-size table); as
// the loader and the dump use it (VM_TypeSize) 0 for ".ds"; the bytes one
// item of the type takes in the bytecode's stack layout (VM_TypeStackSize);
// the dump's names ("unknown" for bytes without one, "" for type codes 10
// to 14).
inline constexpr int kVMOperandSizes[16] = {8, 4, 4, 8, 4, 4, 4, 4, 0, 0, 0, 0, 0, 0, 0, 0};

inline int VM_OperandSize(int type) { return kVMOperandSizes[type & 0xF]; }

inline int VM_TypeSize(int type) {
  const int t = type & 0xF;
  return t == VT_DSTRING ? 0 : kVMOperandSizes[t];
}

inline int VM_TypeStackSize(int type) {
  switch (type & 0xF) {
    case VT_DOUBLE:
    case VT_LONG:
      return 8;
    case VT_VAR:
      return 16;
    case VT_FLOAT:
    case VT_INT:
    case VT_BOOL:
    case VT_STRING:
      return 4;
    default:
      return 0;
  }
}

inline const char* VM_OpcodeName(uint8_t opcode) {
  switch (opcode) {
    case OP_PUSH: return "push";
    case OP_PUSHV: return "pushv";
    case OP_PUSH_LOCAL: return "push.l";
    case OP_PUSH_GLOBAL: return "push.g";
    case OP_PUSH_BUILTIN: return "push.b";
    case OP_PUSH_IMMEDIATE: return "push.i";
    case OP_POP: return "pop";
    case OP_POPV: return "popv";
    case OP_DUP: return "dup";
    case OP_CONV: return "conv";
    case OP_MUL: return "mul";
    case OP_DIV: return "div";
    case OP_REM: return "rem";
    case OP_MOD: return "mod";
    case OP_ADD: return "add";
    case OP_SUB: return "sub";
    case OP_AND: return "and";
    case OP_OR: return "or";
    case OP_XOR: return "xor";
    case OP_NEG: return "neg";
    case OP_NOT: return "not";
    case OP_SHL: return "shl";
    case OP_SHR: return "shr";
    case OP_SET: return "set";
    case OP_B: return "b";
    case OP_BT: return "bt";
    case OP_BF: return "bf";
    case OP_CALL:
    case OP_CALLV: return "call";
    case OP_PUSHENV: return "pushenv";
    case OP_POPENV: return "popenv";
    case OP_RET: return "ret";
    case OP_EXIT: return "exit";
    case OP_POPZ: return "popz";
    case OP_BREAK: return "break";
    default: return "unknown";
  }
}

inline const char* VM_TypeSuffix(int type) {
  static const char* const kSuffix[16] = {".d", ".f", ".i", ".l", ".b", ".v", ".s", ".ds",
                                          ".~", ".u", "",   "",   "",   "",   "",   ".e"};
  return kSuffix[type & 0xF];
}

// Length of the instruction at `word` in bytes.
inline int VM_InstructionLength(uint32_t w) { return 4 + ((w & kOperandFlag) ? VM_OperandSize(VM_Type1(w)) : 0); }

// Variable reference (the operand of push and pop).
constexpr uint32_t kRefIdMask = 0x0FFFFFFFu;
constexpr uint32_t kRefClearConfigurable = 1u << 28;
constexpr uint32_t kRefInstanceInWord = 1u << 29;
constexpr uint32_t kRefAddInstanceBase = 1u << 30;
constexpr uint32_t kRefNoIndex = 1u << 31;

// Instance and scope codes.
enum VMScope : int {
  SCOPE_SELF = -1, SCOPE_OTHER = -2, SCOPE_ALL = -3, SCOPE_NOONE = -4, SCOPE_GLOBAL = -5,
  SCOPE_BUILTIN = -6, SCOPE_LOCAL = -7, SCOPE_LOCAL_OR_SELF = -8, SCOPE_STACKTOP = -9,
  SCOPE_CONTAINER = -10, SCOPE_STATIC = -11, SCOPE_OUTER_LOCALS = -12, SCOPE_ARGUMENT = -13,
  SCOPE_UNSET = -14,
};

// Function references (the operand of call.i).
constexpr int kVMScriptBase = 100000;
constexpr int kVMScriptExecute = 499999;
constexpr int kVMExtensionBase = 500000;

// Little-endian reads of code bytes.
inline uint32_t VM_Load32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
inline int32_t VM_LoadI32(const uint8_t* p) { return static_cast<int32_t>(VM_Load32(p)); }
inline double VM_LoadDouble(const uint8_t* p) {
  double v;
  std::memcpy(&v, p, 8);
  return v;
}
inline int64_t VM_LoadI64(const uint8_t* p) {
  int64_t v;
  std::memcpy(&v, p, 8);
  return v;
}
inline float VM_LoadFloat(const uint8_t* p) {
  float v;
  std::memcpy(&v, p, 4);
  return v;
}

}  // namespace kv
