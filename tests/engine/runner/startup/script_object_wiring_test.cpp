// The runner side of the script-object runtime: the runtime starts only for
// archives in collector mode, and JSON.stringify writes script objects
// through the engine's JSON serialiser.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/collector.h"
#include "engine/core/object_base.h"
#include "engine/data/files/json.h"
#include "engine/objects/js_json.h"
#include "engine/objects/js_object.h"
#include "engine/objects/js_runtime.h"
#include "engine/runner/archive/builtin_families.h"
#include "engine/runner/startup/engine_reset.h"
#include "engine/runner/startup/script_object_wiring.h"

namespace kv {
namespace {

class ScriptObjectWiringTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine_Reset(); }
  void TearDown() override { Engine_Reset(); }  // every object the runtime made goes too
};

TEST_F(ScriptObjectWiringTest, TheRuntimeStartsInCollectorModeOnly) {
  Runner_StartScriptObjects(0x8B2);  // this game's own flags word
  EXPECT_FALSE(Collector_Mode());
  EXPECT_EQ(JsRuntime().objectPrototype, nullptr);
  Runner_StartScriptObjects(0x8B2 | kHeaderCollectorMode);
  EXPECT_TRUE(Collector_Mode());
  EXPECT_NE(JsRuntime().objectPrototype, nullptr);
}

TEST_F(ScriptObjectWiringTest, StringifyWritesEnumerableOwnProperties) {
  Runner_InstallScriptObjects();
  JS_StartRuntime(nullptr);
  RValue value;
  TWObjectBase* o = Object_NewPlain(&value);
  o->AddRealProperty("shown", 1.5, JS_ATTR_ALL);
  o->AddIntProperty("hidden", 2, JS_ATTR_HIDDEN);
  o->AddRealProperty("[[PrimitiveValue]]", 3, JS_ATTR_ALL);
  RValue text;
  MakeUndefined(&text);
  JS_JsonStringify(text, nullptr, nullptr, 1, &value);
  const std::string s = JS_StringText(&text);
  EXPECT_NE(s.find("\"shown\""), std::string::npos) << s;
  EXPECT_EQ(s.find("hidden"), std::string::npos) << s;
  EXPECT_EQ(s.find("PrimitiveValue"), std::string::npos) << s;
  FreeValue(&text);
  RValue undefined;
  MakeUndefined(&undefined);
  JS_JsonStringify(text, nullptr, nullptr, 1, &undefined);
  EXPECT_STREQ(JS_StringText(&text), "null");
  FreeValue(&text);
}

}  // namespace
}  // namespace kv
