// The resource object of the script-object runtime: one property per
// existing resource (name -> index, attributes 1), kinds in a fixed order
// so that a later kind's name wins; hung on the global object as
// "resource". The runner gives the kinds (this layer cannot see the
// registries). Main thread only.
#pragma once
#include <string>

namespace kv {

struct JsResourceKind {
  int (*count)();
  bool (*exists)(int index);
  std::string (*name)(int index);
};

void JS_CreateResourceObject(const JsResourceKind* kinds, int kindCount);

}  // namespace kv
