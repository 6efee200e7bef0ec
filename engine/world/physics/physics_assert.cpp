// Reports of the physics library's assertions (see physics_math.h).
#include <cstdio>
#include <string>

#include "engine/core/error_report.h"
#include "engine/world/physics/physics_math.h"

namespace kv {
namespace {

std::string& ContextText() {
  static std::string text;
  return text;
}

}  // namespace

void Physics_SetContextText(const char* text) { ContextText() = text ? text : ""; }

void Physics_InstallAssertHandler() { ContextText().clear(); }

void Physics_AssertHandler(bool condition, const char* text) {
  if (condition) return;
  char line[1024];
  std::snprintf(line, sizeof line, "%s %s", text ? text : "", ContextText().c_str());
  ShowError(line, false);
}

}  // namespace kv
