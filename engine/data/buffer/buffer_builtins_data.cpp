// Built-ins of buffer files, digests, base64 and compression.
#include <cstring>

#include "engine/core/builtin_result.h"
#include "engine/core/error_report.h"
#include "engine/core/memory.h"
#include "engine/data/buffer/buffer_builtin_util.h"
#include "engine/data/buffer/buffer_builtins.h"

namespace kv::buffer_builtins {

namespace {

// A new fixed buffer that owns a copy of the bytes; -1 for none.
int32_t RegisterBlock(const std::optional<std::vector<uint8_t>>& block) {
  if (!block || block->empty()) return -1;
  uint8_t* data = static_cast<uint8_t*>(KV_ALLOC(block->size()));
  std::memcpy(data, block->data(), block->size());
  return Buffer_CreateFromData(data, static_cast<int32_t>(block->size()), true);
}

// --- files ---------------------------------------------------------------------

KV_BUILTIN(F_BUFFER_Save) {
  Result_Real(result, 0);
  Buffer* b = ArgBuffer(args, 0);
  if (b != nullptr) b->Save(ArgToString(args, 1), 0, -1);
}

KV_BUILTIN(F_BUFFER_SaveExt) {
  Buffer* b = ArgBuffer(args, 0);
  if (b != nullptr) b->Save(ArgToString(args, 1), ArgToInt32(args, 2), ArgToInt32(args, 3));
}

KV_BUILTIN(F_BUFFER_Load) {
  Result_Real(result, -1);
  const char* name = ArgToString(args, 0);
  Buffer* b = Buffer_Standard::IBuffer_Empty();
  if (!b->Load(name, 0, -1, 0)) {
    delete b;
    RaiseRuntimeError("Cannot load buffer file %s", name != nullptr ? name : "");
    return;
  }
  Result_Real(result, Buffer_Register(b));
}

KV_BUILTIN(F_BUFFER_LoadExt) {
  Buffer* b = ArgBuffer(args, 0);
  if (b != nullptr) b->Load(ArgToString(args, 1), 0, -1, ArgToInt32(args, 2));
}

KV_BUILTIN(F_BUFFER_LoadPartial) {
  Buffer* b = ArgBuffer(args, 0);
  if (b != nullptr) {
    b->Load(ArgToString(args, 1), ArgToInt32(args, 2), ArgToInt32(args, 3), ArgToInt32(args, 4));
  }
}

// --- digests, base64, compression ---------------------------------------------

KV_BUILTIN(F_BUFFER_MD5) {
  Buffer* b = ArgBuffer(args, 0);
  if (b != nullptr) b->MD5(&result, ArgToInt32(args, 1), ArgToInt32(args, 2));
}

KV_BUILTIN(F_BUFFER_SHA1) {
  Buffer* b = ArgBuffer(args, 0);
  if (b != nullptr) b->SHA1(&result, ArgToInt32(args, 1), ArgToInt32(args, 2));
}

KV_BUILTIN(F_BUFFER_Base64Encode) {
  Buffer* b = ArgBuffer(args, 0);
  if (b != nullptr) b->Base64Encode(&result, ArgToInt32(args, 1), ArgToInt32(args, 2));
}

KV_BUILTIN(F_BUFFER_Base64Decode) {
  Result_Real(result, -1);
  const char* text = ArgToString(args, 0);
  Buffer* b = Buffer_Standard::IBuffer_Empty();
  if (b->Base64Decode(text, 0, -1) == 0) {
    delete b;
    RaiseRuntimeError("Cannot load buffer file %s", text != nullptr ? text : "");
    return;
  }
  Result_Real(result, Buffer_Register(b));
}

KV_BUILTIN(F_BUFFER_Base64DecodeExt) {
  Buffer* b = ArgBuffer(args, 0);
  if (b != nullptr) b->Base64Decode(ArgToString(args, 1), ArgToInt32(args, 2), -1);
}

// A bad index here is a non-fatal error (both built-ins use the same text).
Buffer* CompressArgBuffer(RValue* args) {
  Buffer* b = Buffer_Get(ArgToInt32(args, 0));
  if (b == nullptr) ShowError("Error in buffer_compress(): Illegal Buffer Index", false);
  return b;
}

KV_BUILTIN(F_BUFFER_Compress) {
  Result_Real(result, -1);
  Buffer* b = CompressArgBuffer(args);
  if (b != nullptr) Result_Real(result, RegisterBlock(b->Compress(ArgToInt32(args, 1), ArgToInt32(args, 2))));
}

KV_BUILTIN(F_BUFFER_Decompress) {
  Result_Real(result, -1);
  Buffer* b = CompressArgBuffer(args);
  if (b != nullptr) Result_Real(result, RegisterBlock(b->Decompress()));
}

}  // namespace

void RegisterFileBuiltins() {
  static constexpr BuiltinRow kBufferFileBuiltins[] = {
      {"buffer_save", F_BUFFER_Save, 2, 0},
      {"buffer_save_ext", F_BUFFER_SaveExt, 4, 0},
      {"buffer_load", F_BUFFER_Load, 1, 0},
      {"buffer_load_ext", F_BUFFER_LoadExt, 3, 0},
      {"buffer_load_partial", F_BUFFER_LoadPartial, 5, 0},
  };
  RegisterBuiltinRows(kBufferFileBuiltins);
}

void RegisterDigestBuiltins() {
  static constexpr BuiltinRow kBufferDigestBuiltins[] = {
      {"buffer_md5", F_BUFFER_MD5, 3, 0},
      {"buffer_sha1", F_BUFFER_SHA1, 3, 0},
      {"buffer_base64_encode", F_BUFFER_Base64Encode, 3, 0},
      {"buffer_base64_decode", F_BUFFER_Base64Decode, 1, 0},
      {"buffer_base64_decode_ext", F_BUFFER_Base64DecodeExt, 3, 0},
      {"buffer_compress", F_BUFFER_Compress, 3, 0},
      {"buffer_decompress", F_BUFFER_Decompress, 1, 0},
  };
  RegisterBuiltinRows(kBufferDigestBuiltins);
}

}  // namespace kv::buffer_builtins
