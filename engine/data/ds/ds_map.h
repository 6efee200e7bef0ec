// The map: an unordered association of script values, filed in the engine's
// chained hash (engine/core/chash.h) of a fixed bucket count under the value
// hash of the key and confirmed by the data-structure comparison. Iteration
// runs in bucket order: buckets 0..mask, each in insertion order. Scripts
// rely on that order.
//
// Every caller holds DsMutex around map operations (Clear takes it itself).
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/chash.h"
#include "engine/core/value.h"
#include "engine/data/ds/ds_compare.h"

namespace kv {

// One association; the entry owns both values.
struct MapEntry {
  RValue key;
  RValue value;
};

// Field readers of the legacy map text ("1:61:3FF0,..."): a string of hex
// digit pairs, and a real given by up to 16 hex digits, most significant
// byte first. Both stop at a colon, a comma or the end of the text.
std::string Hex_ReadString(const char** cursor);
double Hex_ReadReal(const char** cursor);

// Releases key and value and leaves both undefined.
void MapEntry_Release(MapEntry* entry);
// Replaces the value half with a copy of value.
void MapEntry_SetValue(MapEntry* entry, const RValue* value);

class CDS_Map {
 public:
  static constexpr int32_t kDefaultBuckets = 256;
  // Bucket counts above this are cut to it (a script cannot make a map that
  // exhausts memory with one argument).
  static constexpr int32_t kMaxBuckets = 1 << 16;

  CDS_Map();
  // n buckets (at least 1, at most kMaxBuckets).
  explicit CDS_Map(int32_t bucketCount);
  static CDS_Map* CDS_Map_Sized(int32_t n) { return new CDS_Map(n); }
  // Destroys the hash without touching marked children; use Destroy to
  // release them.
  ~CDS_Map();
  CDS_Map(const CDS_Map&) = delete;
  CDS_Map& operator=(const CDS_Map&) = delete;

  // Clear, then frees the hash. The owner deletes the object afterwards.
  void Destroy();

  MapEntry* Find(const RValue* key) const;
  bool Exists(const RValue* key) const { return Find(key) != nullptr; }
  int32_t Size() const;
  bool Empty() const { return Size() == 0; }
  MapEntry* FindFirst() const;
  MapEntry* FindLast() const;
  // The entry after (before) the first entry, in bucket order, whose key
  // compares equal to key; null when none matches or the match is last
  // (first). These scan every key and do not use the hash.
  MapEntry* FindNext(const RValue* key) const;
  MapEntry* FindPrevious(const RValue* key) const;

  bool Add(const RValue* key, const RValue* value);
  void Set(const RValue* key, const RValue* value, RValue* out);
  bool Replace(const RValue* key, const RValue* value);
  bool AddKeyValue(const char* key, double real, const char* text);
  bool Delete(const RValue* key);
  // Destroys the structures named by marked values (under DsMutex), then
  // removes every entry. The bucket array stays.
  void Clear();
  // Removes this map's entries (marked children left alone), then copies
  // every entry of src in src's bucket order.
  void Copy(const CDS_Map* src);
  void MarkObjects(DsValueVisitor visit, void* context);
  bool Clearing() const { return clearing_; }
  // A number no other map of the process has (a freed map's address may be
  // reused by a new one; its serial never is).
  uint64_t Serial() const { return serial_; }

  // Files a new entry without looking the key up (the legacy text reader).
  void InsertUnchecked(const RValue* key, const RValue* value);
  const CHash<MapEntry>* Hash() const { return hash_; }
  int32_t BucketCount() const { return hash_ ? hash_->BucketCount() : 0; }

  std::string Write() const;
  bool Read(const char* text, bool legacy);

 private:
  using Pos = CHash<MapEntry>::Iterator;
  Pos FindPos(const RValue* key) const;
  MapEntry* FindHashed(int32_t hash, const RValue* key) const;
  Pos FindPosByScan(const RValue* key) const;
  static MapEntry* At(const Pos& p) { return p.Valid() ? p.Value() : nullptr; }
  void DeleteAllEntries();

  CHash<MapEntry>* hash_ = nullptr;
  bool clearing_ = false;
  uint64_t serial_;
};

}  // namespace kv
