#include "engine/data/files/secure_map.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/core/base64.h"
#include "engine/data/buffer/digest.h"
#include "engine/data/files/json.h"
#include "engine/data/files/machine_id.h"
#include "engine/base/file_io.h"

namespace kv {

namespace {

// Design constants of the tag (any fixed values serve: files are only read
// back by the machine and the build that wrote them).
constexpr size_t kTagIndex = 7;
constexpr uint8_t kEvenMix = 0x5A;
constexpr uint8_t kOddMix = 0x3C;

// SHA-1 of the text including its terminating zero byte.
bool DigestWithNul(const std::string& text, uint32_t out[5]) {
  SHA1Context context;
  SHA1_Reset(&context);
  SHA1_Input(&context, text.c_str(), text.size() + 1);
  if (SHA1_Result(&context) != 1) return false;
  std::memcpy(out, context.intermediate, sizeof context.intermediate);
  return true;
}

bool IsBase64Char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Well-formed base64: groups of four, '=' only as the last one or two
// characters.
bool IsWellFormedBase64(std::string_view text) {
  if (text.empty() || text.size() % 4 != 0) return false;
  size_t padding = 0;
  while (padding < 2 && text[text.size() - 1 - padding] == '=') ++padding;
  for (size_t i = 0; i < text.size() - padding; ++i) {
    if (!IsBase64Char(text[i])) return false;
  }
  return true;
}

}  // namespace

std::string DsMap_SecureTag(std::string_view machineId) {
  const std::string id = machineId.empty() ? std::string(kMachineIdUnsupported) : std::string(machineId);
  const int n = static_cast<int>(id.size());
  // The position must index the identifier whatever the byte's sign.
  const int code = static_cast<signed char>(id[kTagIndex % id.size()]);
  const int p = ((code % n) + n) % n;
  const int mixed = static_cast<signed char>(id[static_cast<size_t>(p)]) ^ ((p % 2 == 0) ? kEvenMix : kOddMix);
  char d[16];
  std::snprintf(d, sizeof d, "%03d", mixed);
  const std::string marked = id.substr(0, static_cast<size_t>(p)) + d + id.substr(static_cast<size_t>(p));

  uint32_t a[5] = {};
  uint32_t b[5] = {};
  DigestWithNul(marked, a);
  DigestWithNul(d, b);
  std::string tag;
  tag.reserve(kSecureTagLength);
  char word[16];
  for (int i = 0; i < 5; ++i) {
    std::snprintf(word, sizeof word, "%08x", a[i]);
    tag += word;
    std::snprintf(word, sizeof word, "%08x", b[i]);
    tag += word;
  }
  return tag;
}

std::string DsMap_SecureText(int32_t mapHandle) {
  std::string json;
  if (!Json_EncodeMapText(mapHandle, &json)) json = "{ }";
  return DsMap_SecureTag(MachineId_Get()) + Base64_EncodeToString(json.c_str(), json.size() + 1);
}

int32_t DsMap_SecureDecode(std::string_view text, bool trailingAllowed, size_t* used) {
  if (text.size() < kSecureTagLength) return -1;
  if (text.substr(0, kSecureTagLength) != DsMap_SecureTag(MachineId_Get())) return -1;
  std::string_view body = text.substr(kSecureTagLength);
  if (trailingAllowed) {
    size_t end = 0;
    while (end < body.size() && (IsBase64Char(body[end]) || body[end] == '=')) ++end;
    body = body.substr(0, end);
  }
  if (used != nullptr) *used = kSecureTagLength + body.size();
  if (!IsWellFormedBase64(body)) return -1;
  const std::vector<uint8_t> bytes = Base64_DecodeToBytes(body);
  // The encoder wrote the text and exactly one zero byte after it.
  if (bytes.empty() || bytes.back() != 0) return -1;
  if (std::memchr(bytes.data(), 0, bytes.size() - 1) != nullptr) return -1;
  return Json_DecodeInto(reinterpret_cast<const char*>(bytes.data()), -1);
}

bool DsMap_SecureSave(int32_t mapHandle, const char* name) {
  if (name == nullptr) return false;
  const std::string text = DsMap_SecureText(mapHandle);
  return LoadSave_WriteFile(name, text.data(), text.size());
}

int32_t DsMap_SecureLoad(const char* name) {
  if (name == nullptr) return -1;
  const std::optional<FileBytes> bytes = LoadSave_ReadSaveFile(name);
  if (!bytes) return -1;
  return DsMap_SecureDecode(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

}  // namespace kv
