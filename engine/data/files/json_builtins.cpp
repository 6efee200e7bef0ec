// json_encode and json_decode.
#include <cstdio>
#include <string>

#include "engine/core/builtin_result.h"
#include "engine/data/files/file_builtin_util.h"
#include "engine/data/files/file_builtins.h"
#include "engine/data/files/json.h"

namespace kv {

namespace {


KV_BUILTIN(F_json_encode) {
  std::string text;
  if (!Json_EncodeMapText(ArgToInt32(args, 0), &text)) text.clear();
  Result_String(result, text);
}

KV_BUILTIN(F_json_decode) {
  if (KindOf(&args[0]) == KIND_STRING) {
    Result_Real(result, Json_Decode(StringValueText(&args[0])));
    return;
  }
  char text[400];  // "%.2f" of the largest double fits
  std::snprintf(text, sizeof text, "{ \"default\" : \"%.2f\" }", ArgToReal(args, 0));
  Result_Real(result, Json_Decode(text));
}

}  // namespace

void RegisterJsonFunctions() {
  static constexpr BuiltinRow kJsonBuiltins[] = {
      {"json_encode", F_json_encode, 1, 0},
      {"json_decode", F_json_decode, 1, 0},
  };
  RegisterBuiltinRows(kJsonBuiltins);
}

}  // namespace kv
