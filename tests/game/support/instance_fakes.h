// Test stand-ins for the instance built-ins the engine does not register
// yet (instance_exists, instance_number, instance_nearest), written from
// their descriptions: a live instance is neither marked for removal nor
// deactivated; -1 self, -2 other, -3 every instance, an object index its
// instances and its descendants', an id that instance. GameWorld installs
// each only when the engine has no built-in of that name.
#pragma once
#include <string>
#include <vector>

#include "tests/game/support/game_world.h"

namespace kv::game::test {

struct InstanceFake {
  const char* name;
  BuiltinFake fake;
};
std::vector<InstanceFake> InstanceBuiltinFakes();

}  // namespace kv::game::test
