// A purchase back end for tests that answers as a store would: activation
// with `activateStatus`, a purchase of a listed product as purchased (state
// 0) with a new order id, token and receipt, a consume of an owned product as
// consumed, product details from the catalogue, and a restore as one
// purchase answer per owned purchase followed by the end of the restore.
// Answers go on the queue at once. Every request is appended to `calls`.
#pragma once
#include <string>
#include <vector>

#include "platform/store/purchase_backend.h"

namespace kv {

class FakePurchaseBackend final : public PurchaseBackend {
 public:
  struct Product {
    std::string id, title, description, price, type;
  };
  struct Owned {
    std::string order, product, token, receipt, payload;
    int time = 0;
  };

  int activateStatus = 0;
  bool cancelPurchases = false;  // purchases answer state 1, response 1
  std::vector<Product> catalogue;
  std::vector<Owned> owned;
  std::vector<std::string> calls;

  void Activate(PurchaseAnswerQueue& answers) override;
  void Purchase(PurchaseAnswerQueue& answers, const char* product, const char* payload, int purchaseIndex) override;
  void Consume(PurchaseAnswerQueue& answers, const char* product) override;
  void ProductDetails(PurchaseAnswerQueue& answers, const char* product) override;
  void Restore(PurchaseAnswerQueue& answers) override;

  // The JSON text of a purchase answer for an owned purchase.
  static std::string PurchaseJson(const Owned& p, int state, int response, int purchaseIndex);

 private:
  int nextOrder_ = 1;
};

}  // namespace kv
