// The text form of values and the growable text buffers it writes into.
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/core/error.h"
#include "engine/core/value.h"
#include "engine/core/value_internal.h"

namespace kv {

namespace {

// The arrays and objects being expanded by enclosing calls of the text form.
// One that is already on this path (its own ancestor) is not expanded again;
// one met again elsewhere (a sibling, a later row) is. The path also bounds
// the nesting depth.
std::vector<const void*>& ExpansionPath() {
  static std::vector<const void*> path;
  return path;
}

class ExpansionGuard {
 public:
  explicit ExpansionGuard(const void* item) {
    std::vector<const void*>& path = ExpansionPath();
    if (static_cast<int>(path.size()) >= detail::kMaxNestedDepth) return;
    for (const void* p : path)
      if (p == item) return;
    path.push_back(item);
    entered_ = true;
  }
  ~ExpansionGuard() {
    if (entered_) ExpansionPath().pop_back();
  }
  ExpansionGuard(const ExpansionGuard&) = delete;
  ExpansionGuard& operator=(const ExpansionGuard&) = delete;
  bool entered() const { return entered_; }

 private:
  bool entered_ = false;
};

// A Code_MemAlloc block freed on scope exit (errors may unwind through).
class ScratchText {
 public:
  explicit ScratchText(int capacity) : capacity_(capacity) {
    buffer_ = static_cast<char*>(KV_CODE_ALLOC(static_cast<size_t>(capacity)));
    buffer_[0] = '\0';
    cursor_ = buffer_;
  }
  ~ScratchText() {
    if (buffer_) Code_MemFree(buffer_);
  }
  ScratchText(const ScratchText&) = delete;
  ScratchText& operator=(const ScratchText&) = delete;
  char** cursor() { return &cursor_; }
  char** buffer() { return &buffer_; }
  int* capacity() { return &capacity_; }
  char* release() {
    char* b = buffer_;
    buffer_ = nullptr;
    return b;
  }

