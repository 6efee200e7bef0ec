#include "game/core/obj_gog_controller/credentials.h"

#include <cstdlib>

namespace kv::game::gog {

namespace {
std::string Setting(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}
}  // namespace

std::string ClientId() { return Setting("KV_GOG_CLIENT_ID"); }
std::string ClientSecret() { return Setting("KV_GOG_CLIENT_SECRET"); }

}  // namespace kv::game::gog
