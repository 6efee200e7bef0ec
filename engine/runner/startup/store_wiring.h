// The runner side of the store layer and the platform-service stubs: the
// steam_* family (started with the archive's store application id), the push
// and tablet stub families, the per-frame store pump and the store shutdown;
// the in-app purchase family and its events; and the script runtime's number
// conversion for built-in arguments.
#pragma once

namespace kv {

// Install last: the store shutdown chains in front of the profile dump.
void Runner_InstallStore();

// The in-app purchase family (registered after every older family, so no
// built-in id moves) and the IAP event on the instances that have it.
void Runner_InstallPurchases();

// The first part of the asynchronous-event stage: the purchase answers, then
// the platform services' step.
void Runner_PurchaseEvents();

}  // namespace kv