 private:
  char* buffer_;
  char* cursor_;
  int capacity_;
};

void AppendNumber(char** cursor, char** buffer, int* capacity, double d) {
  char text[400];  // "%.2f" of the largest double needs 312 bytes
  if (std::isnan(d)) {
    TextAppend(cursor, buffer, capacity, "NaN");
    return;
  }
  if (d >= -9223372036854775808.0 && d < 9223372036854775808.0) {
    long long i = static_cast<long long>(d);
    if (static_cast<double>(i) == d) {
      std::snprintf(text, sizeof text, "%lld", i);
      TextAppend(cursor, buffer, capacity, text);
      return;
    }
  }
  std::snprintf(text, sizeof text, "%.2f", d);
  TextAppend(cursor, buffer, capacity, text);
}

void AppendArray(char** cursor, char** buffer, int* capacity, const RefArray* a) {
  TextAppend(cursor, buffer, capacity, "{ ");
  if (a) {
    ExpansionGuard guard(a);
    if (guard.entered()) {
      for (int r = 0; r < a->rowCount; ++r) {
        const ArrayRow& row = a->rows[r];
        TextAppend(cursor, buffer, capacity, "{ ");
        for (int i = 0; i < row.length; ++i) {
          if (i > 0) TextAppend(cursor, buffer, capacity, ",");
          AppendValueText(cursor, buffer, capacity, &row.items[i]);
        }
        TextAppend(cursor, buffer, capacity, " }, ");
      }
    }
  }
  TextAppend(cursor, buffer, capacity, " }");
}

void AppendObject(char** cursor, char** buffer, int* capacity, TWObjectBase* object) {
  if (!object) {
    TextAppend(cursor, buffer, capacity, "null");
    return;
  }
  const ObjectValueHooks& hooks = GetObjectValueHooks();
  if (!hooks.toString) return;
  ExpansionGuard guard(object);
  if (!guard.entered()) return;
  RValue result;
  MakeUndefined(&result);
  bool called = hooks.toString(object, &result);
  if (called && KindOf(&result) == KIND_STRING) {
    const char* text = StringValueText(&result);
    if (text) TextAppend(cursor, buffer, capacity, text);
  }
  FreeValue(&result);
}

// Growth rule shared by BuilderAppendText and BuilderReserve: makes room for
// `n` more bytes plus the terminator.
void BuilderGrow(TextBuilder* b, int n) {
  if (b->capacity - b->length - 1 >= n + 1) return;
  long long capacity = b->capacity ? b->capacity : n + 1;
  capacity = capacity * 3 / 2;
  if (capacity - b->length - 1 < n + 1) capacity = (static_cast<long long>(b->length) + n + 1) * 3 / 2;
  if (capacity < static_cast<long long>(b->length) + n + 1) capacity = static_cast<long long>(b->length) + n + 1;
  if (capacity > INT_MAX) capacity = INT_MAX;
  char* fresh = static_cast<char*>(KV_CODE_ALLOC(static_cast<size_t>(capacity)));
  if (b->buffer) {
    std::memcpy(fresh, b->buffer, static_cast<size_t>(b->length) + 1);
    Code_MemFree(b->buffer);
  } else {
    fresh[0] = '\0';
  }
  b->buffer = fresh;
  b->capacity = static_cast<int>(capacity);
}

}  // namespace

void TextAppend(char** cursor, char** buffer, int* capacity, const char* text) {
  if (!text) return;
  size_t length = std::strlen(text);
  long long used = *buffer ? (*cursor - *buffer) : 0;
  long long needed = used + static_cast<long long>(length) + 1;
  if (needed + 1 > INT_MAX) return;  // a text beyond 2 GB is cut here
  if (!*buffer || *capacity < needed) {
    long long grown = static_cast<long long>(*capacity) * 2;
    if (grown < needed + 1) grown = needed + 1;
    if (grown > INT_MAX) grown = INT_MAX;
    char* fresh = *buffer ? static_cast<char*>(Code_MemRealloc(*buffer, static_cast<size_t>(grown), __FILE__, __LINE__))
                          : static_cast<char*>(KV_CODE_ALLOC(static_cast<size_t>(grown)));
    *buffer = fresh;
    *capacity = static_cast<int>(grown);
    *cursor = fresh + used;
  }
  std::memcpy(*cursor, text, length + 1);
  *cursor += length;
}

void AppendValueText(char** cursor, char** buffer, int* capacity, const RValue* v) {
  char text[64];
  switch (KindOf(v)) {
    case KIND_NUMBER:
      AppendNumber(cursor, buffer, capacity, v->real);
      break;
    case KIND_STRING:
      if (v->str && v->str->text) TextAppend(cursor, buffer, capacity, v->str->text);
      break;
    case KIND_ARRAY:
      AppendArray(cursor, buffer, capacity, v->arr);
      break;
    case KIND_PTR:
      std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(v->ptr)));
      TextAppend(cursor, buffer, capacity, text);
      break;
    case KIND_UNDEFINED:
      TextAppend(cursor, buffer, capacity, "undefined");
      break;
    case KIND_OBJECT:
      AppendObject(cursor, buffer, capacity, v->obj);
      break;
    case KIND_INT32:
      std::snprintf(text, sizeof text, "%d", v->i32);
      TextAppend(cursor, buffer, capacity, text);
      break;
    case KIND_INT64:
      std::snprintf(text, sizeof text, "%lld", static_cast<long long>(v->i64));
      TextAppend(cursor, buffer, capacity, text);
      break;
    case KIND_BOOL:
      TextAppend(cursor, buffer, capacity, v->real == 0.0 ? "0" : "1");
      break;
    case KIND_UNSET:
      RaiseRuntimeError("STRING argument is unset");
      break;
    default:
      break;  // vec3, vec4, vec44, accessor, null, iterator: nothing
  }
}

void BuilderAppendText(TextBuilder* b, const char* text) {
  if (!text) return;
  size_t length = std::strlen(text);
  if (length > static_cast<size_t>(INT_MAX - 2) - static_cast<size_t>(b->length)) return;
  int n = static_cast<int>(length);
  BuilderGrow(b, n);
  std::memcpy(b->buffer + b->length, text, length + 1);
  b->length += n;
}

char* BuilderReserve(TextBuilder* b, int n) {
  if (n < 0) n = 0;
  BuilderGrow(b, n);
  return b->buffer + b->length;
}

void BuilderAppendValue(TextBuilder* b, const RValue* v) {
  ScratchText scratch(256);
  AppendValueText(scratch.cursor(), scratch.buffer(), scratch.capacity(), v);
  BuilderAppendText(b, *scratch.buffer());
}

void BuilderAppendInt(TextBuilder* b, int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  BuilderAppendText(b, text);
}

void BuilderFree(TextBuilder* b) {
  if (b->buffer) Code_MemFree(b->buffer);
  b->buffer = nullptr;
  b->capacity = 0;
  b->length = 0;
}

char* ValueToText(const RValue* v) {
  ScratchText scratch(64);
  AppendValueText(scratch.cursor(), scratch.buffer(), scratch.capacity(), v);
  return scratch.release();
}

}  // namespace kv
