#include "engine/core/string_helpers.h"

#include <cstring>
#include <cwchar>

#include "engine/core/memory.h"

namespace kv {

void SetTrimmedString(char** slot, const char* text) {
  if (slot == nullptr) return;
  MemFree(*slot);
  *slot = nullptr;
  if (text == nullptr) return;
  const auto* begin = reinterpret_cast<const unsigned char*>(text);
  const unsigned char* end = begin + std::strlen(text);
  while (begin < end && *begin <= 32) ++begin;
  while (end > begin && end[-1] <= 32) --end;
  const size_t n = static_cast<size_t>(end - begin);
  char* copy = static_cast<char*>(MemAlloc(n + 1, __FILE__, __LINE__, false));
  std::memcpy(copy, begin, n);
  copy[n] = '\0';
  *slot = copy;
}

char* WideToNarrow(const wchar_t* text) {
  if (text == nullptr) return nullptr;
  const size_t n = std::wcslen(text);
  char* out = static_cast<char*>(MemAlloc(n + 1, __FILE__, __LINE__, true));
  for (size_t i = 0; i < n; ++i) out[i] = static_cast<char>(static_cast<unsigned>(text[i]) & 0xFF);
  return out;
}

}  // namespace kv
