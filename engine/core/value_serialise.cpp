// The serialised form of values through a typed buffer (save files):
// the kind word as s32, then a payload chosen by the kind.
#include <vector>

#include "engine/core/buffer_interface.h"
#include "engine/core/value.h"
#include "engine/core/value_internal.h"

namespace kv {

namespace {

constexpr int64_t kMinValueBytes = 4;  // every value carries at least its kind word

void WriteS32(IBuffer* b, int32_t n) {
  RValue v;
  MakeReal(&v, n);
  b->Write(BUFFER_S32, &v);
}

void WriteF64(IBuffer* b, double d) {
  RValue v;
  MakeReal(&v, d);
  b->Write(BUFFER_F64, &v);
}

void WriteU64(IBuffer* b, uint64_t n) {
  RValue v;
  MakeInt64(&v, static_cast<int64_t>(n));
  b->Write(BUFFER_U64, &v);
}

// Typed reads go through a scratch value that the buffer fills.
class ScratchValue {
 public:
  ScratchValue() { MakeUndefined(&v_); }
  ~ScratchValue() { FreeValue(&v_); }
  ScratchValue(const ScratchValue&) = delete;
  ScratchValue& operator=(const ScratchValue&) = delete;
  RValue* get() { return &v_; }

 private:
  RValue v_;
};

int32_t ReadS32(IBuffer* b) {
  ScratchValue s;
  b->Read(BUFFER_S32, s.get());
  uint32_t k = KindOf(s.get());
  if (k == KIND_INT32 || k == KIND_INT64) return static_cast<int32_t>(s.get()->i64 & 0xFFFFFFFF);
  if (k == KIND_NUMBER || k == KIND_BOOL) return TruncateToInt32(s.get()->real);
  return 0;
}

double ReadF64(IBuffer* b) {
  ScratchValue s;
  b->Read(BUFFER_F64, s.get());
  switch (KindOf(s.get())) {
    case KIND_NUMBER:
    case KIND_BOOL: return s.get()->real;
    case KIND_INT32: return s.get()->i32;
    case KIND_INT64: return static_cast<double>(s.get()->i64);
    default: return 0.0;
  }
}

uint64_t ReadU64(IBuffer* b) {
  ScratchValue s;
  b->Read(BUFFER_U64, s.get());
  switch (KindOf(s.get())) {
    case KIND_INT64: return static_cast<uint64_t>(s.get()->i64);
    case KIND_INT32: return static_cast<uint64_t>(static_cast<int64_t>(s.get()->i32));
    case KIND_NUMBER:
    case KIND_BOOL: return static_cast<uint64_t>(TruncateToInt64(s.get()->real));
    default: return 0;
  }
}

void WriteValueAt(const RValue* v, IBuffer* b, std::vector<const RefArray*>& path) {
  uint32_t kind = KindOf(v);
  // An array on the path being written (it holds itself) or nested beyond
  // the depth limit is written as undefined, so the data stays finite.
  if (kind == KIND_ARRAY && v->arr) {
    bool cyclic = static_cast<int>(path.size()) >= detail::kMaxNestedDepth;
    for (const RefArray* p : path) cyclic = cyclic || p == v->arr;
    if (cyclic) {
      WriteS32(b, static_cast<int32_t>((v->kind & ~KIND_MASK) | KIND_UNDEFINED));
      return;
    }
  }
  WriteS32(b, static_cast<int32_t>(v->kind));
  switch (kind) {
    case KIND_NUMBER:
    case KIND_BOOL:
      WriteF64(b, v->real);
      break;
    case KIND_STRING: {
      RValue text;
      MakeString(&text, StringValueText(v) ? StringValueText(v) : "");
      b->Write(BUFFER_STRING, &text);
      FreeValue(&text);
      break;
    }
    case KIND_ARRAY: {
      const RefArray* a = v->arr;
      int rows = a ? a->rowCount : 0;
      WriteS32(b, rows);
      if (!a) break;
      path.push_back(a);
      for (int r = 0; r < rows; ++r) {
        const ArrayRow& row = a->rows[r];
        WriteS32(b, row.length);
        for (int i = 0; i < row.length; ++i) WriteValueAt(&row.items[i], b, path);
      }
      path.pop_back();
      break;
    }
    case KIND_PTR:
      WriteU64(b, reinterpret_cast<uintptr_t>(v->ptr));
      break;
    case KIND_INT32:
      WriteS32(b, v->i32);
      break;
    case KIND_INT64:
      WriteU64(b, static_cast<uint64_t>(v->i64));
      break;
    default:
      break;
  }
}

// Reads one value into `out` (holding nothing that needs release).
bool ReadValueAt(RValue* out, IBuffer* b, int depth) {
  MakeUndefined(out);
  uint32_t word = static_cast<uint32_t>(ReadS32(b));
  out->kind = word;
  switch (word & KIND_MASK) {
    case KIND_NUMBER:
    case KIND_BOOL:
      out->real = ReadF64(b);
      return true;
    case KIND_STRING: {
      ScratchValue s;
      b->Read(BUFFER_STRING, s.get());
      const char* text = StringValueText(s.get());
      MakeString(out, text ? text : "");
      out->kind = word;
      return true;
    }
    case KIND_ARRAY: {
      if (depth >= detail::kMaxNestedDepth) {
        MakeUndefined(out);
        return false;
      }
      int32_t rows = ReadS32(b);
      if (rows < 0 || rows > kMaxArrayRows || rows > b->BytesLeft() / kMinValueBytes) {
        MakeUndefined(out);
        return false;
      }
      out->arr = CreateArrayRecord(out);
      RefArray* a = out->arr;
      if (rows > 0) {
        a->rows = static_cast<ArrayRow*>(detail::GrowZeroed(nullptr, 0, sizeof(ArrayRow) * static_cast<size_t>(rows)));
        a->rowCount = rows;
      }
      for (int r = 0; r < rows; ++r) {
        int32_t length = ReadS32(b);
        if (length < 0 || length > kMaxArrayRowLength || length > b->BytesLeft() / kMinValueBytes) return false;
        ArrayRow& row = a->rows[r];
        if (length > 0) {
          row.items = static_cast<RValue*>(detail::GrowZeroed(nullptr, 0, sizeof(RValue) * static_cast<size_t>(length)));
          row.length = length;
        }
        for (int i = 0; i < length; ++i)
          if (!ReadValueAt(&row.items[i], b, depth + 1)) return false;
      }
      return true;
    }
    case KIND_PTR:
      // A restored address is never owned: flags stay 0.
      out->ptr = reinterpret_cast<void*>(static_cast<uintptr_t>(ReadU64(b)));
      return true;
    case KIND_INT32:
      out->i32 = ReadS32(b);
      return true;
    case KIND_INT64:
      out->i64 = static_cast<int64_t>(ReadU64(b));
      return true;
    case KIND_OBJECT:
    case KIND_ACCESSOR:
    case KIND_ITERATOR:
      // References into the object runtime cannot be restored from bytes.
      MakeUndefined(out);
      return true;
    default:
      return true;  // the kind alone
  }
}

}  // namespace

void WriteValueToBuffer(const RValue* v, IBuffer* buffer) {
  std::vector<const RefArray*> path;
  WriteValueAt(v, buffer, path);
}

bool ReadValueFromBuffer(RValue* out, IBuffer* buffer) {
  ClearValue(out);
  return ReadValueAt(out, buffer, 0);
}

}  // namespace kv
