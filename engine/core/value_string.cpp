// Reference-counted strings and the string helpers of the value runtime.
#include <cstring>

#include "engine/core/value.h"
#include "engine/core/value_internal.h"

namespace kv {

namespace {

const char* const kKindNames[] = {
    "number", "string", "array", "ptr",   "vec3", "undefined", "object",   "int32",
    "vec4",   "vec44",  "int64", "accessor", "null", "bool",   "iterator",
};

// A new record holding its own copy of `length` bytes of `bytes` (null
// bytes give a record with a null text).
RefString* NewRecord(const char* bytes, int length) {
  RefString* s = new RefString();
  if (!bytes) return s;
  if (length < 0) length = 0;
  s->text = static_cast<char*>(KV_CODE_ALLOC(static_cast<size_t>(length) + 1));
  std::memcpy(s->text, bytes, static_cast<size_t>(length));
  s->text[length] = '\0';
  s->length = length;
  return s;
}

int TextLength(const char* text) { return text ? static_cast<int>(std::strlen(text)) : 0; }

}  // namespace

RefString::RefString(const char* source)
    : text(StringDuplicate(source)), refCount(1), length(TextLength(source)) {}

RefString::~RefString() {
  if (text) Code_MemFree(text);
  text = nullptr;
  length = 0;
}

void ReleaseRefString(RefString* s) {
  if (!s) return;
  RefCountGuardBegin();
  int after = --s->refCount;
  RefCountGuardEnd();
  if (after <= 0) delete s;
}

void DeleteRefString(RefString* s, unsigned flags) {
  if (!s) return;
  s->~RefString();
  if (flags & 1u) ::operator delete(s);
}

RefString* DropRefString(RefString* s) {
  ReleaseRefString(s);
  return nullptr;
}

void RefString_Allocate(RefString* s, int n) {
  if (n < 0) n = 0;
  s->text = static_cast<char*>(KV_CODE_ALLOC(static_cast<size_t>(n) + 1));
  s->text[0] = '\0';
  s->text[n] = '\0';
  s->refCount = 1;
  s->length = n;
}

void MakeString(RValue* v, const char* text) {
  v->str = new RefString(text);
  v->flags = 0;
  v->kind = KIND_STRING;
}

void MakeStringLength(RValue* v, const char* bytes, int length) {
  v->str = NewRecord(bytes, length);
  v->flags = 0;
  v->kind = KIND_STRING;
}

void AssignString(RValue* v, const char* text) {
  // The new record is made first: `text` may be v's own text.
  RefString* s = new RefString(text);
  ClearValue(v);
  v->str = s;
  v->kind = KIND_STRING;
}

void AssignStringFromRecord(RValue* v, const RefString* s) {
  RefString* copy = s ? NewRecord(s->text, TextLength(s->text)) : new RefString();
  ClearValue(v);
  v->str = copy;
  v->kind = KIND_STRING;
}

char* StringDuplicate(const char* text) {
  if (!text) return nullptr;
  size_t n = std::strlen(text);
  char* copy = static_cast<char*>(KV_CODE_ALLOC(n + 1));
  std::memcpy(copy, text, n + 1);
  return copy;
}

char* ConcatStrings(const char* a, const char* b) {
  if (!a && !b) return nullptr;
  if (!a) return StringDuplicate(b);
  if (!b) return StringDuplicate(a);
  size_t na = std::strlen(a);
  size_t nb = std::strlen(b);
  char* text = static_cast<char*>(KV_CODE_ALLOC(na + nb + 1));
  std::memcpy(text, a, na);
  std::memcpy(text + na, b, nb + 1);
  return text;
}

const char* StringValueText(const RValue* v) {
  if (KindOf(v) != KIND_STRING || !v->str) return nullptr;
  return v->str->text;
}

const char* ValueKindName(const RValue* v) {
  uint32_t kind = KindOf(v);
  if (kind == KIND_OBJECT) {
    const ObjectValueHooks& hooks = GetObjectValueHooks();
    if (v->obj && hooks.isFunction && hooks.isFunction(v->obj)) return "method";
    return "object";
  }
  if (kind < sizeof kKindNames / sizeof kKindNames[0]) return kKindNames[kind];
  return "unknown";
}

size_t BoundedStrLen(const char* bytes, size_t max) {
  if (!bytes) return 0;
  const void* zero = std::memchr(bytes, 0, max);
  return zero ? static_cast<size_t>(static_cast<const char*>(zero) - bytes) : max;
}

}  // namespace kv
