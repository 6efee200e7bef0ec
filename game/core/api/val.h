// Values of game code.
//
//   Val  an owning value (an RValue that releases what it holds)
//   Ref  a variable cell, read and written in place (c[v::hp], global[v::x])
//
// Number-kind rules are the engine's: C++ literals and booleans become reals
// (Val(1), Val(true) are the real numbers 1.0); a value that is not a
// number is read as one through ValueToReal (undefined reads as 0).
//
// No value converts to bool by itself: a condition names its truth rule,
//   truthy(x)      the plain test: the number is greater than 0.5
//   truthy_int(x)  the "at least 1" test: the number truncated toward zero
//                  to a 32-bit integer is at least 1
//   is_positive(x) the "greater than 0" test: the number is greater than
//                  the comparison epsilon
// (NaN fails all three). Comparisons (==, !=, <, <=, >, >=) between any two
// game values or a game value and a number follow CompareValues with the
// comparison epsilon (MathEpsilon): 0.1 + 0.2 == 0.3, and one number is
// less than another only when smaller by more than the epsilon. The
// arithmetic operators (+, -, *, /) are the engine's value operators.
//
// Every operation here takes any "game value": Val, Ref, the variable
// proxies of vars.h, resource cells, C++ numbers and texts.
#pragma once
#include <cmath>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/operators.h"
#include "engine/core/value.h"
#include "engine/core/value_compare.h"
#include "game/core/api/resources.h"

namespace kv::game {

class Val;

// ---------------------------------------------------------------------------
// Val

class Val {
 public:
  Val() { MakeUndefined(&v_); }
  template <class T>
    requires std::is_arithmetic_v<T>
  Val(T number) {  // NOLINT: literals are reals
    MakeReal(&v_, static_cast<double>(number));
  }
  Val(const char* text) { MakeString(&v_, text); }  // NOLINT
  Val(std::string_view text) { MakeStringLength(&v_, text.data(), static_cast<int>(text.size())); }  // NOLINT
  Val(const std::string& text) : Val(std::string_view(text)) {}  // NOLINT
  Val(const ResCell& cell) { MakeReal(&v_, static_cast<double>(cell.index)); }  // NOLINT
  explicit Val(const RValue& value) { CopyValue(&v_, &value); }
  Val(const Val& o) { CopyValue(&v_, &o.v_); }
  Val(Val&& o) noexcept : v_(o.v_) { MakeUndefined(&o.v_); }
  Val& operator=(const Val& o) {
    AssignValue(&v_, &o.v_);
    return *this;
  }
  Val& operator=(Val&& o) noexcept {
    if (this != &o) {
      FreeValue(&v_);
      v_ = o.v_;
      MakeUndefined(&o.v_);
    }
    return *this;
  }
  ~Val() { FreeValue(&v_); }

  // Takes over what `value` holds and leaves it undefined.
  static Val Adopt(RValue* value) {
    Val v;
    v.v_ = *value;
    MakeUndefined(value);
    return v;
  }
  // Hands what this value holds to the caller and leaves it undefined.
  RValue Release() {
    RValue out = v_;
    MakeUndefined(&v_);
    return out;
  }

  const RValue* raw() const { return &v_; }
  RValue* raw() { return &v_; }
  uint32_t kind() const { return KindOf(&v_); }
  bool is_undefined() const { return KindOf(&v_) == KIND_UNDEFINED; }
  bool is_number() const { return KindOf(&v_) == KIND_NUMBER; }

  double num() const { return KindOf(&v_) == KIND_NUMBER ? v_.real : ValueToReal(&v_); }
  int32_t i32() const { return KindOf(&v_) == KIND_NUMBER ? TruncateToInt32(v_.real) : ValueToInt32(&v_); }
  // The value's text form (as string() gives it).
  std::string text() const;

  // Compound assignments and increments of a local (the engine's operators).
  template <class T>
  Val& operator+=(const T& value);
  template <class T>
  Val& operator-=(const T& value);
  template <class T>
  Val& operator*=(const T& value);
  template <class T>
  Val& operator/=(const T& value);
  Val& operator++();
  Val& operator--();
  void operator++(int) { ++*this; }
  void operator--(int) { --*this; }

  // Array elements of a local: [index] (row * 32000 + column) and
  // at(row, column); writes go to this value's own array (copied first
  // when it is shared).
  class Element;
  Element operator[](int index);
  Element at(int row, int column);
  Val operator[](int index) const;
  Val at(int row, int column) const;

