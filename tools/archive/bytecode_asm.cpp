#include "tools/archive/bytecode_asm.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>

#include "engine/vm/vm_format.h"

namespace kv::archive {

namespace {

struct Fixup {
  size_t code;
  uint32_t at;  // instruction offset
  std::string label;
  int line;
};

class Assembler {
 public:
  BytecodeProgram Run(const std::string& text);

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw AssembleError("line " + std::to_string(line_) + ": " + what);
  }
  BytecodeDesc& Code() {
    if (program_.codes.empty()) Fail("instruction before the first .code");
    return program_.codes.back();
  }
  uint32_t Here() { return static_cast<uint32_t>(Code().bytes.size()); }
  void Emit32(uint32_t v) {
    for (int k = 0; k < 4; ++k) Code().bytes.push_back(static_cast<uint8_t>(v >> (8 * k)));
  }
  void Emit64(uint64_t v) {
    Emit32(static_cast<uint32_t>(v));
    Emit32(static_cast<uint32_t>(v >> 32));
  }
  void Line(const std::string& raw);
  void Directive(const std::vector<std::string>& t);
  void Instruction(const std::vector<std::string>& t);
  int Type(const std::string& s) const;
  long long Integer(const std::string& s) const;
  uint32_t Variable(const std::string& s, uint32_t at, int16_t* shortField);
  int Slot(int kind, const std::string& name);
  void Finish();

  BytecodeProgram program_;
  int line_ = 0;
  std::vector<std::map<std::string, uint32_t>> labels_;
  std::vector<Fixup> fixups_;
  std::map<std::pair<int, std::string>, int> slots_;
  int nextSlot_[3] = {0, 0, 0};  // instance, global, local
  std::vector<std::string> localNames_;
  std::vector<bool> localsGiven_;
};

std::vector<std::string> Tokens(const std::string& s) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < s.size()) {
    if (std::isspace(static_cast<unsigned char>(s[i])) || s[i] == ',') {
      ++i;
      continue;
    }
    if (s[i] == ';') break;
    if (s[i] == '"') {
      std::string text = "\"";
      ++i;
      while (i < s.size() && s[i] != '"') {
        if (s[i] == '\\' && i + 1 < s.size()) {
          ++i;
          text += s[i] == 'n' ? '\n' : s[i] == 't' ? '\t' : s[i];
        } else {
          text += s[i];
        }
        ++i;
      }
      ++i;
      out.push_back(text);
      continue;
    }
    size_t j = i;
    while (j < s.size() && !std::isspace(static_cast<unsigned char>(s[j])) && s[j] != ',' && s[j] != ';') ++j;
    out.push_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

std::vector<std::string> Split(const std::string& s, char c) {
  std::vector<std::string> out;
  std::string part;
  std::istringstream in(s);
  while (std::getline(in, part, c)) out.push_back(part);
  if (!s.empty() && s.back() == c) out.push_back("");
  return out;
}

int ScopeCode(const std::string& s, bool* known) {
  static const std::map<std::string, int> kScopes = {
      {"self", -1},     {"other", -2},     {"all", -3},     {"noone", -4},     {"global", -5},
      {"builtin", -6},  {"local", -7},     {"localself", -8}, {"stacktop", -9}, {"container", -10},
      {"static", -11},  {"outer", -12},    {"arg", -13},    {"unset", -14}};
  auto it = kScopes.find(s);
  *known = it != kScopes.end();
  return *known ? it->second : 0;
}

}  // namespace

int Assembler::Type(const std::string& s) const {
  static const std::map<std::string, int> kTypes = {{"d", 0}, {"f", 1}, {"i", 2}, {"l", 3}, {"b", 4},  {"v", 5},
                                                    {"s", 6}, {"ds", 7}, {"~", 8}, {"u", 9}, {"e", 15}};
  auto it = kTypes.find(s);
  if (it == kTypes.end()) Fail("unknown type ." + s);
  return it->second;
}

