#include "engine/data/files/file_builtin_util.h"

#include "engine/core/memory.h"

namespace kv::files {

std::string ValueText(const RValue* value) {
  char* text = ValueToText(value);
  std::string out = text != nullptr ? text : "";
  if (text != nullptr) Code_MemFree(text);
  return out;
}

}  // namespace kv::files
