#include "engine/core/constants.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <deque>
#include <vector>

namespace kv {

namespace {

struct ConstantTable {
  std::vector<std::string> names;
  std::deque<RValue> values;  // parallel to names; addresses stay put as the table grows
};

ConstantTable& Table() {
  static ConstantTable table;
  return table;
}

ConstantResourceResolver g_resolver = nullptr;

void StderrSink(const char* text) { std::fprintf(stderr, "%s\n", text); }
ConstantMessageSink g_messageSink = &StderrSink;

inline char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

bool EqualsNoCase(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size(); ++i) {
    if (b[i] == '\0' || AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return b[i] == '\0';
}

inline bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
inline bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void Constant_Add(const char* name, const RValue* value) {
  ConstantTable& t = Table();
  t.names.emplace_back(name != nullptr ? name : "");
  t.values.emplace_back();
  RValue* slot = &t.values.back();
  MakeUndefined(slot);
  if (value != nullptr) {
    CopyValue(slot, value);
  }
}

void Constant_AddReal(const char* name, double value) {
  RValue v;
  MakeReal(&v, value);
  Constant_Add(name, &v);
}

bool Constant_IsValidName(const char* text) {
  if (text == nullptr || text[0] == '\0') return false;
  if (!IsAsciiLetter(text[0]) && text[0] != '_') return false;
  for (const char* p = text + 1; *p != '\0'; ++p) {
    if (!IsAsciiLetter(*p) && !IsAsciiDigit(*p) && *p != '_') return false;
  }
  return true;
}

bool Constant_Define(const char* text) {
  std::string s = text != nullptr ? text : "";
  size_t begin = 0;
  size_t end = s.size();
  while (begin < end && static_cast<unsigned char>(s[begin]) <= 32) ++begin;
  while (end > begin && static_cast<unsigned char>(s[end - 1]) <= 32) --end;
  std::string name = s.substr(begin, end - begin);
  if (Constant_IsValidName(name.c_str())) {
    Constant_AddReal(name.c_str(), 0.0);
    return true;
  }
  std::string message = "Constant name " + name + "  is not valid.";
  if (g_messageSink != nullptr) g_messageSink(message.c_str());
  return false;
}

bool Code_Constant_Prepare(const char* const* names, int count) {
  for (int i = 0; i < count; ++i) {
    if (!Constant_Define(names != nullptr ? names[i] : nullptr)) return false;
  }
  return true;
}

const RValue* Constant_Find(const char* name) {
  if (name == nullptr) return nullptr;
  ConstantTable& t = Table();
  for (size_t i = t.names.size(); i-- > 0;) {
    if (EqualsNoCase(t.names[i], name)) return &t.values[i];
  }
  return nullptr;
}

bool Constant_Resolve(const char* name, RValue* out) {
  FreeValue(out);
  MakeReal(out, -1.0);
  if (name == nullptr) return false;
  if (g_resolver != nullptr) {
    int index = g_resolver(name);
    if (index >= 0) {
      MakeReal(out, static_cast<double>(index));
      return true;
    }
  }
  ConstantTable& t = Table();
  for (size_t i = t.names.size(); i-- > 0;) {
    if (t.names[i] == name) {
      CopyValue(out, &t.values[i]);
      return true;
    }
  }
  return false;
}

void Constant_FreeAll() {
  ConstantTable& t = Table();
  for (RValue& v : t.values) ClearValue(&v);
  t.values.clear();
  t.values.shrink_to_fit();
  t.names.clear();
  t.names.shrink_to_fit();
}

void Constant_ResetState() {
  Constant_FreeAll();
  g_resolver = nullptr;
  g_messageSink = &StderrSink;
}

int Constant_Count() { return static_cast<int>(Table().names.size()); }

const char* Constant_NameAt(int index) {
  ConstantTable& t = Table();
  if (index < 0 || static_cast<size_t>(index) >= t.names.size()) return nullptr;
  return t.names[static_cast<size_t>(index)].c_str();
}

const RValue* Constant_ValueAt(int index) {
  ConstantTable& t = Table();
  if (index < 0 || static_cast<size_t>(index) >= t.values.size()) return nullptr;
  return &t.values[static_cast<size_t>(index)];
}

void Constant_SetResourceResolver(ConstantResourceResolver resolver) { g_resolver = resolver; }

void Constant_SetMessageSink(ConstantMessageSink sink) {
  g_messageSink = sink != nullptr ? sink : &StderrSink;
}

}  // namespace kv
