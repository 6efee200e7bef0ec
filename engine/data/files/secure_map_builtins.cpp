// ds_map_secure_save, ds_map_secure_load and their buffer forms.
#include <string>
#include <vector>

#include "engine/core/builtin_result.h"
#include "engine/data/buffer/buffer.h"
#include "engine/data/buffer/buffer_table.h"
#include "engine/data/files/file_builtin_util.h"
#include "engine/data/files/file_builtins.h"
#include "engine/data/files/secure_map.h"

namespace kv {

namespace {


KV_BUILTIN(F_ds_map_secure_save) {
  Result_Real(result, 0);
  const int32_t map = ArgToInt32(args, 0);
  DsMap_SecureSave(map, ArgToString(args, 1));  // a failed write is not reported
}

KV_BUILTIN(F_ds_map_secure_load) { Result_Real(result, DsMap_SecureLoad(ArgToString(args, 0))); }

KV_BUILTIN(F_ds_map_secure_save_buffer) {
  const int32_t map = ArgToInt32(args, 0);
  const int32_t buffer = ArgToInt32(args, 1);
  const std::string text = DsMap_SecureText(map);
  RValue value;
  MakeStringLength(&value, text.data(), static_cast<int>(text.size()));
  int status;
  try {
    status = Buffer_WriteByIndex(buffer, BUFFER_TEXT, &value);
  } catch (...) {
    FreeValue(&value);  // a bad buffer index raises the script error
    throw;
  }
  FreeValue(&value);
  Result_Real(result, status);
}

// Reads from the buffer's cursor: the tag, then the base64 run that follows
// it (a buffer may hold zero bytes or other data after the text). The cursor
// ends after the secure text when it was accepted.
KV_BUILTIN(F_ds_map_secure_load_buffer) {
  Result_Real(result, -1);
  Buffer* buffer = Buffer_Get(ArgToInt32(args, 0));
  if (buffer == nullptr) return;
  const int32_t start = buffer->Tell();
  if (start < 0 || start >= buffer->GetSize()) return;
  const std::vector<uint8_t> bytes = buffer->CopyRange(start, buffer->GetSize() - start);
  size_t used = 0;
  const int32_t map =
      DsMap_SecureDecode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), true, &used);
  if (map >= 0) buffer->Seek(BUFFER_SEEK_START, start + static_cast<int32_t>(used));
  Result_Real(result, map);
}

}  // namespace

void RegisterSecureMapFunctions() {
  static constexpr BuiltinRow kSecureMapBuiltins[] = {
      {"ds_map_secure_save", F_ds_map_secure_save, 2, 1},
      {"ds_map_secure_load", F_ds_map_secure_load, 1, 1},
      {"ds_map_secure_save_buffer", F_ds_map_secure_save_buffer, 2, 1},
      {"ds_map_secure_load_buffer", F_ds_map_secure_load_buffer, 1, 1},
  };
  RegisterBuiltinRows(kSecureMapBuiltins);
}

}  // namespace kv
