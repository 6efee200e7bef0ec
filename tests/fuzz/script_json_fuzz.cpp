// libFuzzer target: JSON.parse of the script runtime on any bytes (up to
// the first zero byte), and the conversion of what it gives back through
// the member walk that JSON.stringify uses. Besides the sanitizers'
// checks: every input either gives a value or throws a SyntaxError.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/objects/js_json.h"
#include "engine/objects/js_object.h"
#include "tests/fuzz/script_objects_fuzz_support.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

void Walk(const kv::RValue* value, int depth) {
  if (depth > 64 || kv::KindOf(value) != kv::KIND_OBJECT || value->obj == nullptr) return;
  kv::JS_JsonObjectMembers(value->obj, [](void* context, const char*, const kv::RValue* member) {
    Walk(member, *static_cast<int*>(context) + 1);
  }, &depth);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv;
  fuzz::StartRuntimeOnce();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string text = bytes.substr(0, bytes.find('\0'));
  fuzz::RunCaught([&] {
    RValue arg;
    MakeString(&arg, text.c_str());
    RValue result;
    MakeUnset(&result);
    JS_JsonParse(result, nullptr, nullptr, 1, &arg);
    const bool thrown = JS_Exceptions().exceptionPending;
    Check(thrown || KindOf(&result) != KIND_UNSET);
    if (thrown) {
      const RValue& e = JS_Exceptions().exceptionValue;
      Check(KindOf(&e) == KIND_OBJECT);
      const RValue* name = e.obj->FindPropertyRef("name");
      Check(name != nullptr && std::string(JS_StringText(name)) == "SyntaxError");
    } else {
      Walk(&result, 0);
    }
    FreeValue(&result);
    FreeValue(&arg);
  });
  return 0;
}
