// The script value: a 16-byte tagged value shared by every piece of script
// data (variables, arguments, results, array cells, object properties), with
// its reference-counted string and two-dimensional array, and the routines
// that release, copy, assign, index, convert, print and serialise values.
//
// Main thread only, except where a routine says otherwise.
#pragma once
#include <cstddef>
#include <cstdint>

namespace kv {

class TWObjectBase;  // the script-object runtime's object (engine/objects)
class IBuffer;       // engine/core/buffer_interface.h
struct RefString;
struct RefArray;

// ---------------------------------------------------------------------------
// Kinds and flags

enum ValueKind : uint32_t {
  KIND_NUMBER = 0,
  KIND_STRING = 1,
  KIND_ARRAY = 2,
  KIND_PTR = 3,
  KIND_VEC3 = 4,
  KIND_UNDEFINED = 5,
  KIND_OBJECT = 6,
  KIND_INT32 = 7,
  KIND_VEC4 = 8,
  KIND_VEC44 = 9,
  KIND_INT64 = 10,
  KIND_ACCESSOR = 11,
  KIND_NULL = 12,
  KIND_BOOL = 13,
  KIND_ITERATOR = 14,
  KIND_UNSET = 0xFFFFFF,
};

constexpr uint32_t KIND_MASK = 0x00FFFFFFu;  // the kind inside the kind word

enum ValueFlags : uint32_t {
  FLAG_ENUMERABLE = 1,
  FLAG_CONFIGURABLE = 2,
  FLAG_WRITABLE = 4,
  FLAG_OWNED = 8,  // kind 3 only: releasing the value deletes the object
};

// Abstract base of objects a kind-3 value may own (FLAG_OWNED): releasing
// the value deletes the object through this virtual destructor.
class OwnedObject {
 public:
  virtual ~OwnedObject() = default;
};

// ---------------------------------------------------------------------------
// The value. No constructor: code that creates one sets the kind word.
// Pointer kinds (3, 6, 11, 14) use all 8 payload bytes; int32 lives in the
// low 4 bytes.

struct RValue {
  union {
    double real;
    int32_t i32;
    int64_t i64;
    RefString* str;
    RefArray* arr;
    void* ptr;
    TWObjectBase* obj;
  };
  uint32_t flags;
  uint32_t kind;  // kind word: the kind in the low 24 bits, the top 8 carried along
};
static_assert(sizeof(RValue) == 16, "RValue must stay 16 bytes");

inline uint32_t KindOf(const RValue* v) { return v->kind & KIND_MASK; }

// The release test: kinds 1 to 4 hold something that must be released
// before the value is overwritten. One subtract and one compare.
inline bool KindNeedsRelease(uint32_t kindWord) { return ((kindWord & KIND_MASK) - 1u) < 4u; }
inline bool NeedsRelease(const RValue* v) { return KindNeedsRelease(v->kind); }

// Constructors into fresh storage (nothing is released).
inline void MakeReal(RValue* v, double d) { v->real = d; v->flags = 0; v->kind = KIND_NUMBER; }
inline void MakeBool(RValue* v, bool b) { v->real = b ? 1.0 : 0.0; v->flags = 0; v->kind = KIND_BOOL; }
inline void MakeInt32(RValue* v, int32_t i) { v->i64 = 0; v->i32 = i; v->flags = 0; v->kind = KIND_INT32; }
inline void MakeInt64(RValue* v, int64_t i) { v->i64 = i; v->flags = 0; v->kind = KIND_INT64; }
inline void MakeUndefined(RValue* v) { v->i64 = 0; v->flags = 0; v->kind = KIND_UNDEFINED; }
inline void MakeUnset(RValue* v) { v->i64 = 0; v->flags = 0; v->kind = KIND_UNSET; }
inline void MakePointer(RValue* v, void* p) { v->ptr = p; v->flags = 0; v->kind = KIND_PTR; }
inline void MakeObject(RValue* v, TWObjectBase* o) { v->obj = o; v->flags = 0; v->kind = KIND_OBJECT; }

// ---------------------------------------------------------------------------
// Reference-counted string. The record comes from the global allocator; the
// text from the memory manager (Code_MemAlloc).

struct RefString {
  char* text;
  int refCount;
  int length;  // byte length of the text at creation (0 for a null text)

