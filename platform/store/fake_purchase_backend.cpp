#include "platform/store/fake_purchase_backend.h"

#include <cstdio>
#include <utility>

namespace kv {

namespace {

std::string Name(const char* s) { return s != nullptr ? s : ""; }

// A JSON string literal.
std::string Quote(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

PurchaseAnswer JsonAnswer(int type, std::string json) {
  PurchaseAnswer a;
  a.type = type;
  a.json = std::move(json);
  return a;
}

}  // namespace

std::string FakePurchaseBackend::PurchaseJson(const Owned& p, int state, int response, int purchaseIndex) {
  return "{\"orderId\":" + Quote(p.order) + ",\"productId\":" + Quote(p.product) +
         ",\"purchaseState\":" + std::to_string(state) + ",\"purchaseTime\":" + std::to_string(p.time) +
         ",\"purchaseToken\":" + Quote(p.token) + ",\"developerPayload\":" + Quote(p.payload) +
         ",\"receipt\":" + Quote(p.receipt) + ",\"response\":" + std::to_string(response) +
         ",\"purchaseIndex\":" + std::to_string(purchaseIndex) + "}";
}

void FakePurchaseBackend::Activate(PurchaseAnswerQueue& answers) {
  calls.push_back("Activate");
  PurchaseAnswer a;
  a.type = kPurchaseAnswerActivate;
  a.status = activateStatus;
  answers.Post(std::move(a));
}

void FakePurchaseBackend::Purchase(PurchaseAnswerQueue& answers, const char* product, const char* payload,
                                   int purchaseIndex) {
  calls.push_back("Purchase " + Name(product) + " " + Name(payload) + " " + std::to_string(purchaseIndex));
  Owned p;
  const int n = nextOrder_++;
  p.order = "order-" + std::to_string(n);
  p.product = Name(product);
  p.token = "token-" + std::to_string(n);
  p.receipt = "receipt-" + std::to_string(n);
  p.payload = Name(payload);
  p.time = 1000 + n;
  bool listed = false;
  for (const Product& c : catalogue) listed = listed || c.id == p.product;
  if (!listed || cancelPurchases) {
    answers.Post(JsonAnswer(kPurchaseAnswerPurchase, PurchaseJson(p, 1, listed ? 1 : 4, purchaseIndex)));
    return;
  }
  owned.push_back(p);
  answers.Post(JsonAnswer(kPurchaseAnswerPurchase, PurchaseJson(p, 0, 0, purchaseIndex)));
}

void FakePurchaseBackend::Consume(PurchaseAnswerQueue& answers, const char* product) {
  calls.push_back("Consume " + Name(product));
  for (auto it = owned.begin(); it != owned.end(); ++it) {
    if (it->product != Name(product)) continue;
    const std::string json =
        "{\"productId\":" + Quote(it->product) + ",\"token\":" + Quote(it->token) + ",\"consumed\":true}";
    owned.erase(it);
    answers.Post(JsonAnswer(kPurchaseAnswerConsume, json));
    return;
  }
  answers.Post(JsonAnswer(kPurchaseAnswerConsume, "{\"productId\":" + Quote(Name(product)) + ",\"consumed\":false}"));
}

void FakePurchaseBackend::ProductDetails(PurchaseAnswerQueue& answers, const char* product) {
  calls.push_back("ProductDetails " + Name(product));
  for (const Product& c : catalogue) {
    if (c.id != Name(product)) continue;
    answers.Post(JsonAnswer(kPurchaseAnswerProduct,
                            "{\"productId\":" + Quote(c.id) + ",\"title\":" + Quote(c.title) +
                                ",\"description\":" + Quote(c.description) + ",\"price\":" + Quote(c.price) +
                                ",\"type\":" + Quote(c.type) + ",\"price_currency_code\":\"EUR\"}"));
    return;
  }
  answers.Post(JsonAnswer(kPurchaseAnswerProduct, "{}"));
}

void FakePurchaseBackend::Restore(PurchaseAnswerQueue& answers) {
  calls.push_back("Restore");
  for (const Owned& p : owned) answers.Post(JsonAnswer(kPurchaseAnswerPurchase, PurchaseJson(p, 0, 0, -1)));
  PurchaseAnswer end;
  end.type = kPurchaseAnswerRestoreEnd;
  answers.Post(std::move(end));
}

}  // namespace kv