long long Assembler::Integer(const std::string& s) const {
  char* end = nullptr;
  const long long v = std::strtoll(s.c_str(), &end, 0);
  if (s.empty() || *end != '\0') Fail("not a number: " + s);
  return v;
}

int Assembler::Slot(int kind, const std::string& name) {
  auto key = std::make_pair(kind, name);
  auto it = slots_.find(key);
  if (it != slots_.end()) return it->second;
  const int bank = kind == -1 ? 0 : kind == -5 ? 1 : 2;
  const int slot = nextSlot_[bank]++;
  slots_[key] = slot;
  if (kind == -7) localNames_.push_back(name);
  return slot;
}

// scope.name[[]] -> the reference word; the short field gets the instance.
uint32_t Assembler::Variable(const std::string& s, uint32_t at, int16_t* shortField) {
  const size_t dot = s.find('.');
  if (dot == std::string::npos) Fail("variable needs scope.name: " + s);
  const std::string scope = s.substr(0, dot);
  std::string name = s.substr(dot + 1);
  uint32_t ref = kRefNoIndex | kRefInstanceInWord;
  if (name.size() > 2 && name.compare(name.size() - 2, 2, "[]") == 0) {
    name.resize(name.size() - 2);
    ref &= ~kRefNoIndex;
  }
  bool known = false;
  int instance = ScopeCode(scope, &known);
  if (scope == "stack") {
    ref &= ~kRefInstanceInWord;
    instance = 0;
  } else if (!known) {
    const long long n = Integer(scope);
    if (n >= 100000) {
      ref |= kRefAddInstanceBase;
      instance = static_cast<int>(n - 100000);
    } else {
      instance = static_cast<int>(n);
    }
    if (instance < INT16_MIN || instance > INT16_MAX) Fail("instance out of range: " + scope);
  }
  *shortField = static_cast<int16_t>(instance);
  if (instance == -13 && known) {
    // arg.N or arg.N.level: the id is the argument number itself.
    const std::vector<std::string> parts = Split(name, '.');
    const long long number = Integer(parts[0]);
    const long long level = parts.size() > 1 ? Integer(parts[1]) : 0;
    return ref | static_cast<uint32_t>((number & 0xFF) | ((level & 0xFF) << 8));
  }
  if (name.empty()) Fail("variable without a name: " + s);
  BytecodeVariable v;
  if (name[0] == '@') {
    v.name = name.substr(1);
    v.kind = -6;
    v.slot = -6;
  } else {
    v.name = name;
    v.kind = (instance == -5 && known) ? -5 : ((instance == -7 || instance == -12) && known) ? -7 : -1;
    v.slot = Slot(v.kind, name);
  }
  for (BytecodeVariable& existing : Code().variables) {
    if (existing.name == v.name && existing.kind == v.kind) {
      existing.at.push_back(at);
      return ref;
    }
  }
  v.at.push_back(at);
  Code().variables.push_back(v);
  return ref;
}

void Assembler::Directive(const std::vector<std::string>& t) {
  const std::string& d = t[0];
  auto need = [&](size_t n) {
    if (t.size() != n) Fail(d + " takes " + std::to_string(n - 1) + " operand(s)");
  };
  if (d == ".code") {
    need(2);
    BytecodeDesc b;
    b.code_name = t[1];
    program_.codes.push_back(b);
    labels_.emplace_back();
    localsGiven_.push_back(false);
  } else if (d == ".script") {
    need(2);
    ScriptDesc s;
    s.name = t[1];
    s.code_name = Code().code_name;
    program_.scripts.push_back(s);
  } else if (d == ".args") {
    need(2);
    Code().argument_word = static_cast<uint16_t>((Code().argument_word & 0xE000) | (Integer(t[1]) & 0x1FFF));
  } else if (d == ".flags") {
    need(2);
    Code().argument_word = static_cast<uint16_t>((Code().argument_word & 0x1FFF) | ((Integer(t[1]) & 7) << 13));
  } else if (d == ".locals") {
    need(2);
    Code().locals = static_cast<uint16_t>(Integer(t[1]));
    localsGiven_.back() = true;
  } else {
    Fail("unknown directive " + d);
  }
}

