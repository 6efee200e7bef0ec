#include "engine/core/builtin_result.h"

#include <string>

#include "engine/core/builtin_function.h"
#include "engine/core/error_report.h"

namespace kv {

void Result_String(RValue& result, std::string_view text) {
  if (text.size() > kResultMaxStringBytes) {
    Result_ReportTooLong();
    text = std::string_view();
  }
  RValue fresh;
  MakeStringLength(&fresh, text.data() != nullptr ? text.data() : "", static_cast<int>(text.size()));
  FreeValue(&result);
  result = fresh;
}

void Result_ReportTooLong() {
  std::string text = Builtin_CurrentName();
  text += " : result is too long";
  ShowError(text.c_str(), false);
}

}  // namespace kv
