// libFuzzer target: the purchase service's readers of outside data. The
// bytes become a few store answers (type, status and a JSON text, sometimes
// built around a well-formed purchase, product or consume object so the
// record paths are reached) handled over records made by earlier answers,
// and an activation text as a script would give it. Besides the sanitizers'
// checks it holds these invariants:
//   - every answer is raised once, with a live map, and its map is gone after;
//   - the status stays one of -2 .. 3;
//   - an answer adds at most one purchase record and one product record.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/data/ds/ds_handles.h"
#include "engine/services/purchase/iap_records.h"
#include "engine/services/purchase/iap_requests.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

int g_raised = 0;
int32_t g_lastMap = -1;

void Raised() {
  ++g_raised;
  g_lastMap = kv::IAP_DataMap();
  Check(kv::Ds_Exists(g_lastMap, kv::kDsTypeMap));
}

std::string AnswerText(FuzzedDataProvider& in, int type) {
  const std::string body = in.ConsumeRandomLengthString(512);
  switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
      return body;
    case 1:
      if (type == 3) return "{\"productId\":\"" + body + "\",\"token\":\"t\",\"consumed\":true}";
      return "{\"productId\":\"" + body + "\",\"purchaseIndex\":" + std::to_string(in.ConsumeIntegral<int16_t>()) +
             ",\"purchaseState\":0,\"orderId\":\"o\",\"purchaseToken\":\"t\"}";
    case 2:
      return "{" + body + "}";
    default:
      return "{\"purchaseTime\":" + body + ",\"productId\":\"p\"}";
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  kv::IAP_ResetState();
  kv::IAP_SetEventRunner(Raised);
  const int answers = in.ConsumeIntegralInRange(1, 6);
  for (int i = 0; i < answers; ++i) {
    kv::PurchaseAnswer a;
    a.hasType = in.ConsumeIntegralInRange(0, 15) != 0;
    a.type = in.ConsumeIntegralInRange(-1, 5);
    a.status = in.ConsumeIntegral<int8_t>();
    a.json = AnswerText(in, a.type);
    const size_t purchases = kv::IAP_Purchases().size();
    const size_t products = kv::IAP_Products().size();
    kv::IAP_Answers().Post(a);
    g_raised = 0;
    kv::IAP_ProcessEvents();
    Check(g_raised == 1);
    Check(!kv::Ds_Exists(g_lastMap, kv::kDsTypeMap));
    Check(kv::IAP_Status() >= -2 && kv::IAP_Status() <= 3);
    Check(kv::IAP_Purchases().size() <= purchases + 1);
    Check(kv::IAP_Products().size() <= products + 1);
  }
  kv::IAP_LoadProductsFromJson(in.ConsumeRemainingBytesAsString().c_str());
  kv::IAP_ResetState();
  kv::Ds_FreeAll();
  return 0;
}
