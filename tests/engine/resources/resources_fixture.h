// The graphics back-end fixture on an engine whose resource layer (and
// every layer below it) is reset before and after each test.
#pragma once
#include "engine/resources/resources_reset.h"
#include "tests/engine/graphics/gr_fixture.h"

namespace kv::test {

class ResourcesTest : public GraphicsTest {
 protected:
  void ResetEngine() override { Resources_Reset(); }
};

}  // namespace kv::test
