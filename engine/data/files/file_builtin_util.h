// Helpers shared by the routines of the file, ini, JSON and secure-map
// built-ins: results and script texts.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/core/value.h"

namespace kv::files {


// A string result of the bytes given (embedded zero bytes end the script
// text as they would anywhere else).

// The script text of an argument ("" where ArgToString gives null).
inline const char* ArgText(RValue* args, int index) {
  const char* text = ArgToString(args, index);
  return text != nullptr ? text : "";
}

// The text form of any value (numbers without decimals when integral, else
// with two; "undefined"; ...), as the value runtime prints it.
std::string ValueText(const RValue* value);

}  // namespace kv::files
