#include "engine/services/purchase/iap_requests.h"

#include <cmath>
#include <deque>
#include <utility>
#include <vector>

#include "engine/data/ds/ds_entries.h"
#include "engine/data/ds/ds_handles.h"
#include "engine/services/purchase/iap_records.h"
#include "engine/services/store/store_startup.h"

namespace kv {

namespace {

enum Status : int {
  kNotActivated = -2,
  kNotAvailable = -1,
  kActivating = 0,
  kReady = 1,
  kBusy = 2,
  kRestoring = 3,
};

struct IAPState {
  PurchaseBackend* backend = nullptr;
  int status = kNotActivated;
  std::deque<IAPRequest> deferred;
  int32_t dataMap = -1;
  void (*runEvent)() = nullptr;
};

IAPState& S() {
  static IAPState s;
  return s;
}

const char* TextOrNull(const std::optional<std::string>& t) { return t ? t->c_str() : nullptr; }

void StartNextDeferred() {
  S().status = kReady;
  if (S().deferred.empty()) return;
  const IAPRequest next = std::move(S().deferred.front());
  S().deferred.pop_front();
  Store_Console().Output("BILLING: Executing deferred request=%d\n", next.type);
  IAP_ExecuteRequest(next);
}

// Updates the records and the status for one answer, adding the keys the
// scripts see to its map.
void HandleAnswer(const PurchaseAnswer& answer, int32_t map) {
  if (!answer.hasType) return;
  switch (answer.type) {
    case kPurchaseAnswerActivate:
      if (answer.status != 0) {
        S().status = kNotAvailable;
      } else {
        StartNextDeferred();
      }
      break;
    case kPurchaseAnswerProduct:
      IAP_ApplyProductAnswer(map, answer.json);
      if (S().status != kActivating) StartNextDeferred();
      break;
    case kPurchaseAnswerPurchase:
      IAP_ApplyPurchaseAnswer(map, answer.json);
      if (S().status != kActivating && S().status != kRestoring) StartNextDeferred();
      break;
    case kPurchaseAnswerConsume:
      IAP_ApplyConsumeAnswer(map, answer.json);
      StartNextDeferred();
      break;
    case kPurchaseAnswerRestoreEnd:
      StartNextDeferred();
      break;
    default:
      break;
  }
}

// The map of an answer as posted: "type" and, for an activation, "status".
int32_t AnswerMap(const PurchaseAnswer& answer) {
  const int32_t map = DsMap_Create();
  if (answer.hasType) DsMap_AddReal(map, "type", answer.type);
  if (answer.hasType && answer.type == kPurchaseAnswerActivate) DsMap_AddReal(map, "status", answer.status);
  return map;
}

}  // namespace

void IAP_SetBackend(PurchaseBackend* backend) { S().backend = backend; }
PurchaseBackend& IAP_Backend() { return S().backend != nullptr ? *S().backend : AbsentPurchaseBackend(); }

PurchaseAnswerQueue& IAP_Answers() {
  static PurchaseAnswerQueue queue;
  return queue;
}

int IAP_Status() { return S().status; }
int32_t IAP_DataMap() { return S().dataMap; }
size_t IAP_DeferredRequests() { return S().deferred.size(); }
void IAP_SetEventRunner(void (*runEvent)()) { S().runEvent = runEvent; }

void IAP_SubmitRequest(const IAPRequest& request) {
  tagIConsole& con = Store_Console();
  const bool activate = request.type == kIAPActivate;
  switch (S().status) {
    case kNotActivated:
    case kNotAvailable:
      if (activate) {
        IAP_ExecuteRequest(request);
      } else {
        con.Output("BILLING: Request ignored; Store is not available\n");
      }
      break;
    case kActivating:
    case kBusy:
      con.Output("BILLING: Request deferred, store isn't available right now\n");
      S().deferred.push_back(request);
      break;
    case kReady:
      if (activate) {
        con.Output("BILLING: Activate request ignored; Store has already loaded\n");
      } else {
        IAP_ExecuteRequest(request);
      }
      break;
    default:  // restoring: dropped silently
      break;
  }
}

void IAP_ExecuteRequest(const IAPRequest& request) {
  DsMutexLock lock;
  PurchaseBackend& backend = IAP_Backend();
  PurchaseAnswerQueue& answers = IAP_Answers();
  switch (request.type) {
    case kIAPActivate:
      S().status = kActivating;
      backend.Activate(answers);
      break;
    case kIAPPurchase:
      S().status = kBusy;
      backend.Purchase(answers, TextOrNull(request.product), TextOrNull(request.payload), request.purchaseIndex);
      break;
    case kIAPConsume:
      S().status = kBusy;
      backend.Consume(answers, TextOrNull(request.product));
      break;
    case kIAPProductDetails:
      S().status = kBusy;
      backend.ProductDetails(answers, TextOrNull(request.product));
      break;
    case kIAPRestore:
      S().status = kRestoring;
      backend.Restore(answers);
      break;
    default:
      S().status = kReady;
      break;
  }
}

void IAP_ProcessEvents() {
  DsMutexLock lock;
  const std::vector<PurchaseAnswer> answers = IAP_Answers().TakeAll();
  for (const PurchaseAnswer& answer : answers) {
    const int32_t map = AnswerMap(answer);
    HandleAnswer(answer, map);
    S().dataMap = map;
    if (S().runEvent != nullptr) S().runEvent();
    Ds_DestroyMap(map);
  }
}

void IAP_ResetState() {
  IAPState& s = S();
  s.status = kNotActivated;
  s.deferred.clear();
  s.dataMap = -1;
  IAP_Answers().TakeAll();
  IAP_ResetRecords();
}

}  // namespace kv