void Assembler::Instruction(const std::vector<std::string>& t) {
  std::vector<std::string> parts = Split(t[0], '.');
  const std::string op = parts[0];
  std::vector<int> types;
  for (size_t i = 1; i < parts.size(); ++i) types.push_back(Type(parts[i]));
  const int t1 = types.size() > 0 ? types[0] : 0;
  const int t2 = types.size() > 1 ? types[1] : 0;
  const uint32_t at = Here();
  auto arg = [&](size_t i) -> const std::string& {
    if (t.size() <= i) Fail(op + ": missing operand");
    return t[i];
  };
  auto word = [&](uint8_t opcode, int type1, int type2, uint32_t low16) {
    return (static_cast<uint32_t>(opcode) << 24) | (static_cast<uint32_t>(type2 & 0xF) << 20) |
           (static_cast<uint32_t>(type1 & 0xF) << 16) | (low16 & 0xFFFF);
  };
  auto mode = [&]() -> uint32_t {
    uint32_t bits = 0;
    for (size_t i = 1; i < t.size(); ++i) {
      if (t[i] == "mode") bits |= static_cast<uint32_t>(Integer(arg(i + 1)) & 0xF) << 8;
      if (t[i] == "unsigned") bits |= 0x8000u;
    }
    return bits;
  };
  auto branch = [&](uint8_t opcode, const std::string& label, uint32_t extra) {
    Emit32((static_cast<uint32_t>(opcode) << 24) | extra);
    fixups_.push_back({program_.codes.size() - 1, at, label, line_});
  };
  static const std::map<std::string, uint8_t> kTwoType = {
      {"conv", OP_CONV}, {"mul", OP_MUL}, {"div", OP_DIV}, {"rem", OP_REM}, {"mod", OP_MOD},
      {"add", OP_ADD},   {"sub", OP_SUB}, {"and", OP_AND}, {"or", OP_OR},   {"xor", OP_XOR},
      {"neg", OP_NEG},   {"not", OP_NOT}, {"shl", OP_SHL}, {"shr", OP_SHR}};
  static const std::map<std::string, int> kCompare = {{"lt", 1}, {"le", 2}, {"eq", 3}, {"ne", 4}, {"ge", 5}, {"gt", 6}};

  if (op == "push") {
    if (t1 == VT_VAR) {
      int16_t s = 0;
      Emit32(0);
      const uint32_t ref = Variable(arg(1), at, &s);
      Emit32(ref);
      const uint32_t w = word(OP_PUSH, VT_VAR, 0, static_cast<uint16_t>(s));
      for (int k = 0; k < 4; ++k) Code().bytes[at + k] = static_cast<uint8_t>(w >> (8 * k));
      return;
    }
    if (t1 == VT_SHORT) {
      Emit32(word(OP_PUSH, VT_SHORT, 0, static_cast<uint16_t>(Integer(arg(1)))));
      return;
    }
    Emit32(word(OP_PUSH, t1, 0, 0));
    switch (t1) {
      case VT_DOUBLE: {
        const double d = std::strtod(arg(1).c_str(), nullptr);
        uint64_t bits;
        std::memcpy(&bits, &d, 8);
        Emit64(bits);
        return;
      }
      case VT_FLOAT: {
        const float f = std::strtof(arg(1).c_str(), nullptr);
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        Emit32(bits);
        return;
      }
      case VT_INT: Emit32(static_cast<uint32_t>(Integer(arg(1)))); return;
      case VT_LONG: Emit64(static_cast<uint64_t>(Integer(arg(1)))); return;
      case VT_BOOL: Emit32(arg(1) == "true" ? 1 : arg(1) == "false" ? 0 : static_cast<uint32_t>(Integer(arg(1)))); return;
      case VT_STRING: {
        const std::string& s = arg(1);
        if (s.empty() || s[0] != '"') Fail("push.s needs a quoted text");
        Code().strings.push_back({Here(), s.substr(1)});
        Emit32(0);
        return;
      }
      default: Fail("push of type ." + parts[1] + " is not supported");
    }
  }
  if (op == "pushloc" || op == "pushglb" || op == "pushbltn") {
    const uint8_t opcode = op == "pushloc" ? OP_PUSH_LOCAL : op == "pushglb" ? OP_PUSH_GLOBAL : OP_PUSH_BUILTIN;
    const int scope = op == "pushloc" ? -7 : op == "pushglb" ? -5 : -6;
    int16_t s = 0;
    Emit32(0);
    const uint32_t ref = Variable(arg(1), at, &s);
    Emit32(ref);
    const uint32_t w = word(opcode, VT_VAR, 0, static_cast<uint16_t>(scope));
    for (int k = 0; k < 4; ++k) Code().bytes[at + k] = static_cast<uint8_t>(w >> (8 * k));
    return;
  }
  if (op == "pushi") {
    Emit32(word(OP_PUSH_IMMEDIATE, VT_SHORT, 0, static_cast<uint16_t>(Integer(arg(1)))));
    return;
  }
  if (op == "pushv") {
    Emit32(word(OP_PUSHV, VT_VAR, 0, static_cast<uint16_t>(Integer(arg(1)))));
    return;
  }
  if (op == "pop") {
    if (t1 == VT_SHORT) {
      const uint32_t low = static_cast<uint32_t>(Integer(arg(1))) & 0xFF;
      const uint32_t high = t.size() > 2 ? static_cast<uint32_t>(Integer(t[2])) & 0xFF : 0;
      Emit32(word(OP_POP, t1, t2, low | (high << 8)));
      return;
    }
    int16_t s = 0;
    Emit32(0);
    const uint32_t ref = Variable(arg(1), at, &s);
    Emit32(ref);
    const uint32_t w = word(OP_POP, t1, t2, static_cast<uint16_t>(s));
    for (int k = 0; k < 4; ++k) Code().bytes[at + k] = static_cast<uint8_t>(w >> (8 * k));
    return;
  }
  if (op == "popv") {
    Emit32(word(OP_POPV, t1, t2, static_cast<uint16_t>(Integer(arg(1)))));
    return;
  }
  if (op == "dup") {
    if (arg(1) == "swap") {
      const uint32_t top = static_cast<uint32_t>(Integer(arg(2))) & 0xF;
      const uint32_t next = static_cast<uint32_t>(Integer(arg(3))) & 0xF;
      Emit32(word(OP_DUP, t1, 0, 0x100u | (top << 4) | next));
      return;
    }
    uint32_t count = static_cast<uint32_t>(Integer(arg(1))) & 0x7FFF;
    if (t.size() > 2 && t[2] == "below") count |= 0x8000u;
    Emit32(word(OP_DUP, t1, 0, count));
    return;
  }
  if (auto it = kTwoType.find(op); it != kTwoType.end()) {
    const int second = types.size() > 1 ? t2 : t1;
    Emit32(word(it->second, t1, second, 0) | mode());
    return;
  }
  if (op == "set") {
    const std::string& c = arg(1);
    auto it = kCompare.find(c);
    const uint32_t kind = it != kCompare.end() ? static_cast<uint32_t>(it->second) : static_cast<uint32_t>(Integer(c));
    Emit32(word(OP_SET, t1, t2, (kind & 0xF) << 8));
    return;
  }
  if (op == "b" || op == "bt" || op == "bf") {
    branch(op == "b" ? OP_B : op == "bt" ? OP_BT : OP_BF, arg(1), 0);
    return;
  }
  if (op == "pushenv") {
    branch(OP_PUSHENV, arg(1), t1 == VT_VAR && !types.empty() ? 0x800000u : 0);
    return;
  }
  if (op == "popenv") {
    if (arg(1) == "exit") {
      Emit32((static_cast<uint32_t>(OP_POPENV) << 24) | 0xF00000u);
      return;
    }
    branch(OP_POPENV, arg(1), 0);
    return;
  }
  if (op == "call") {
    if (t1 == VT_VAR) {
      Emit32(word(OP_CALLV, VT_VAR, 0, static_cast<uint16_t>(Integer(arg(1)))));
      return;
    }
    const uint16_t argc = static_cast<uint16_t>(Integer(arg(2)));
    Emit32(word(OP_CALL, VT_INT, 0, argc));
    const std::string& callee = arg(1);
    char* end = nullptr;
    const long long id = std::strtoll(callee.c_str(), &end, 0);
    if (!callee.empty() && *end == '\0') {
      Emit32(static_cast<uint32_t>(id));
      return;
    }
    BytecodeFunction* f = nullptr;
    for (BytecodeFunction& existing : Code().functions)
      if (existing.name == callee) f = &existing;
    if (f == nullptr) {
      Code().functions.push_back({callee, {}});
      f = &Code().functions.back();
    }
    f->at.push_back(at);
    Emit32(0);
    return;
  }
  if (op == "ret" || op == "exit" || op == "popz") {
    const uint8_t opcode = op == "ret" ? OP_RET : op == "exit" ? OP_EXIT : OP_POPZ;
    Emit32(word(opcode, types.empty() ? VT_INT : t1, 0, 0));
    return;
  }
  if (op == "break") {
    Emit32(word(OP_BREAK, types.empty() ? VT_SHORT : t1, 0, static_cast<uint16_t>(Integer(arg(1)))));
    return;
  }
  if (op == "word") {  // a raw instruction word (tests of malformed code)
    Emit32(static_cast<uint32_t>(Integer(arg(1))));
    return;
  }
  Fail("unknown instruction " + t[0]);
}

