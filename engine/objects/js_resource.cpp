// The resource object.
#include "engine/objects/js_resource.h"

#include "engine/objects/js_object.h"

namespace kv {

void JS_CreateResourceObject(const JsResourceKind* kinds, int kindCount) {
  JsRuntimeState& rt = JsRuntime();
  RValue value;
  TWObjectBase* resource = Object_NewPlain(&value);
  for (int k = 0; k < kindCount; ++k) {
    const JsResourceKind& kind = kinds[k];
    const int n = kind.count();
    for (int i = 0; i < n; ++i) {
      if (!kind.exists(i)) continue;
      const std::string name = kind.name(i);
      if (name.empty()) continue;
      RValue index;
      MakeReal(&index, i);
      resource->AddValueProperty(name.c_str(), &index, FLAG_ENUMERABLE);
    }
  }
  if (rt.global != nullptr) rt.global->AddObjectProperty("resource", resource, FLAG_ENUMERABLE);
}

}  // namespace kv
