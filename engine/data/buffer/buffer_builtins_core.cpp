// Built-ins of typed access, seeking, sizing, filling and copying.
#include <cmath>

#include "engine/core/builtin_result.h"
#include "engine/data/buffer/buffer_builtin_util.h"
#include "engine/data/buffer/buffer_builtins.h"

namespace kv::buffer_builtins {

namespace {

// The buffer an argument names for the lookup built-ins (no error): numbers,
// strings, int32, int64 and bools whose integer value is a filled slot.
Buffer* LookupQuietly(const RValue* v) {
  double d = 0;
  switch (KindOf(v)) {
    case KIND_NUMBER:
    case KIND_BOOL: d = v->real; break;
    case KIND_INT32: return Buffer_Get(v->i32);
    case KIND_INT64:
      return v->i64 >= 0 && v->i64 <= INT32_MAX ? Buffer_Get(static_cast<int32_t>(v->i64)) : nullptr;
    case KIND_STRING: d = ScriptStringToNumber(StringValueText(v)); break;
    default: return nullptr;
  }
  if (!std::isfinite(d) || d < 0 || d > INT32_MAX) return nullptr;
  return Buffer_Get(static_cast<int32_t>(d));
}

KV_BUILTIN(F_BUFFER_Create) {
  Result_Real(result, -1);
  const int32_t size = ArgToInt32(args, 0);
  const int32_t type = ArgToInt32(args, 1);
  const int32_t alignment = ArgToInt32(args, 2);
  if (size <= 0) {
    RaiseRuntimeError("buffer_create: Illegal size %d", size);
    return;
  }
  if (alignment <= 0 || alignment > 1024) {
    RaiseRuntimeError("buffer_create: Illegal alignment size %d", alignment);
    return;
  }
  Result_Real(result, Buffer_Create(size, static_cast<uint32_t>(type), alignment));
}

KV_BUILTIN(F_BUFFER_Delete) {
  const int32_t index = ArgToInt32(args, 0);
  Buffer* b = Buffer_Get(index);
  if (b == nullptr) return;
  if (b->InUse()) {
    RaiseRuntimeError("Cannot delete buffer, it's in use by %d others", b->Users());
    return;
  }
  Buffer_Delete(index);
}

KV_BUILTIN(F_BUFFER_Write) {
  Result_Real(result, Buffer_WriteByIndex(ArgToInt32(args, 0), ArgToInt32(args, 1), &args[2]));
}

KV_BUILTIN(F_BUFFER_Read) {
  Result_Real(result, 0);
  Buffer* b = ArgBuffer(args, 0);
  if (b == nullptr) return;
  const int status = b->Read(ArgToInt32(args, 1), &result);
  if (status != kBufferOk && KindOf(&result) == KIND_NUMBER && result.real == kBufferOutsideMark) {
    Result_Real(result, 0);
    RaiseRuntimeError("Attempting to read from outside the buffer, returning 0");
  }
}

KV_BUILTIN(F_BUFFER_Peek) {
  Buffer* b = ArgBuffer(args, 0);
  if (b != nullptr) b->Peek(ArgToInt32(args, 1), ArgToInt32(args, 2), &result);
}

KV_BUILTIN(F_BUFFER_Poke) {
  Buffer* b = ArgBuffer(args, 0);
  if (b != nullptr) b->Poke(ArgToInt32(args, 1), ArgToInt32(args, 2), &args[3]);
}

KV_BUILTIN(F_BUFFER_Seek) {
  Result_Real(result, -1);
  Buffer* b = ArgBuffer(args, 0);
  if (b != nullptr) Result_Real(result, b->Seek(ArgToInt32(args, 1), ArgToInt32(args, 2)));
}

KV_BUILTIN(F_BUFFER_Tell) {
  Result_Real(result, -1);
  Buffer* b = ArgBuffer(args, 0);
  if (b != nullptr) Result_Real(result, b->Tell());
}

KV_BUILTIN(F_BUFFER_GetSize) {
  Result_Real(result, -1);
  Buffer* b = ArgBuffer(args, 0);
  if (b != nullptr) Result_Real(result, b->GetSize());
}

KV_BUILTIN(F_BUFFER_Resize) {
  Buffer* b = ArgBuffer(args, 0);
  if (b == nullptr) return;
  const int32_t size = ArgToInt32(args, 1);
  if (b->InUse()) {
    // A sound plays from this memory: it must stay where it is.
    RaiseRuntimeError("%s", b->InUseMessage().c_str());
    return;
  }
  if (size >= 0) b->Resize(size);
}

KV_BUILTIN(F_BUFFER_Fill) {
  Buffer* b = ArgBuffer(args, 0);
  if (b != nullptr) b->Fill(ArgToInt32(args, 1), ArgToInt32(args, 4), ArgToInt32(args, 2), &args[3]);
}

KV_BUILTIN(F_BUFFER_Copy) {
  Result_Real(result, 0);
  const int32_t source = ArgToInt32(args, 0);
  const int32_t destination = ArgToInt32(args, 3);
  if (source == destination) {
    RaiseRuntimeError("Source and Destination buffers can't be the same");
    return;
  }
  Buffer* dst = Buffer_Get(destination);
  if (dst == nullptr) {
    RaiseRuntimeError("Illegal Destination Buffer Index %d", destination);
    return;
  }
  Buffer* src = Buffer_Get(source);
  if (src == nullptr) {
    RaiseRuntimeError("Illegal Source Buffer Index %d", source);
    return;
  }
  src->CopyTo(ArgToInt32(args, 1), ArgToInt32(args, 2), dst, ArgToInt32(args, 4));
}

KV_BUILTIN(F_BUFFER_Exists) {
  ClearValue(&result);
  Result_Bool(result, LookupQuietly(&args[0]) != nullptr);
}

KV_BUILTIN(F_BUFFER_GetType) {
  Buffer* b = LookupQuietly(&args[0]);
  Result_Real(result, b != nullptr ? static_cast<double>(b->Type()) : -1.0);
}

KV_BUILTIN(F_BUFFER_GetAlignment) {
  Buffer* b = LookupQuietly(&args[0]);
  Result_Real(result, b != nullptr ? b->Alignment() : -1);
}

KV_BUILTIN(F_BUFFER_Sizeof) { Result_Real(result, Buffer_TypeSize(ArgToInt32(args, 0))); }

KV_BUILTIN(F_BUFFER_GetAddress) {
  Buffer* b = ArgBuffer(args, 0);
  if (b == nullptr) return;
  ClearValue(&result);
  MakePointer(&result, b->Data());
}

}  // namespace

void RegisterCoreBuiltins() {
  static constexpr BuiltinRow kBufferBuiltins[] = {
      {"buffer_create", F_BUFFER_Create, 3, 0},
      {"buffer_delete", F_BUFFER_Delete, 1, 0},
      {"buffer_write", F_BUFFER_Write, 3, 0},
      {"buffer_read", F_BUFFER_Read, 2, 0},
      {"buffer_peek", F_BUFFER_Peek, 3, 0},
      {"buffer_poke", F_BUFFER_Poke, 4, 0},
      {"buffer_seek", F_BUFFER_Seek, 3, 0},
      {"buffer_tell", F_BUFFER_Tell, 1, 0},
      {"buffer_get_size", F_BUFFER_GetSize, 1, 0},
      {"buffer_resize", F_BUFFER_Resize, 2, 0},
      {"buffer_fill", F_BUFFER_Fill, 5, 0},
      {"buffer_copy", F_BUFFER_Copy, 5, 0},
      {"buffer_exists", F_BUFFER_Exists, 1, 0},
      {"buffer_get_type", F_BUFFER_GetType, 1, 0},
      {"buffer_get_alignment", F_BUFFER_GetAlignment, 1, 0},
      {"buffer_sizeof", F_BUFFER_Sizeof, 1, 0},
      {"buffer_get_address", F_BUFFER_GetAddress, 1, 0},
  };
  RegisterBuiltinRows(kBufferBuiltins);
}

}  // namespace kv::buffer_builtins