  RefString() : text(nullptr), refCount(1), length(0) {}
  explicit RefString(const char* source);
  ~RefString();
  RefString(const RefString&) = delete;
  RefString& operator=(const RefString&) = delete;
};

void ReleaseRefString(RefString* s);                  // drop one reference; the last frees text and record
void DeleteRefString(RefString* s, unsigned flags);   // destroy; frees the record when flags bit 0 is set
RefString* DropRefString(RefString* s);               // as ReleaseRefString (null allowed); returns null
void RefString_Allocate(RefString* s, int n);         // {fresh n+1 byte buffer, 1, n}; caller fills the text

// ---------------------------------------------------------------------------
// Reference-counted two-dimensional array. Index = row * 32000 + column.

struct ArrayRow {
  int length;      // number of items
  RValue* items;   // `length` values
};

struct RefArray {
  int refCount;
  ArrayRow* rows;
  RValue* owner;   // the value that may write the array in place; identity only, never dereferenced
  uint32_t visitStamp;
  int rowCount;
};

constexpr int32_t kArrayColumnsPerRow = 32000;
constexpr int32_t kNoArrayIndex = INT32_MIN;  // 0x80000000: the whole variable
constexpr int32_t kMaxArrayRows = (INT32_MAX / kArrayColumnsPerRow) + 1;  // 67109
constexpr int32_t kMaxArrayRowLength = kArrayColumnsPerRow;

inline int32_t ArrayIndexRow(int32_t index) { return index / kArrayColumnsPerRow; }
inline int32_t ArrayIndexColumn(int32_t index) { return index % kArrayColumnsPerRow; }
inline int32_t ArrayIndex(int32_t row, int32_t column) { return row * kArrayColumnsPerRow + column; }

// The array error that ReadValueIndexed / ArraySetElement leave for the caller.
struct PendingArrayError {
  bool pending;
  int row;
  int column;
  int rowCount;
  int rowLength;  // -1 when the row itself is out of range
};
PendingArrayError& ArrayErrorRecord();
void ClearArrayError();

RefArray* CreateArrayRecord(RValue* owner);
RefArray* CopyArray(RefArray* src, RValue* newOwner);  // drops one reference of src
RValue* ArrayElementForRead(RValue* v, int index);
RValue* ArrayElementIfPresent(const RValue* v, int index);
RValue* ArrayElementForWrite(RValue* v, int index);
void ArraySetElement(RValue* arrayValue, const RValue* value, int index);
void ReadValueIndexed(RValue* out, RValue* slot, int index);
void WriteValueIndexed(RValue* slot, const RValue* value, int index);

// Live array records, for code that is handed an array's address from
// outside (the remote debugger). Tracking is off by default; while on, a
// record made since is known as live until it is freed. Records made while
// it was off are never known.
void ArrayRecords_Track(bool on);
bool ArrayRecords_IsLive(const void* record);

// Convenience for hosts and tests.
int ArrayRowCount(const RValue* v);   // 0 when not an array
int ArrayRowLength(const RValue* v, int row);  // -1 when no such row

// ---------------------------------------------------------------------------
// Releasing, copying and assigning (destination first).

void ReleaseValue(RValue* v);                        // kind word unchanged
void ClearValue(RValue* v);                          // release kinds 1-4, then undefined

namespace detail {
// Kinds whose copy does more than copy the 16 bytes: string and array
// references, the owned-pointer flag, the object-copy hook.
constexpr uint32_t kKindsWithCopyWork = (1u << KIND_STRING) | (1u << KIND_ARRAY) | (1u << KIND_PTR) | (1u << KIND_OBJECT);
inline bool IsPlainCopy(const RValue* v) {
  uint32_t k = v->kind & KIND_MASK;
  return k >= 32 || ((kKindsWithCopyWork >> k) & 1u) == 0;
}
void CopyValueSlow(RValue* dest, const RValue* src);
void AssignValueSlow(RValue* dest, const RValue* src);
}  // namespace detail

// Copy-construction into uninitialised storage.
inline void CopyValue(RValue* dest, const RValue* src) {
  if (detail::IsPlainCopy(src)) {
    *dest = *src;
    return;
  }
  detail::CopyValueSlow(dest, src);
}

// Assignment: `dest` holds a valid value, released first. Safe when `src`
// is `dest`, shares its array, or lives inside what `dest` holds.
inline void AssignValue(RValue* dest, const RValue* src) {
  if (!NeedsRelease(dest) && detail::IsPlainCopy(src)) {
    *dest = *src;
    return;
  }
  detail::AssignValueSlow(dest, src);
}

// Inline release test plus call, as compiled code does before overwriting.
inline void FreeValue(RValue* v) {
  if (NeedsRelease(v)) ReleaseValue(v);
}

struct ArgumentList {
  int count;
  RValue** values;
};
void CopyArgumentList(ArgumentList* list, int count, RValue** src, RValue* storage, RValue** pointers);

// ---------------------------------------------------------------------------
// Strings.

void MakeString(RValue* v, const char* text);           // construction: old content not released
void MakeStringLength(RValue* v, const char* bytes, int length);  // as MakeString from length bytes
void AssignString(RValue* v, const char* text);         // release old content, then a new string
void AssignStringFromRecord(RValue* v, const RefString* s);  // own copy of s's text
char* StringDuplicate(const char* text);                // Code_MemAlloc copy; null for null
char* ConcatStrings(const char* a, const char* b);      // Code_MemAlloc; caller frees (Code_MemFree)
const char* StringValueText(const RValue* v);           // null unless a kind-1 value with a record
const char* ValueKindName(const RValue* v);
size_t BoundedStrLen(const char* bytes, size_t max);

// ---------------------------------------------------------------------------
// Conversions. Type errors are raised with RaiseRuntimeError; the fallback
// value is returned when errors are caught. An array converts as its element
// [0,0], created when missing.

double ValueToReal(const RValue* v);
int32_t ValueToInt32(const RValue* v);
int64_t ValueToInt64(const RValue* v);
uint64_t ValueToPointer(const RValue* v);
bool ValueToBool(const RValue* v);

// Truncation toward zero with x86 semantics for values out of range or NaN
// (the "integer indefinite" INT32_MIN / INT64_MIN); never undefined.
int32_t TruncateToInt32(double d);
int64_t TruncateToInt64(double d);

// ---------------------------------------------------------------------------
// Text form.

struct TextBuilder {
  char* buffer;   // Code_MemAlloc
  int capacity;
  int length;     // bytes used, excluding the terminator
};

void AppendValueText(char** cursor, char** buffer, int* capacity, const RValue* v);
void TextAppend(char** cursor, char** buffer, int* capacity, const char* text);
void BuilderAppendText(TextBuilder* b, const char* text);
char* BuilderReserve(TextBuilder* b, int n);
void BuilderAppendValue(TextBuilder* b, const RValue* v);
void BuilderAppendInt(TextBuilder* b, int value);
void BuilderFree(TextBuilder* b);
// The text form of one value as a fresh Code_MemAlloc string (caller frees).
char* ValueToText(const RValue* v);

// ---------------------------------------------------------------------------
// Serialised form through a typed buffer (save files).

void WriteValueToBuffer(const RValue* v, IBuffer* buffer);
// Releases what `out` holds (it must hold a valid value), then reads one value.
// Returns false when the data is corrupt (counts beyond the data, nesting
// too deep); `out` is then left a valid value.
bool ReadValueFromBuffer(RValue* out, IBuffer* buffer);

// ---------------------------------------------------------------------------
// Hooks set by the script-object runtime. Every hook may be null.

struct ObjectValueHooks {
  // The top of the object runtime's context stack.
  TWObjectBase* (*contextTop)() = nullptr;
  // Called after every copy of a non-null kind-6 value, with the context top.
  void (*onCopy)(TWObjectBase* receiving, TWObjectBase* copied) = nullptr;
  // Looks up a callable "toString" along the prototype chain and calls it with
  // the object as self; true when one was called (result then holds its value).
  bool (*toString)(TWObjectBase* object, RValue* result) = nullptr;
  // True for function objects (class 3): their kind name is "method".
  bool (*isFunction)(TWObjectBase* object) = nullptr;
};
void SetObjectValueHooks(const ObjectValueHooks& hooks);
const ObjectValueHooks& GetObjectValueHooks();

// Where the value runtime's debug lines go ("Attempting to WriteValue ...").
// The runtime points it at the debug console; by default lines go to stderr.
using ValueDebugSink = void (*)(const char* text);
void SetValueDebugSink(ValueDebugSink sink);
// No object hooks, the standard-error debug sink and no array tracking
// (engine reset).
void Value_ResetHooks();
[[gnu::format(printf, 1, 2)]] void ValueDebugPrint(const char* format, ...);

// Marks around every reference-count decrement, where a lock would go.
inline void RefCountGuardBegin() {}
inline void RefCountGuardEnd() {}

}  // namespace kv
