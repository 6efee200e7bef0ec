#include "engine/data/ds/ds_map.h"

#include <atomic>

#include "engine/core/value_hash.h"
#include "engine/data/ds/ds_handles.h"
#include "engine/data/ds/ds_slots.h"

namespace kv {

void MapEntry_Release(MapEntry* entry) {
  ClearValue(&entry->key);
  ClearValue(&entry->value);
}

void MapEntry_SetValue(MapEntry* entry, const RValue* value) { ds::StoreCopy(&entry->value, value); }

namespace {

MapEntry* NewEntry(const RValue* key, const RValue* value) {
  MapEntry* e = new MapEntry;
  MakeUndefined(&e->key);
  MakeUndefined(&e->value);
  ds::StoreCopy(&e->key, key);
  ds::StoreCopy(&e->value, value);
  return e;
}

void DeleteEntry(MapEntry* e) {
  MapEntry_Release(e);
  delete e;
}

// A value's hash is filed as the int32 key of the hash (the same 32 bits).
int32_t KeyOf(const RValue* key) { return static_cast<int32_t>(Value_Hash(key)); }

// Maps are made on worker threads too (asynchronous results).
uint64_t NextSerial() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

int32_t ClampBuckets(int32_t n) {
  if (n < 1) return 1;
  if (n > CDS_Map::kMaxBuckets) return CDS_Map::kMaxBuckets;
  return n;
}

}  // namespace

CDS_Map::CDS_Map() : CDS_Map(kDefaultBuckets) {}

CDS_Map::CDS_Map(int32_t bucketCount)
    : hash_(new CHash<MapEntry>(CHashBuckets{ClampBuckets(bucketCount)})), serial_(NextSerial()) {}

CDS_Map::~CDS_Map() {
  if (hash_ != nullptr) {
    DeleteAllEntries();
    delete hash_;
  }
}

void CDS_Map::Destroy() {
  if (hash_ == nullptr) return;
  Clear();
  delete hash_;
  hash_ = nullptr;
}

int32_t CDS_Map::Size() const { return hash_ ? hash_->Count() : 0; }

CDS_Map::Pos CDS_Map::FindPos(const RValue* key) const {
  if (hash_ == nullptr) return {};
  return hash_->FindIf(KeyOf(key), [key](const MapEntry* e) { return DsCompare(&e->key, key) == 0; });
}

CDS_Map::Pos CDS_Map::FindPosByScan(const RValue* key) const {
  if (hash_ == nullptr) return {};
  for (Pos p = hash_->Begin(); p.Valid(); p.Next()) {
    if (DsCompare(key, &p.Value()->key) == 0) return p;
  }
  return {};
}

MapEntry* CDS_Map::FindHashed(int32_t hash, const RValue* key) const {
  return hash_->FindValueIf(hash, [key](const MapEntry* e) { return DsCompare(&e->key, key) == 0; });
}

MapEntry* CDS_Map::Find(const RValue* key) const { return hash_ != nullptr ? FindHashed(KeyOf(key), key) : nullptr; }

MapEntry* CDS_Map::FindFirst() const { return hash_ ? At(hash_->Begin()) : nullptr; }

MapEntry* CDS_Map::FindLast() const { return hash_ ? At(hash_->Last()) : nullptr; }

MapEntry* CDS_Map::FindNext(const RValue* key) const {
  const auto p = FindPosByScan(key);
  return p.Valid() ? At(hash_->Next(p)) : nullptr;
}

MapEntry* CDS_Map::FindPrevious(const RValue* key) const {
  const auto p = FindPosByScan(key);
  return p.Valid() ? At(hash_->Previous(p)) : nullptr;
}

void CDS_Map::InsertUnchecked(const RValue* key, const RValue* value) {
  if (hash_ == nullptr) return;
  hash_->Insert(KeyOf(key), NewEntry(key, value));
}

bool CDS_Map::Add(const RValue* key, const RValue* value) {
  if (hash_ == nullptr) return false;
  const int32_t hash = KeyOf(key);  // hashed once for the lookup and the filing
  if (FindHashed(hash, key) != nullptr) return false;
  hash_->Insert(hash, NewEntry(key, value));
  return true;
}

void CDS_Map::Set(const RValue* key, const RValue* value, RValue* out) {
  if (hash_ == nullptr) return;
  if (MapEntry* e = Find(key)) {
    if (out != nullptr) ds::StoreCopy(out, &e->value);
    // The new key hashes alike (it was found under the same hash), so the
    // entry stays in its bucket.
    ds::StoreCopy(&e->key, key);
    ds::StoreCopy(&e->value, value);
    return;
  }
  if (out != nullptr) ds::StoreCopy(out, value);
  InsertUnchecked(key, value);
}

bool CDS_Map::Replace(const RValue* key, const RValue* value) {
  if (hash_ == nullptr) return false;
  if (MapEntry* e = Find(key)) {
    MapEntry_SetValue(e, value);
    return true;
  }
  InsertUnchecked(key, value);
  return false;
}

bool CDS_Map::AddKeyValue(const char* key, double real, const char* text) {
  RValue k;
  RValue v;
  MakeString(&k, key);
  if (text != nullptr) {
    MakeString(&v, text);
  } else {
    MakeReal(&v, real);
  }
  const bool added = Add(&k, &v);
  ClearValue(&k);
  ClearValue(&v);
  return added;
}

bool CDS_Map::Delete(const RValue* key) {
  const auto p = FindPos(key);
  if (!p.Valid()) return false;
  MapEntry* e = p.Value();
  hash_->Remove(p);
  DeleteEntry(e);
  return true;
}

void CDS_Map::DeleteAllEntries() {
  hash_->DeleteAll([](MapEntry* e) { DeleteEntry(e); });
}

void CDS_Map::Clear() {
  if (hash_ == nullptr) return;
  DsMutexLock lock;
  const bool wasClearing = clearing_;
  clearing_ = true;
  // Children are destroyed first, in bucket order; a child that names this
  // map (directly or through its own children) finds it clearing and skips it.
  for (Pos p = hash_->Begin(); p.Valid(); p.Next()) {
    MapEntry* e = p.Value();
    if (DsIsMarked(&e->value)) Ds_DestroyMarkedChild(&e->value);
    MapEntry_Release(e);
  }
  DeleteAllEntries();
  clearing_ = wasClearing;
}

void CDS_Map::Copy(const CDS_Map* src) {
  if (src == this || hash_ == nullptr) return;
  DeleteAllEntries();
  if (src == nullptr || src->hash_ == nullptr) return;
  for (Pos p = src->hash_->Begin(); p.Valid(); p.Next()) {
    const MapEntry* e = p.Value();
    InsertUnchecked(&e->key, &e->value);
  }
}

void CDS_Map::MarkObjects(DsValueVisitor visit, void* context) {
  if (hash_ == nullptr) return;
  for (Pos p = hash_->Begin(); p.Valid(); p.Next()) {
    MapEntry* e = p.Value();
    visit(&e->key, context);
    visit(&e->value, context);
  }
}

}  // namespace kv
