// The in-app purchase store as the engine sees it: five requests (activate,
// purchase, consume, product details, restore) handed to a back end, which
// answers later, from any thread, by posting answers on the engine's answer
// queue. Answer types: 0 activation ("status" 0 success, else failure),
// 1 product details, 2 purchase, 3 consume (each with its record as JSON
// text), 4 end of a restore.
//
// The product's back end is the one without a store: it answers every
// activation with status -1 and does nothing for the other requests. Tests
// use FakePurchaseBackend.
#pragma once
#include <mutex>
#include <string>
#include <vector>

namespace kv {

enum PurchaseAnswerType : int {
  kPurchaseAnswerActivate = 0,
  kPurchaseAnswerProduct = 1,
  kPurchaseAnswerPurchase = 2,
  kPurchaseAnswerConsume = 3,
  kPurchaseAnswerRestoreEnd = 4,
};

struct PurchaseAnswer {
  bool hasType = true;  // an answer without a type is ignored by the handling
  int type = 0;
  int status = 0;    // activation answers
  std::string json;  // product, purchase and consume answers: a JSON object
};

// The answer queue: posted from any thread, taken by the engine once per
// frame. The lock ("comsiapevents") is never held while calling out.
class PurchaseAnswerQueue {
 public:
  void Post(PurchaseAnswer answer);
  std::vector<PurchaseAnswer> TakeAll();
  size_t Size();

 private:
  std::mutex mutex_;
  std::vector<PurchaseAnswer> answers_;
};

class PurchaseBackend {
 public:
  virtual ~PurchaseBackend() = default;
  virtual void Activate(PurchaseAnswerQueue& answers) = 0;
  // Null texts: the request carried none.
  virtual void Purchase(PurchaseAnswerQueue& answers, const char* product, const char* payload,
                        int purchaseIndex) = 0;
  virtual void Consume(PurchaseAnswerQueue& answers, const char* product) = 0;
  virtual void ProductDetails(PurchaseAnswerQueue& answers, const char* product) = 0;
  virtual void Restore(PurchaseAnswerQueue& answers) = 0;
};

// The back end of this platform: no store.
PurchaseBackend& AbsentPurchaseBackend();

}  // namespace kv
