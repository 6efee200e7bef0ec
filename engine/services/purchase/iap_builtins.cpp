#include "engine/services/purchase/iap_builtins.h"

#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/core/builtin_result.h"
#include "engine/core/error.h"
#include "engine/data/ds/ds_handles.h"
#include "engine/data/ds/ds_list.h"
#include "engine/services/purchase/iap_records.h"
#include "engine/services/purchase/iap_requests.h"
#include "engine/services/store/store_startup.h"

namespace kv {

namespace {

bool IsText(const RValue* v) { return KindOf(v) == KIND_STRING; }
bool IsNumber(const RValue* v) {
  const uint32_t k = KindOf(v);
  return k == KIND_NUMBER || k == KIND_INT32 || k == KIND_INT64 || k == KIND_BOOL;
}

IAPProduct* ProductAt(int index) { return IAP_Products()[static_cast<size_t>(index)].get(); }

KV_BUILTIN(F_iap_activate) {
  if (IsNumber(&args[0])) {
    IAP_LoadProductsFromList(ArgToInt32(args, 0));
  } else if (IsText(&args[0])) {
    IAP_LoadProductsFromJson(ArgToString(args, 0));
  }
  IAP_SubmitRequest(IAPRequest{kIAPActivate, {}, {}, -1});
}

KV_BUILTIN(F_iap_status) { Result_Real(result, IAP_Status()); }

KV_BUILTIN(F_iap_acquire) {
  const int index = IAP_FindProduct(&args[0]);
  const IAPProduct* product = index >= 0 ? ProductAt(index) : nullptr;
  if (product == nullptr) {
    Store_Console().Output("BILLING(R): Error, product %s does not exist\n", ArgToStdString(args, 0).c_str());
    Result_Real(result, -1);
    return;
  }
  const std::optional<std::string> id = product->id;
  const char* payload = ArgToString(args, 1);
  const int purchase = IAP_ReservePurchase();
  IAP_Purchases()[static_cast<size_t>(purchase)]->product = id;
  IAP_SubmitRequest(IAPRequest{kIAPPurchase, id, std::string(payload != nullptr ? payload : ""), purchase});
  Result_Real(result, purchase);
}

KV_BUILTIN(F_iap_consume) {
  const int index = IAP_FindProduct(&args[0]);
  const IAPProduct* product = index >= 0 ? ProductAt(index) : nullptr;
  if (product == nullptr) {
    Store_Console().Output("BILLING(R): Error, product %d does not exist\n", -1);
    return;
  }
  IAP_SubmitRequest(IAPRequest{kIAPConsume, product->id, {}, -1});
}

KV_BUILTIN(F_iap_is_purchased) {
  if (argc < 1) {
    Result_Real(result, 0);
    return;
  }
  Result_Flag(result, IAP_FindPurchased(ArgToString(args, 0)) >= 0);
}

KV_BUILTIN(F_iap_enumerate_products) {
  CDS_List* list = DsList_Get(ArgToInt32(args, 0));
  if (list == nullptr) {
    Ds_ReportBadHandle();
    return;
  }
  for (const auto& product : IAP_Products()) {
    if (!product) continue;
    RValue id;
    MakeString(&id, product->id ? product->id->c_str() : "");
    list->Add(&id);
    FreeValue(&id);
  }
}

KV_BUILTIN(F_iap_restore_all) { IAP_SubmitRequest(IAPRequest{kIAPRestore, {}, {}, -1}); }

KV_BUILTIN(F_iap_product_details) {
  const int index = IAP_FindProduct(&args[0]);
  IAPProduct* product = index >= 0 ? ProductAt(index) : nullptr;
  if (product == nullptr) {
    Result_Real(result, 0);
    return;
  }
  const int32_t map = ArgToInt32(args, 1);
  if (!product->verified) IAP_SubmitRequest(IAPRequest{kIAPProductDetails, product->id, {}, -1});
  product->ToMap(map);
  Result_Real(result, 1);
}

KV_BUILTIN(F_iap_purchase_details) {
  const int index = IAP_FindPurchase(&args[0]);
  const int count = static_cast<int>(IAP_Purchases().size());
  const IAPPurchase* purchase =
      index >= 0 && index < count ? IAP_Purchases()[static_cast<size_t>(index)].get() : nullptr;
  if (purchase == nullptr) {
    Result_Real(result, 0);
    return;
  }
  purchase->ToMap(ArgToInt32(args, 1));
  Result_Real(result, 1);
}

KV_BUILTIN(F_iap_deprecated) { RaiseRuntimeError("IAP routine has been deprecated"); }

constexpr BuiltinRow kIAPBuiltins[] = {
    {"iap_activate", F_iap_activate, 1, 0},
    {"iap_status", F_iap_status, 0, 0},
    {"iap_acquire", F_iap_acquire, 2, 0},
    {"iap_consume", F_iap_consume, 1, 0},
    {"iap_is_purchased", F_iap_is_purchased, 1, 0},
    {"iap_enumerate_products", F_iap_enumerate_products, 1, 0},
    {"iap_restore_all", F_iap_restore_all, 0, 0},
    {"iap_product_details", F_iap_product_details, 2, 0},
    {"iap_purchase_details", F_iap_purchase_details, 2, 0},
    {"iap_store_status", F_iap_status, 0, 0},
    {"iap_event_queue", F_iap_deprecated, 0, 0},
    {"iap_product_status", F_iap_deprecated, 1, 0},
    {"iap_is_downloaded", F_iap_deprecated, 1, 0},
    {"iap_product_files", F_iap_deprecated, 2, 0},
    {"iap_files_purchased", F_iap_deprecated, 0, 0},
};

}  // namespace

void InitIAPFunctions() { RegisterBuiltinRows(kIAPBuiltins); }

}  // namespace kv
