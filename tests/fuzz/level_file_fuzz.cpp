// libFuzzer target: any bytes as a level file's grid text, and as a whole
// level file (an ini whose three grid keys are read). Besides the
// sanitizers' checks it holds the level check and the engine's grid reader
// to one reading of each text:
//   - a text the check finds to be no grid leaves the engine's grid as it was;
//   - a grid text the check accepts is read by the engine whole, to the same
//     size, with the same strings and numbers in the same cells.
// Damaged texts (the check's refusals) only have to be survived.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/core/value.h"
#include "engine/data/ds/ds_grid.h"
#include "engine/data/files/ini_file.h"
#include "game/tools/level_editor/level_grid_text.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

void CheckGrid(const std::string& text) {
  kv::game::level_editor::GridText decoded;
  const std::string problem = kv::game::level_editor::CheckGridText(text, &decoded);
  kv::CDS_Grid grid(3, 2);
  const bool read = grid.Read(text.c_str(), false);
  if (!decoded.isGrid) {
    Check(problem.empty());
    Check(!read);
    Check(grid.Width() == 3 && grid.Height() == 2);
    return;
  }
  if (!problem.empty()) return;
  Check(read);
  Check(grid.Width() == decoded.width && grid.Height() == decoded.height);
  Check(decoded.cells.size() == static_cast<size_t>(decoded.width) * static_cast<size_t>(decoded.height));
  for (size_t n = 0; n < decoded.cells.size(); ++n) {
    {
      const kv::game::level_editor::GridCell& cell = decoded.cells[n];
      const int32_t x = static_cast<int32_t>(n / static_cast<size_t>(decoded.height));
      const int32_t y = static_cast<int32_t>(n % static_cast<size_t>(decoded.height));
      const kv::RValue* v = grid.Cell(x, y);
      if (cell.kind == 1) {
        Check(kv::KindOf(v) == kv::KIND_STRING);
        const char* s = v->str != nullptr ? v->str->text : "";
        Check(std::string_view(s) == std::string_view(cell.text).substr(0, cell.text.find('\0')));
      } else if (cell.kind == 0) {
        Check(kv::KindOf(v) == kv::KIND_NUMBER);
        Check(std::memcmp(&v->real, &cell.number, sizeof(double)) == 0);
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CheckGrid(text);
  kv::IniFile ini;
  ini.OpenFromString(text);
  for (const char* key : {"all", "interior", "key"}) {
    if (const kv::IniKey* k = ini.FindKey("objects", key)) CheckGrid(k->value);
  }
  return 0;
}
