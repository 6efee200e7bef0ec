// The in-app purchase service: the store status, requests with their
// deferral and refusal rules, the back end they go to, and the per-frame
// handling of the back end's answers, each raised as the asynchronous IAP
// event (other event 66) with its map id in `iap_data`.
//
// Status: -2 not activated, -1 store not available, 0 activating, 1 ready,
// 2 busy (purchase, consume or details under way), 3 restoring.
//
// Main thread only, except that a back end may post answers from any thread
// (PurchaseAnswerQueue). IAP_ProcessEvents and IAP_ExecuteRequest hold the
// data-structure lock.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/store/purchase_backend.h"

namespace kv {

enum IAPRequestType : int {
  kIAPActivate = 0,
  kIAPPurchase = 1,
  kIAPConsume = 2,
  kIAPProductDetails = 3,
  kIAPRestore = 4,
};

struct IAPRequest {
  int type = kIAPActivate;
  std::optional<std::string> product;
  std::optional<std::string> payload;
  int purchaseIndex = -1;
};

// The back end requests go to (null: the platform's, which has no store).
void IAP_SetBackend(PurchaseBackend* backend);
PurchaseBackend& IAP_Backend();
// The queue back ends post their answers to.
PurchaseAnswerQueue& IAP_Answers();

int IAP_Status();
// The map id of the answer whose event runs; the last one's afterwards; -1
// before the first.
int32_t IAP_DataMap();

// Executes, defers, refuses, rejects or drops the request by the status.
void IAP_SubmitRequest(const IAPRequest& request);
// Records the new status and hands the request to the back end.
void IAP_ExecuteRequest(const IAPRequest& request);
size_t IAP_DeferredRequests();

// Once per frame, first in the asynchronous-event stage: every posted
// answer, in order, is handled, raised as the IAP event and destroyed.
void IAP_ProcessEvents();
// What raises the IAP event on the instances that have it (null: nothing).
void IAP_SetEventRunner(void (*runEvent)());

// Status -2, no deferred request, no answer, iap_data -1, both record lists
// empty (tests).
void IAP_ResetState();

// Global built-in variables of this module (iap_data): installs their
// accessors where the variable is registered and still a placeholder;
// returns the number installed (one family of GlobalVariables_Install).
int PurchaseVariables_Install();

}  // namespace kv
