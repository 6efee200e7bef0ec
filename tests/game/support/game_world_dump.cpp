// The game harness: every game global as JSON (golden files of start-up
// state).
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object_base.h"
#include "engine/core/value.h"
#include "engine/core/variable_names.h"
#include "game/core/api/registry.h"
#include "tests/game/support/game_world.h"

namespace kv::game::test {
namespace {

void AppendText(std::string& out, const char* text) {
  out += '"';
  for (const char* p = text; *p != '\0'; ++p) {
    const unsigned char ch = static_cast<unsigned char>(*p);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += static_cast<char>(ch);
    } else if (ch < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", ch);
      out += escaped;
    } else {
      out += static_cast<char>(ch);
    }
  }
  out += '"';
}

void AppendNumber(std::string& out, double d) {
  char digits[32];
  const auto end = std::to_chars(digits, digits + sizeof digits, d).ptr;
  out.append(digits, end);
}

const char* KindName(uint32_t kind) {
  switch (kind) {
    case KIND_PTR: return "pointer";
    case KIND_VEC3: return "vec3";
    case KIND_UNDEFINED: return "undefined";
    case KIND_OBJECT: return "object";
    case KIND_VEC4: return "vec4";
    case KIND_VEC44: return "vec44";
    case KIND_ACCESSOR: return "accessor";
    case KIND_NULL: return "null";
    case KIND_ITERATOR: return "iterator";
    case KIND_UNSET: return "unset";
    default: return "other";
  }
}

void AppendValue(std::string& out, const RValue* v);

void AppendRow(std::string& out, const ArrayRow& row) {
  out += '[';
  for (int i = 0; i < row.length; ++i) {
    if (i > 0) out += ", ";
    AppendValue(out, &row.items[i]);
  }
  out += ']';
}

void AppendValue(std::string& out, const RValue* v) {
  switch (KindOf(v)) {
    case KIND_NUMBER: AppendNumber(out, v->real); return;
    case KIND_INT32: AppendNumber(out, v->i32); return;
    case KIND_INT64: AppendNumber(out, static_cast<double>(v->i64)); return;
    case KIND_BOOL: out += v->real > 0.5 ? "true" : "false"; return;
    case KIND_STRING: {
      const char* text = StringValueText(v);
      AppendText(out, text != nullptr ? text : "");
      return;
    }
    case KIND_ARRAY: {
      const RefArray* a = v->arr;
      if (a == nullptr || a->rowCount == 0) {
        out += "[]";
      } else if (a->rowCount == 1) {
        AppendRow(out, a->rows[0]);
      } else {
        out += '[';
        for (int r = 0; r < a->rowCount; ++r) {
          if (r > 0) out += ", ";
          AppendRow(out, a->rows[r]);
        }
        out += ']';
      }
      return;
    }
    default:
      out += "{\"kind\": \"";
      out += KindName(KindOf(v));
      out += "\"}";
  }
}

}  // namespace

std::string GameWorld::GlobalsJson() const {
  TWObjectBase* globals = detail::GlobalObject();
  const detail::GeneratedTables& g = detail::Generated();
  std::vector<std::pair<std::string, const RValue*>> cells;
  for (int i = 0; i < g.variableCount; ++i) {
    const int slot = Game_VariableSlot(g.variableNames[i]);
    const RValue* cell = slot >= 0 ? globals->FindVarRef(slot) : nullptr;
    if (cell != nullptr) cells.emplace_back(g.variableNames[i], cell);
  }
  std::sort(cells.begin(), cells.end());
  std::string out = "{\n";
  for (size_t i = 0; i < cells.size(); ++i) {
    out += "  ";
    AppendText(out, cells[i].first.c_str());
    out += ": ";
    AppendValue(out, cells[i].second);
    out += i + 1 < cells.size() ? ",\n" : "\n";
  }
  out += "}\n";
  return out;
}

}  // namespace kv::game::test
