// The second store's client credentials: configuration of the build, read
// from the settings KV_GOG_CLIENT_ID and KV_GOG_CLIENT_SECRET (empty when not
// set). They are passed to the store and never written anywhere.
#pragma once
#include <string>

namespace kv::game::gog {

std::string ClientId();
std::string ClientSecret();

}  // namespace kv::game::gog
