// Range-checked archive reads and their error texts.
#include "engine/runner/archive/archive_bytes.h"

#include <cstdio>

namespace kv {

namespace {
thread_local char g_chunk[8] = "";
thread_local uint64_t g_budget = 0;
thread_local bool g_budgetActive = false;
}  // namespace

ArchiveBudgetScope::ArchiveBudgetScope(uint64_t elements) : saved_(g_budget), savedActive_(g_budgetActive) {
  g_budget = elements;
  g_budgetActive = true;
}

ArchiveBudgetScope::~ArchiveBudgetScope() {
  g_budget = saved_;
  g_budgetActive = savedActive_;
}

uint64_t Archive_BudgetFor(size_t size) { return 2ull * size + (1ull << 16); }

void ArchiveBytes::Charge(uint64_t n, uint64_t offset, const char* what) const {
  if (!g_budgetActive) return;
  if (n > g_budget) {
    Fail(offset, std::string(what != nullptr ? what : "elements") + ": " + std::to_string(n) +
                     " more elements than an archive of this size can hold");
  }
  g_budget -= n;
}

const char* Archive_CurrentChunk() { return g_chunk; }

ArchiveChunkScope::ArchiveChunkScope(const char* tag) {
  std::memcpy(saved_, g_chunk, sizeof saved_);
  std::snprintf(g_chunk, sizeof g_chunk, "%.4s", tag != nullptr ? tag : "");
}

ArchiveChunkScope::~ArchiveChunkScope() { std::memcpy(g_chunk, saved_, sizeof saved_); }

std::string Archive_FormatError(uint64_t offset, const std::string& what) {
  char head[96];
  if (g_chunk[0] != '\0') {
    std::snprintf(head, sizeof head, "Corrupt archive: chunk %s, offset %llu: ", g_chunk,
                  static_cast<unsigned long long>(offset));
  } else {
    std::snprintf(head, sizeof head, "Corrupt archive: offset %llu: ", static_cast<unsigned long long>(offset));
  }
  return head + what;
}

void ArchiveBytes::Fail(uint64_t offset, const std::string& what) const {
  throw ArchiveError(Archive_FormatError(offset, what));
}

void ArchiveBytes::FailOutside(uint64_t offset, int64_t value, int64_t low, int64_t high, const char* what) const {
  Fail(offset, std::string(what != nullptr ? what : "field") + " " + std::to_string(value) + " is outside " +
                   std::to_string(low) + " to " + std::to_string(high));
}

void ArchiveBytes::FailRange(uint64_t offset, uint64_t length, const char* what) const {
  char tail[96];
  std::snprintf(tail, sizeof tail, " (%llu bytes) lies outside the archive of %llu bytes",
                static_cast<unsigned long long>(length), static_cast<unsigned long long>(size_));
  Fail(offset, std::string(what != nullptr ? what : "field") + tail);
}

void ArchiveBytes::NeedArray(uint64_t offset, uint64_t count, uint64_t elementSize, const char* what) const {
  // count is at most 2^32 and elementSize small, so the product cannot wrap.
  if (elementSize != 0 && count > (UINT64_MAX / elementSize)) FailRange(offset, UINT64_MAX, what);
  Need(offset, count * elementSize, what);
  Charge(count, offset, what);
}

const char* ArchiveBytes::StrAt(uint32_t reference, const char* what) const {
  if (reference == 0) return nullptr;
  if (reference < 4 || reference > size_) Fail(reference, std::string(what) + ": string reference outside the archive");
  const uint32_t length = Load32(base_ + reference - 4);
  if (static_cast<uint64_t>(length) >= size_ - reference) {
    Fail(reference, std::string(what) + ": string runs past the end of the archive");
  }
  if (base_[reference + length] != 0) Fail(reference, std::string(what) + ": string is not terminated");
  Charge(length / 8, reference, what);  // texts are copied by their readers
  return reinterpret_cast<const char*>(base_ + reference);
}

}  // namespace kv