 private:
  RValue v_;
};

// Printing for test messages: "12.5", "\"text\"", "undefined", ...
std::ostream& operator<<(std::ostream& out, const Val& v);

// ---------------------------------------------------------------------------
// Game values

namespace detail {

// Variable proxies (vars.h) read through get() and mark themselves so.
template <class T>
concept Proxy = requires(const T& t) {
  typename T::IsGameProxy;
  { t.get() } -> std::same_as<Val>;
};

template <class T>
concept Number = std::is_arithmetic_v<T>;

template <class T>
concept Text = std::is_convertible_v<const T&, std::string_view> && !Number<T>;

}  // namespace detail

class Ref;

template <class T>
concept GameValue = detail::Number<std::remove_cvref_t<T>> || detail::Text<std::remove_cvref_t<T>> ||
                    std::same_as<std::remove_cvref_t<T>, Val> || std::derived_from<std::remove_cvref_t<T>, Ref> ||
                    std::same_as<std::remove_cvref_t<T>, ResCell> || detail::Proxy<std::remove_cvref_t<T>>;

namespace detail {

// The value game code reads from a variable cell: a variable the code never
// set (the unset kind) reads as undefined, as compiled game code reads it.
inline const RValue* ReadCell(const RValue* cell) {
  static const RValue undefined = [] {
    RValue v;
    MakeUndefined(&v);
    return v;
  }();
  return KindOf(cell) == KIND_UNSET ? &undefined : cell;
}

// Compound assignments and increments of a variable proxy (a type with
// get() and a const operator=): read, apply the engine's operator, write.
template <class D>
class Compound {
 public:
  template <GameValue T>
  const D& operator+=(const T& value) const {
    return self() = self().get() + value;
  }
  template <GameValue T>
  const D& operator-=(const T& value) const {
    return self() = self().get() - value;
  }
  template <GameValue T>
  const D& operator*=(const T& value) const {
    return self() = self().get() * value;
  }
  template <GameValue T>
  const D& operator/=(const T& value) const {
    return self() = self().get() / value;
  }
  const D& operator++() const {
    Val v = self().get();
    ++v;
    return self() = v;
  }
  const D& operator--() const {
    Val v = self().get();
    --v;
    return self() = v;
  }
  void operator++(int) const { ++*this; }
  void operator--(int) const { --*this; }

 private:
  const D& self() const { return static_cast<const D&>(*this); }
};

}  // namespace detail

// ---------------------------------------------------------------------------
// Ref: one variable cell

class Ref {
 public:
  explicit Ref(RValue* cell) : cell_(cell) {}
  Ref(const Ref&) = default;

  RValue* cell() const { return cell_; }
  // A variable the code never set reads as undefined (a number: 0).
  Val get() const { return KindOf(cell_) == KIND_UNSET ? Val() : Val(*cell_); }
  operator Val() const { return get(); }  // NOLINT
  double num() const { return KindOf(cell_) == KIND_NUMBER ? cell_->real : ValueToReal(detail::ReadCell(cell_)); }
  int32_t i32() const {
    return KindOf(cell_) == KIND_NUMBER ? TruncateToInt32(cell_->real) : ValueToInt32(detail::ReadCell(cell_));
  }
  uint32_t kind() const { return KindOf(cell_); }

  // Writes a value into the cell (the old content is released).
  const Ref& operator=(const Ref& other) const { return Store(other.cell_); }
  template <GameValue T>
  const Ref& operator=(const T& value) const;

  // Compound assignments in place (the engine's +=, -=, *=, /=, ++, --).
  template <GameValue T>
  const Ref& operator+=(const T& value) const;
  template <GameValue T>
  const Ref& operator-=(const T& value) const;
  template <GameValue T>
  const Ref& operator*=(const T& value) const;
  template <GameValue T>
  const Ref& operator/=(const T& value) const;
  const Ref& operator++() const {
    if (KindOf(cell_) == KIND_NUMBER) {
      cell_->real += 1.0;
    } else {
      IncrementValue(cell_);
    }
    return *this;
  }
  const Ref& operator--() const {
    if (KindOf(cell_) == KIND_NUMBER) {
      cell_->real -= 1.0;
    } else {
      DecrementValue(cell_);
    }
    return *this;
  }
  void operator++(int) const { ++*this; }
  void operator--(int) const { --*this; }

  // Array elements: [index] (row * 32000 + column) and at(row, column).
  class Element;
  Element operator[](int index) const;
  Element at(int row, int column) const;

