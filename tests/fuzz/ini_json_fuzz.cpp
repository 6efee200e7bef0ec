// libFuzzer target: any bytes as an ini text, as JSON text for json_decode
// and as the body of a secure map text carrying this machine's tag.
// Besides the sanitizers' checks it holds three invariants:
//   - the ini's text is as long as TextSize says;
//   - JSON that decodes encodes to a text that decodes and encodes to the
//     very same text again (the serialiser and the parser agree);
//   - every map a decode made is destroyed with its nested structures.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/console.h"
#include "engine/data/ds/ds_handles.h"
#include "engine/data/files/ini_file.h"
#include "engine/data/files/json.h"
#include "engine/data/files/machine_id.h"
#include "engine/data/files/secure_map.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

void FuzzIni(std::string_view bytes) {
  kv::IniFile ini;
  ini.OpenFromString(bytes);
  const std::string text = ini.ToText();
  Check(text.size() == ini.TextSize());
  kv::IniFile again;
  again.OpenFromString(text);
  again.ToText();
}

void FuzzJson(const std::string& text) {
  const int32_t first = kv::Json_Decode(text.c_str());
  if (first < 0) return;
  std::string encoded;
  Check(kv::Json_EncodeMapText(first, &encoded));
  const int32_t second = kv::Json_DecodeInto(encoded.c_str(), -1);
  Check(second >= 0);
  std::string reencoded;
  Check(kv::Json_EncodeMapText(second, &reencoded));
  Check(reencoded == encoded);
  kv::Ds_DestroyMap(first);
  kv::Ds_DestroyMap(second);
}

void FuzzSecure(std::string_view bytes) {
  static const std::string tag = kv::DsMap_SecureTag(kv::MachineId_Get());
  const std::string text = tag + std::string(bytes);
  for (bool trailing : {false, true}) {
    const int32_t map = kv::DsMap_SecureDecode(text, trailing);
    if (map >= 0) kv::Ds_DestroyMap(map);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool init = [] {
    kv::GetConsoleSettings().headless = true;
    return true;
  }();
  (void)init;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  FuzzIni(bytes);
  FuzzJson(std::string(bytes.substr(0, bytes.find('\0'))));
  FuzzSecure(bytes);
  return 0;
}
