// json_encode and json_decode.
#include <cstdio>
#include <string>

#include "engine/data/files/file_builtin_util.h"
#include "engine/data/files/file_builtins.h"
#include "engine/data/files/json.h"

namespace kv {

namespace {

using files::SetReal;
using files::SetString;

KV_FILE_BUILTIN(F_json_encode) {
  std::string text;
  if (!Json_EncodeMapText(ArgToInt32(args, 0), &text)) text.clear();
  SetString(result, text);
}

KV_FILE_BUILTIN(F_json_decode) {
  if (KindOf(&args[0]) == KIND_STRING) {
    SetReal(result, Json_Decode(StringValueText(&args[0])));
    return;
  }
  char text[400];  // "%.2f" of the largest double fits
  std::snprintf(text, sizeof text, "{ \"default\" : \"%.2f\" }", ArgToReal(args, 0));
  SetReal(result, Json_Decode(text));
}

}  // namespace

void RegisterJsonFunctions() {
  RegisterBuiltin("json_encode", F_json_encode, 1, 0);
  RegisterBuiltin("json_decode", F_json_decode, 1, 0);
}

}  // namespace kv
