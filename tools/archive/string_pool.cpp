#include "tools/archive/string_pool.h"

#include "tools/archive/archive_error.h"

namespace kv::archive {

uint32_t StringPool::Index(const std::string& s) {
  auto it = index_.find(s);
  if (it == index_.end()) {
    if (sealed_) throw ArchiveBuildError("internal: string \"" + s + "\" used after the string table was written");
    entries_.emplace_back(s, w_.NewLabel());
    it = index_.emplace(s, entries_.size() - 1).first;
  }
  return static_cast<uint32_t>(it->second);
}

void StringPool::Write(const std::string& s) { w_.Ref(entries_[Index(s)].second); }

void StringPool::WriteOptional(const std::string* s) {
  if (s == nullptr) {
    w_.U32(0);
  } else {
    Write(*s);
  }
}

}  // namespace kv::archive
