// base64_encode/_decode and the md5_ and sha1_ built-ins.
#include <cstdio>
#include <cstring>
#include <optional>

#include "engine/core/args.h"
#include "engine/core/base64.h"
#include "engine/core/builtin_result.h"
#include "engine/core/utf8.h"
#include "engine/data/buffer/digest.h"
#include "engine/base/file_io.h"
#include "engine/base/os/md5.h"
#include "engine/base/save_area.h"
#include "engine/runner/builtins/runner_builtin_routines.h"
#include "engine/runner/builtins/text_digests.h"

namespace kv {
namespace {

// One running digest of either kind.
class Digest {
 public:
  explicit Digest(DigestKind kind) : kind_(kind) { SHA1_Reset(&sha1_); }
  void Update(const void* data, size_t length) {
    if (kind_ == DigestKind::Md5) {
      md5_.Update(data, length);
    } else {
      SHA1_Input(&sha1_, data, length);
    }
  }
  std::string Hex() {
    if (kind_ == DigestKind::Md5) {
      const std::array<uint8_t, 16> bytes = md5_.Finish();
      return HexBytes(bytes.data(), bytes.size());
    }
    return SHA1_Result(&sha1_) != 0 ? SHA1_Hex(&sha1_) : std::string();
  }

 private:
  DigestKind kind_;
  Md5 md5_;
  SHA1Context sha1_;
};

std::string SavedFileHex(DigestKind kind, const std::string& path) {
  FILE* file = LoadSave_OpenFile(path, "rb");
  if (file == nullptr) return "";
  long size = -1;
  if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
  std::rewind(file);
  Digest digest(kind);
  uint8_t piece[2048];
  long left = size > 0 ? size : 0;
  while (left > 0) {
    const size_t want = left < static_cast<long>(sizeof piece) ? static_cast<size_t>(left) : sizeof piece;
    const size_t got = std::fread(piece, 1, want, file);
    if (got == 0) break;
    digest.Update(piece, got);
    left -= static_cast<long>(got);
  }
  std::fclose(file);
  return digest.Hex();
}


}  // namespace

std::string Digest_Hex(DigestKind kind, std::string_view bytes) {
  Digest digest(kind);
  digest.Update(bytes.data(), bytes.size());
  return digest.Hex();
}

std::vector<uint8_t> Digest_Utf16Units(const char* text) {
  std::vector<uint8_t> units;
  if (text == nullptr) return units;
  const char* cursor = text;
  while (*cursor != '\0') {
    const uint16_t unit = Utf8_DecodeChar(&cursor);
    units.push_back(static_cast<uint8_t>(unit & 0xFF));
    units.push_back(static_cast<uint8_t>(unit >> 8));
  }
  return units;
}

std::string Digest_FileHex(DigestKind kind, const char* name) {
  if (name == nullptr) return "";
  if (LoadSave_SaveFileExists(name)) return SavedFileHex(kind, LoadSave_MapSavePath(name));
  if (LoadSave_BundleFileExists(name)) {
    std::optional<FileBytes> bytes = LoadSave_ReadBundleFile(name);
    if (!bytes) return "";
    return Digest_Hex(kind, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  }
  return "";
}

KV_BUILTIN(F_Base64Encode) {
  const char* text = ArgToString(args, 0);
  Result_String(result, Base64_EncodeToString(text != nullptr ? text : "", text != nullptr ? std::strlen(text) : 0));
}

KV_BUILTIN(F_Base64Decode) {
  const char* text = ArgToString(args, 0);
  const std::vector<uint8_t> bytes = Base64_DecodeToBytes(text != nullptr ? text : "");
  // The bytes read as text: the first zero byte ends it.
  std::string decoded(bytes.begin(), bytes.end());
  Result_String(result, decoded.c_str());
}

KV_BUILTIN(F_Md5StringUtf8) {
  const char* text = ArgToString(args, 0);
  Result_String(result, Digest_Hex(DigestKind::Md5, text != nullptr ? text : ""));
}

KV_BUILTIN(F_Sha1StringUtf8) {
  const char* text = ArgToString(args, 0);
  Result_String(result, Digest_Hex(DigestKind::Sha1, text != nullptr ? text : ""));
}

KV_BUILTIN(F_Md5StringUnicode) {
  const std::vector<uint8_t> units = Digest_Utf16Units(ArgToString(args, 0));
  Result_String(result, Digest_Hex(DigestKind::Md5, std::string_view(reinterpret_cast<const char*>(units.data()), units.size())));
}

KV_BUILTIN(F_Sha1StringUnicode) {
  const std::vector<uint8_t> units = Digest_Utf16Units(ArgToString(args, 0));
  Result_String(result,
          Digest_Hex(DigestKind::Sha1, std::string_view(reinterpret_cast<const char*>(units.data()), units.size())));
}

KV_BUILTIN(F_Md5File) { Result_String(result, Digest_FileHex(DigestKind::Md5, ArgToString(args, 0))); }
KV_BUILTIN(F_Sha1File) { Result_String(result, Digest_FileHex(DigestKind::Sha1, ArgToString(args, 0))); }

}  // namespace kv