void Assembler::Line(const std::string& raw) {
  std::vector<std::string> t = Tokens(raw);
  while (!t.empty() && t[0].size() > 1 && t[0].back() == ':') {
    const std::string label = t[0].substr(0, t[0].size() - 1);
    if (labels_.empty()) Fail("label before the first .code");
    if (!labels_.back().emplace(label, Here()).second) Fail("label " + label + " defined twice");
    t.erase(t.begin());
  }
  if (t.empty()) return;
  if (t[0][0] == '.') {
    Directive(t);
  } else {
    Instruction(t);
  }
}

void Assembler::Finish() {
  for (const Fixup& f : fixups_) {
    auto it = labels_[f.code].find(f.label);
    if (it == labels_[f.code].end()) {
      line_ = f.line;
      Fail("unknown label " + f.label);
    }
    const int64_t words = (static_cast<int64_t>(it->second) - f.at) / 4;
    std::vector<uint8_t>& bytes = program_.codes[f.code].bytes;
    uint32_t w = 0;
    for (int k = 0; k < 4; ++k) w |= static_cast<uint32_t>(bytes[f.at + k]) << (8 * k);
    w = (w & ~0x7FFFFFu) | (static_cast<uint32_t>(words) & 0x7FFFFFu);
    for (int k = 0; k < 4; ++k) bytes[f.at + k] = static_cast<uint8_t>(w >> (8 * k));
  }
  for (size_t i = 0; i < program_.codes.size(); ++i) {
    BytecodeDesc& b = program_.codes[i];
    if (!localsGiven_[i]) b.locals = static_cast<uint16_t>(localNames_.size());
    b.local_names = localNames_;
  }
}

BytecodeProgram Assembler::Run(const std::string& text) {
  std::istringstream in(text);
  std::string raw;
  while (std::getline(in, raw)) {
    ++line_;
    Line(raw);
  }
  Finish();
  return program_;
}

BytecodeProgram AssembleListing(const std::string& text) { return Assembler().Run(text); }

void AddProgram(const BytecodeProgram& program, ArchiveDesc* desc) {
  for (const BytecodeDesc& b : program.codes) desc->bytecode.push_back(b);
  for (const ScriptDesc& s : program.scripts) desc->scripts.push_back(s);
}

}  // namespace kv::archive
