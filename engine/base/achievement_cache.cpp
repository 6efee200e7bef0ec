#include "engine/base/achievement_cache.h"

#include <cstring>

#include "engine/base/file_io.h"

namespace kv {

namespace {

void PutI32(std::vector<uint8_t>& out, int32_t v) {
  const uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

int32_t GetI32(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                              (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
}

}  // namespace

std::string AchievementCache::FileName() { return std::string(kUserName) + "achievementcache.dat"; }

bool AchievementCache::AddLocked(int32_t kind, const char* name, int32_t value) {
  if (entries_.size() >= kMaxEntries) return false;
  entries_.push_back(CachedPost{kind, name != nullptr ? name : "", value});
  dirty_ = true;
  return true;
}

void AchievementCache::AppendRecords(const uint8_t* data, size_t size) {
  MutexLock hold(lock_);
  size_t pos = 0;
  while (data != nullptr && pos < size) {
    if (size - pos < 4) break;
    const int32_t kind = GetI32(data + pos);
    pos += 4;
    const void* zero = std::memchr(data + pos, 0, size - pos);
    if (zero == nullptr) break;
    const size_t nameEnd = static_cast<size_t>(static_cast<const uint8_t*>(zero) - data);
    std::string name(reinterpret_cast<const char*>(data + pos), nameEnd - pos);
    pos = nameEnd + 1;
    if (size - pos < 4) break;
    const int32_t value = GetI32(data + pos);
    pos += 4;
    AddLocked(kind, name.c_str(), value);
  }
}

void AchievementCache::Load() {
  {
    MutexLock hold(lock_);
    if (!entries_.empty()) return;
  }
  const std::string name = FileName();
  std::optional<FileBytes> bytes = LoadSave_ReadSaveFile(name.c_str());
  if (!bytes) return;
  AppendRecords(bytes->data(), bytes->size());
  // Each addition writes the list; one write at the end gives the same file.
  if (dirty()) Save();
}

bool AchievementCache::Add(int32_t kind, const char* name, int32_t value) {
  MutexLock hold(lock_);
  if (!AddLocked(kind, name, value)) return false;
  Save();
  return true;
}

std::vector<uint8_t> AchievementCache::Serialize() const {
  MutexLock hold(lock_);
  std::vector<uint8_t> out;
  for (const CachedPost& e : entries_) {
    PutI32(out, e.kind);
    out.insert(out.end(), e.name.begin(), e.name.end());
    out.push_back(0);
    PutI32(out, e.value);
  }
  return out;
}

bool AchievementCache::Save() {
  MutexLock hold(lock_);
  bool ok = true;
  std::vector<uint8_t> image = Serialize();
  if (!image.empty()) {
    const std::string name = FileName();
    ok = LoadSave_WriteFile(name.c_str(), image.data(), image.size());
  }
  dirty_ = false;
  return ok;
}

std::vector<AchievementCache::CachedPost> AchievementCache::Entries() const {
  MutexLock hold(lock_);
  return entries_;
}

size_t AchievementCache::size() const {
  MutexLock hold(lock_);
  return entries_.size();
}

bool AchievementCache::dirty() const {
  MutexLock hold(lock_);
  return dirty_;
}

void AchievementCache::Clear() {
  MutexLock hold(lock_);
  entries_.clear();
  dirty_ = false;
}

AchievementCache& AchievementCache_Get() {
  static AchievementCache cache;
  return cache;
}

void AchievementCache_Load() { AchievementCache_Get().Load(); }
void AchievementCache_Add(int32_t kind, const char* name, int32_t value) { AchievementCache_Get().Add(kind, name, value); }
void AchievementCache_Save() { AchievementCache_Get().Save(); }

}  // namespace kv
