// The iap_* built-in functions of the in-app purchase service.
#pragma once

namespace kv {

// Registers the fifteen iap_* rows (flag 0).
void InitIAPFunctions();

}  // namespace kv