 protected:
  const Ref& Store(const RValue* value) const {
    AssignValue(cell_, value);
    return *this;
  }
  const Ref& StoreNumber(double d) const {
    FreeValue(cell_);
    cell_->real = d;
    cell_->kind = KIND_NUMBER;
    return *this;
  }

  RValue* cell_;
};

// An element of an array variable: reads with the engine's indexed read (a
// missing element reads 0 and leaves the array error for the caller), writes
// grow the array.
class Ref::Element : public detail::Compound<Ref::Element> {
 public:
  using IsGameProxy = void;
  Element(RValue* cell, int index) : cell_(cell), index_(index) {}
  Val get() const {
    Val v;
    ReadValueIndexed(v.raw(), cell_, index_);
    return v;
  }
  operator Val() const { return get(); }  // NOLINT
  template <GameValue T>
  const Element& operator=(const T& value) const;
  const Element& operator=(const Element& other) const { return *this = other.get(); }

 private:
  RValue* cell_;
  int index_;
};

inline Ref::Element Ref::operator[](int index) const { return Element(cell_, index); }
inline Ref::Element Ref::at(int row, int column) const { return Element(cell_, ArrayIndex(row, column)); }

// An element of a local's array: the same reads and writes as an element of
// a variable.
class Val::Element : public Ref::Element {
 public:
  using Ref::Element::Element;
  using Ref::Element::operator=;
};

inline Val::Element Val::operator[](int index) { return Element(&v_, index); }
inline Val::Element Val::at(int row, int column) { return Element(&v_, ArrayIndex(row, column)); }
inline Val Val::operator[](int index) const {
  Val out;
  ReadValueIndexed(out.raw(), const_cast<RValue*>(&v_), index);  // a read: the value is not changed
  return out;
}
inline Val Val::at(int row, int column) const { return (*this)[ArrayIndex(row, column)]; }

// ---------------------------------------------------------------------------
// Reading any game value as an RValue, a number or a target

namespace detail {

// Holders that give `const RValue*` for one operand: borrowed cells and
// values, or a temporary for numbers, texts and proxies.
struct Borrowed {
  const RValue* p;
  const RValue* get() const { return p; }
};
struct NumberTemp {
  RValue v;
  explicit NumberTemp(double d) { MakeReal(&v, d); }
  const RValue* get() const { return &v; }
};
struct Owned {
  Val v;
  const RValue* get() const { return v.raw(); }
};

template <class T>
inline auto Operand(const T& x) {
  using U = std::remove_cvref_t<T>;
  if constexpr (Number<U>) {
    return NumberTemp(static_cast<double>(x));
  } else if constexpr (std::same_as<U, Val>) {
    return Borrowed{x.raw()};
  } else if constexpr (std::derived_from<U, Ref>) {
    return Borrowed{ReadCell(x.cell())};
  } else if constexpr (std::same_as<U, ResCell>) {
    return NumberTemp(static_cast<double>(x.index));
  } else if constexpr (Proxy<U>) {
    return Owned{x.get()};
  } else {
    return Owned{Val(std::string_view(x))};
  }
}

// A game value read as a number: a number as it is, any other kind through
// ValueToReal.
template <class T>
inline double NumberOf(const T& x) {
  using U = std::remove_cvref_t<T>;
  if constexpr (Number<U>) {
    return static_cast<double>(x);
  } else if constexpr (std::same_as<U, ResCell>) {
    return static_cast<double>(x.index);
  } else {
    auto h = Operand(x);
    const RValue* v = h.get();
    return KindOf(v) == KIND_NUMBER ? v->real : ValueToReal(v);
  }
}

// A game value read as a target or an index: truncated to a 32-bit integer
// (ValueToInt32 for any kind that is not a number).
template <class T>
inline int32_t Int32Of(const T& x) {
  using U = std::remove_cvref_t<T>;
  if constexpr (Number<U>) {
    return TruncateToInt32(static_cast<double>(x));
  } else if constexpr (std::same_as<U, ResCell>) {
    return x.index;
  } else {
    auto h = Operand(x);
    const RValue* v = h.get();
    return KindOf(v) == KIND_NUMBER ? TruncateToInt32(v->real) : ValueToInt32(v);
  }
}

// The three-way comparison of numbers, exactly as CompareValues makes it:
// 0 when the difference is within the epsilon, else its sign (NaN: 1).
inline int CompareNumbers(double a, double b) {
  const double d = a - b;
  if (MathEpsilon() >= std::fabs(d)) return 0;
  return d < 0 ? -1 : 1;
}

template <class A, class B>
inline int Compare(const A& a, const B& b) {
  using UA = std::remove_cvref_t<A>;
  using UB = std::remove_cvref_t<B>;
  if constexpr (Number<UB>) {
    auto ha = Operand(a);
    const RValue* pa = ha.get();
    if (KindOf(pa) == KIND_NUMBER) return CompareNumbers(pa->real, static_cast<double>(b));
    NumberTemp tb(static_cast<double>(b));
    return CompareValues(pa, tb.get(), MathEpsilon());
  } else if constexpr (Number<UA>) {
    auto hb = Operand(b);
    const RValue* pb = hb.get();
    if (KindOf(pb) == KIND_NUMBER) return CompareNumbers(static_cast<double>(a), pb->real);
    NumberTemp ta(static_cast<double>(a));
    return CompareValues(ta.get(), pb, MathEpsilon());
  } else {
    auto ha = Operand(a);
    auto hb = Operand(b);
    const RValue* pa = ha.get();
    const RValue* pb = hb.get();
    if ((KindOf(pa) | KindOf(pb)) == KIND_NUMBER) return CompareNumbers(pa->real, pb->real);
    return CompareValues(pa, pb, MathEpsilon());
  }
}

// The operators below apply when at least one side is a game type (not
// two plain C++ numbers or texts).
template <class T>
concept ApiType = GameValue<T> && !Number<std::remove_cvref_t<T>> && !Text<std::remove_cvref_t<T>>;

template <class A, class B>
concept Operands = GameValue<A> && GameValue<B> && (ApiType<A> || ApiType<B>);

using BinaryOp = RValue* (*)(RValue* result, const RValue* lhs, const RValue* rhs);

template <class A, class B>
inline Val Binary(const A& a, const B& b, double (*numbers)(double, double), BinaryOp op) {
  auto ha = Operand(a);
  auto hb = Operand(b);
  const RValue* pa = ha.get();
  const RValue* pb = hb.get();
  if ((KindOf(pa) | KindOf(pb)) == KIND_NUMBER) return Val(numbers(pa->real, pb->real));
  RValue r;
  op(&r, pa, pb);  // copy-constructs into r
  return Val::Adopt(&r);
}

inline double AddNumbers(double a, double b) { return a + b; }
inline double SubNumbers(double a, double b) { return a - b; }
inline double MulNumbers(double a, double b) { return a * b; }
inline double DivNumbers(double a, double b) { return a / b; }

using AssignOp = RValue* (*)(RValue* lhs, const RValue* rhs);

template <class T>
inline void CompoundAssign(RValue* cell, const T& value, double (*numbers)(double, double), AssignOp op) {
  if (KindOf(cell) == KIND_UNSET) MakeUndefined(cell);  // a never-set variable counts as undefined
  auto h = Operand(value);
  const RValue* p = h.get();
  if ((KindOf(cell) | KindOf(p)) == KIND_NUMBER) {
    cell->real = numbers(cell->real, p->real);
    return;
  }
  op(cell, p);
}

}  // namespace detail

// ---------------------------------------------------------------------------
// Ref and element writes

template <GameValue T>
inline const Ref& Ref::operator=(const T& value) const {
  using U = std::remove_cvref_t<T>;
  if constexpr (detail::Number<U>) {
    return StoreNumber(static_cast<double>(value));
  } else if constexpr (std::same_as<U, ResCell>) {
    return StoreNumber(static_cast<double>(value.index));
  } else {
    auto h = detail::Operand(value);
    return Store(h.get());
  }
}

template <GameValue T>
inline const Ref& Ref::operator+=(const T& value) const {
  detail::CompoundAssign(cell_, value, detail::AddNumbers, AddAssign);
  return *this;
}
template <GameValue T>
inline const Ref& Ref::operator-=(const T& value) const {
  detail::CompoundAssign(cell_, value, detail::SubNumbers, SubAssign);
  return *this;
}
template <GameValue T>
inline const Ref& Ref::operator*=(const T& value) const {
  detail::CompoundAssign(cell_, value, detail::MulNumbers, MulAssign);
  return *this;
}
template <GameValue T>
inline const Ref& Ref::operator/=(const T& value) const {
  detail::CompoundAssign(cell_, value, detail::DivNumbers, DivAssign);
  return *this;
}

template <GameValue T>
inline const Ref::Element& Ref::Element::operator=(const T& value) const {
  auto h = detail::Operand(value);
  WriteValueIndexed(cell_, h.get(), index_);
  return *this;
}

template <class T>
inline Val& Val::operator+=(const T& value) {
  detail::CompoundAssign(&v_, value, detail::AddNumbers, AddAssign);
  return *this;
}
template <class T>
inline Val& Val::operator-=(const T& value) {
  detail::CompoundAssign(&v_, value, detail::SubNumbers, SubAssign);
  return *this;
}
template <class T>
inline Val& Val::operator*=(const T& value) {
  detail::CompoundAssign(&v_, value, detail::MulNumbers, MulAssign);
  return *this;
}
template <class T>
inline Val& Val::operator/=(const T& value) {
  detail::CompoundAssign(&v_, value, detail::DivNumbers, DivAssign);
  return *this;
}
inline Val& Val::operator++() {
  if (KindOf(&v_) == KIND_NUMBER) {
    v_.real += 1.0;
  } else {
    IncrementValue(&v_);
  }
  return *this;
}
inline Val& Val::operator--() {
  if (KindOf(&v_) == KIND_NUMBER) {
    v_.real -= 1.0;
  } else {
    DecrementValue(&v_);
  }
  return *this;
}

// ---------------------------------------------------------------------------
// Truth tests, numbers and texts of any game value

// The plain test: the value read as a number is greater than 0.5.
template <GameValue T>
inline bool truthy(const T& x) {
  return detail::NumberOf(x) > 0.5;
}
// The "at least 1" test: the number truncated toward zero to a 32-bit
// integer (out of range and NaN give the integer minimum) is at least 1.
template <GameValue T>
inline bool truthy_int(const T& x) {
  return TruncateToInt32(detail::NumberOf(x)) >= 1;
}
// The game's "greater than 0" test: the number is greater than the
// comparison epsilon (NaN fails). Unlike x > 0, which compares through
// CompareValues (where a NaN difference orders after).
template <GameValue T>
inline bool is_positive(const T& x) {
  return detail::NumberOf(x) > MathEpsilon();
}
template <GameValue T>
inline double num(const T& x) {
  return detail::NumberOf(x);
}
template <GameValue T>
inline int32_t i32(const T& x) {
  return detail::Int32Of(x);
}

// ---------------------------------------------------------------------------
// Comparisons and arithmetic

template <class A, class B>
  requires detail::Operands<A, B>
inline bool operator==(const A& a, const B& b) {
  return detail::Compare(a, b) == 0;
}
template <class A, class B>
  requires detail::Operands<A, B>
inline bool operator!=(const A& a, const B& b) {
  return detail::Compare(a, b) != 0;
}
template <class A, class B>
  requires detail::Operands<A, B>
inline bool operator<(const A& a, const B& b) {
  return detail::Compare(a, b) < 0;
}
template <class A, class B>
  requires detail::Operands<A, B>
inline bool operator<=(const A& a, const B& b) {
  return detail::Compare(a, b) < 1;
}
template <class A, class B>
  requires detail::Operands<A, B>
inline bool operator>(const A& a, const B& b) {
  return detail::Compare(a, b) > 0;
}
template <class A, class B>
  requires detail::Operands<A, B>
inline bool operator>=(const A& a, const B& b) {
  return detail::Compare(a, b) >= 0;
}

template <class A, class B>
  requires detail::Operands<A, B>
inline Val operator+(const A& a, const B& b) {
  return detail::Binary(a, b, detail::AddNumbers, AddValueValue);
}
template <class A, class B>
  requires detail::Operands<A, B>
inline Val operator-(const A& a, const B& b) {
  return detail::Binary(a, b, detail::SubNumbers, SubValueValue);
}
template <class A, class B>
  requires detail::Operands<A, B>
inline Val operator*(const A& a, const B& b) {
  return detail::Binary(a, b, detail::MulNumbers, MulValueValue);
}
template <class A, class B>
  requires detail::Operands<A, B>
inline Val operator/(const A& a, const B& b) {
  return detail::Binary(a, b, detail::DivNumbers, DivValueValue);
}
template <class A>
  requires detail::ApiType<A>
inline Val operator-(const A& a) {
  auto h = detail::Operand(a);
  const RValue* p = h.get();
  if (KindOf(p) == KIND_NUMBER) return Val(-p->real);
  return detail::Binary(0.0, a, detail::SubNumbers, SubValueValue);
}

}  // namespace kv::game
