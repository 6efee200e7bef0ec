#include "engine/services/store/store_calls.h"

#include <map>
#include <utility>

namespace kv {

namespace {

struct Waiting {
  StoreNotification kind;
  StoreResultHandler handler;
};

std::map<StoreCall, Waiting>& Table() {
  static std::map<StoreCall, Waiting> table;
  return table;
}

}  // namespace

void Store_ExpectResult(StoreCall call, StoreNotification kind, StoreResultHandler handler) {
  if (call == 0 || !handler) return;
  Table()[call] = Waiting{kind, std::move(handler)};
}

void Store_CancelResult(StoreCall call) { Table().erase(call); }

bool Store_DeliverResult(const StoreNotice& result) {
  auto it = Table().find(result.call);
  if (it == Table().end() || it->second.kind != result.kind) return false;
  StoreResultHandler handler = std::move(it->second.handler);
  Table().erase(it);
  handler(result);
  return true;
}

void Store_ForgetResults() { Table().clear(); }
size_t Store_WaitingResults() { return Table().size(); }

}  // namespace kv
