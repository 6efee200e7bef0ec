#include "engine/graphics/model_format.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/value.h"

namespace kv {
namespace {

constexpr const char* kVersionLine = "100";

bool IsLineEnd(uint8_t b) { return b == '\r' || b == '\n' || b == 0; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A whole decimal integer (surrounding blanks allowed) that fits in int32.
bool ParseInt(const char* text, int32_t* out) {
  errno = 0;
  char* end = nullptr;
  const long long n = std::strtoll(text, &end, 10);
  if (end == text || errno == ERANGE || n < INT32_MIN || n > INT32_MAX) return false;
  while (IsBlank(*end)) ++end;
  if (*end) return false;
  *out = static_cast<int32_t>(n);
  return true;
}

// "kind v1 .. v10": the kind a decimal integer, the values numbers.
bool ParseCommand(const std::string& line, ModelCommand* c, std::string* why) {
  const char* p = line.c_str();
  errno = 0;
  char* end = nullptr;
  const long long kind = std::strtoll(p, &end, 10);
  if (end == p || errno == ERANGE) {
    *why = "no command kind";
    return false;
  }
  if (kind < 0 || kind >= kModelKindCount) {
    *why = "unknown command kind " + std::to_string(kind);
    return false;
  }
  c->kind = static_cast<int32_t>(kind);
  p = end;
  for (int i = 0; i < 10; ++i) {
    // Integer fields go through double so large colours stay exact.
    const double d = std::strtod(p, &end);
    if (end == p || !IsBlank(*p)) {
      *why = "fewer than eleven numbers";
      return false;
    }
    if (ModelCommand_IsIntField(c->kind, i)) c->SetI(i, TruncateToInt32(d));
    else c->SetF(i, static_cast<float>(d));
    p = end;
  }
  while (IsBlank(*p)) ++p;
  if (*p) {
    *why = "text after the eleventh number";
    return false;
  }
  return true;
}

std::string Number(const ModelCommand& c, int i, const char* format) {
  const double d = ModelCommand_IsIntField(c.kind, i) ? static_cast<double>(c.I(i)) : static_cast<double>(c.F(i));
  char text[400];
  std::snprintf(text, sizeof text, format, d);
  return text;
}

std::string CommandLine(const ModelCommand& c, const char* valueFormat) {
  std::string line = std::to_string(c.kind);
  for (int i = 0; i < 10; ++i) line += Number(c, i, valueFormat);
  return line;
}

}  // namespace

bool Model_ReadLine(const uint8_t* data, size_t size, size_t* pos, std::string* line) {
  size_t i = *pos;
  while (i < size && IsLineEnd(data[i])) ++i;
  if (i >= size) {
    *pos = size;
    return false;
  }
  const size_t start = i;
  while (i < size && !IsLineEnd(data[i])) ++i;
  line->assign(reinterpret_cast<const char*>(data) + start, i - start);
  *pos = i;
  return true;
}

bool Model_Parse(const uint8_t* data, size_t size, std::vector<ModelCommand>* out, std::string* reason) {
  size_t pos = 0;
  std::string line;
  if (!data || !Model_ReadLine(data, size, &pos, &line) || line != kVersionLine) {
    *reason = "unsupported version line";
    return false;
  }
  int32_t count = 0;
  if (!Model_ReadLine(data, size, &pos, &line) || !ParseInt(line.c_str(), &count) || count < 0) {
    *reason = "bad command count";
    return false;
  }
  std::vector<ModelCommand> commands;
  // Each command line takes at least 22 bytes: never trust the count for memory.
  commands.reserve(std::min<size_t>(static_cast<size_t>(count), size / 22 + 1));
  for (int32_t n = 0; n < count; ++n) {
    if (!Model_ReadLine(data, size, &pos, &line)) {
      *reason = "data ends after " + std::to_string(n) + " of " + std::to_string(count) + " commands";
      return false;
    }
    ModelCommand c;
    std::string why;
    if (!ParseCommand(line, &c, &why)) {
      *reason = "command " + std::to_string(n + 1) + ": " + why;
      return false;
    }
    commands.push_back(c);
  }
  *out = std::move(commands);
  return true;
}

std::string Model_FileText(const std::vector<ModelCommand>& commands) {
  std::string text = std::string(kVersionLine) + "\r\n" + std::to_string(commands.size()) + "\r\n";
  for (const ModelCommand& c : commands) text += CommandLine(c, " %10.4f") + "\r\n";
  return text;
}

std::vector<std::string> Model_BufferLines(const std::vector<ModelCommand>& commands) {
  std::vector<std::string> lines = {std::string(kVersionLine) + "\n", std::to_string(commands.size()) + "\n"};
  lines.reserve(commands.size() + 2);
  for (const ModelCommand& c : commands) lines.push_back(CommandLine(c, " %.4f") + "\n");
  return lines;
}

}  // namespace kv
