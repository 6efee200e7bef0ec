#include "engine/services/async/program_builtins.h"

#include <cstdlib>

#include "engine/core/args.h"
#include "engine/core/builtin_result.h"
#include "engine/core/console.h"
#include "engine/core/error_report.h"
#include "engine/data/ds/ds_grid.h"
#include "engine/data/ds/ds_handles.h"
#include "engine/base/csv.h"
#include "engine/base/file_io.h"
#include "engine/base/save_area.h"
#include "engine/services/async/service_builtin_util.h"

namespace kv {


namespace {

ZipExtractor g_zipExtractor = nullptr;

// A grid as wide as the first line has fields and as high as the file has
// lines, each cell a string (cells past a short line's end stay 0).
KV_BUILTIN(F_load_csv) {
  if (KindOf(&args[0]) != KIND_STRING) {
    ShowError("load_csv - parameter should be a filename", false);
    return Result_Real(result, -1);
  }
  const std::string name = ArgToStdString(args, 0);
  const std::optional<CsvTable> table = Csv_LoadTable(name.c_str());
  if (!table) return Result_Real(result, -1);
  const int32_t rows = static_cast<int32_t>(table->rows.size());
  const int32_t handle = DsGrid_Create(table->columns, rows);
  if (CDS_Grid* grid = DsGrid_Get(handle)) {
    for (int32_t y = 0; y < rows; ++y) {
      const std::vector<std::string>& fields = table->rows[static_cast<size_t>(y)];
      for (int32_t x = 0; x < static_cast<int32_t>(fields.size()); ++x) {
        if (grid->Inside(x, y)) AssignString(grid->Cell(x, y), fields[static_cast<size_t>(x)].c_str());
      }
    }
  }
  Result_Real(result, handle);
}

KV_BUILTIN(F_zip_unzip) {
  const std::string zip = ArgToStdString(args, 0);
  const std::string folder = ArgToStdString(args, 1);
  std::string zipPath;
  if (LoadSave_SaveFileExists(zip.c_str())) {
    zipPath = LoadSave_MapSavePath(zip.c_str());
  } else if (LoadSave_BundleFileExists(zip.c_str())) {
    zipPath = LoadSave_MapReadPath(zip.c_str());
  } else {
    zipPath = LoadSave_MapSavePath(zip.c_str());
  }
  const std::string folderPath = LoadSave_MapSavePath(folder.c_str());
  if (g_zipExtractor == nullptr) {
    DebugConsole().Output("zip_unzip: no zip extractor is installed\n");
    return Result_Real(result, 0);
  }
  Result_Real(result, g_zipExtractor(zipPath.c_str(), folderPath.c_str()));
}

KV_BUILTIN(F_parameter_count) { Result_Real(result, static_cast<double>(Program_Parameters().size())); }

KV_BUILTIN(F_parameter_string) {
  const int32_t n = ArgToInt32(args, 0);
  const std::vector<std::string>& words = Program_Parameters();
  Result_String(result, n >= 0 && static_cast<size_t>(n) < words.size() ? words[static_cast<size_t>(n)] : std::string());
}

KV_BUILTIN(F_environment_get_variable) {
  const std::string name = ArgToStdString(args, 0);
  const char* value = name.empty() ? nullptr : std::getenv(name.c_str());
  Result_String(result, value != nullptr ? value : "");
}

KV_BUILTIN(F_execute_program) {
  const std::string program = ArgToStdString(args, 0);
  const std::string arguments = ArgToStdString(args, 1);
  const bool wait = ArgToBool(args, 2);
  if (Program_Run(program, arguments, wait) < 0) {
    DebugConsole().Output("Cannot execute %s\n", program.c_str());
    return Result_Real(result, -1);
  }
  Result_Real(result, 0);
}

KV_BUILTIN(F_execute_shell) {
  const std::string program = ArgToStdString(args, 0);
  const std::string arguments = ArgToStdString(args, 1);
  if (Program_Open(program, arguments) < 0) {
    DebugConsole().Output("Cannot execute %s\n", program.c_str());
    return Result_Real(result, -1);
  }
  Result_Real(result, 0);
}

}  // namespace

void SetZipExtractor(ZipExtractor extractor) { g_zipExtractor = extractor; }

void RegisterProgramBuiltins() {
  static constexpr BuiltinRow kProgramBuiltins[] = {
      {"load_csv", F_load_csv, 1, 0},
      {"zip_unzip", F_zip_unzip, 2, 0},
      {"parameter_count", F_parameter_count, 0, 0},
      {"parameter_string", F_parameter_string, 1, 0},
      {"environment_get_variable", F_environment_get_variable, 1, 0},
      {"execute_program", F_execute_program, 3, 0},
      {"execute_shell", F_execute_shell, 2, 0},
  };
  RegisterBuiltinRows(kProgramBuiltins);
}

}  // namespace kv
