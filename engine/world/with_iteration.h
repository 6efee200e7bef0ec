// `with` iteration: runs a statement body once for each instance selected
// by a target, with self set to that instance and other to the code's self.
//
// Compiled code calls WithBegin and gets a count n; when n > 0 the body
// runs, then WithNext selects the next instance and the body runs again
// until WithNext returns false; WithEnd always follows and restores self
// and other. Instances are visited in reverse order of collection (the
// last instance of an object's list first).
//
// WithScope is the exception-safe form: its destructor calls WithEnd, so
// self and other are restored and the list freed also when the body
// throws.
//
//   {
//     WithScope with(&self, &other, target);
//     if (with.Count() > 0) do { body(self, other); } while (with.Next());
//   }
//
// Main thread only. Nested `with` statements are allowed.
#pragma once

namespace kv {

class CInstance;

struct WithIterator {
  CInstance* savedSelf = nullptr;
  CInstance* savedOther = nullptr;
  CInstance** list = nullptr;    // memory manager; entry 0 is always null
  CInstance** cursor = nullptr;  // moves backwards towards entry 0
};

// Targets: -1 and -6 self (other becomes self), -2 other (self and other
// swap), -3 every live instance of the active list, -4, -5 and -7 return -1
// (no body), below -7 return 0, 0..99999 the instances of the object and
// its descendants, from 100000 an instance id (live: neither marked nor
// deactivated).
int WithBegin(WithIterator* it, CInstance** self, CInstance** other, int target);
bool WithNext(WithIterator* it, CInstance** self);
void WithEnd(WithIterator* it, CInstance** self, CInstance** other);

class WithScope {
 public:
  WithScope(CInstance** self, CInstance** other, int target) : self_(self), other_(other) {
    count_ = WithBegin(&it_, self, other, target);
  }
  ~WithScope() { WithEnd(&it_, self_, other_); }
  WithScope(const WithScope&) = delete;
  WithScope& operator=(const WithScope&) = delete;

  int Count() const { return count_; }
  bool Next() { return WithNext(&it_, self_); }

 private:
  WithIterator it_;
  CInstance** self_;
  CInstance** other_;
  int count_;
};

}  // namespace kv
