// The purchase back end when there is no store, and the answer queue.
#include <utility>

#include "platform/store/purchase_backend.h"

namespace kv {

void PurchaseAnswerQueue::Post(PurchaseAnswer answer) {
  std::lock_guard<std::mutex> lock(mutex_);
  answers_.push_back(std::move(answer));
}

std::vector<PurchaseAnswer> PurchaseAnswerQueue::TakeAll() {
  std::vector<PurchaseAnswer> out;
  std::lock_guard<std::mutex> lock(mutex_);
  out.swap(answers_);
  return out;
}

size_t PurchaseAnswerQueue::Size() {
  std::lock_guard<std::mutex> lock(mutex_);
  return answers_.size();
}

namespace {

class NoStore final : public PurchaseBackend {
 public:
  void Activate(PurchaseAnswerQueue& answers) override {
    PurchaseAnswer a;
    a.type = kPurchaseAnswerActivate;
    a.status = -1;
    answers.Post(std::move(a));
  }
  void Purchase(PurchaseAnswerQueue&, const char*, const char*, int) override {}
  void Consume(PurchaseAnswerQueue&, const char*) override {}
  void ProductDetails(PurchaseAnswerQueue&, const char*) override {}
  void Restore(PurchaseAnswerQueue&) override {}
};

}  // namespace

PurchaseBackend& AbsentPurchaseBackend() {
  static NoStore backend;
  return backend;
}

}  // namespace kv
