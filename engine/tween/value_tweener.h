#pragma once
// Engine side: a tween of one value read and written through two callables, and the helper that
// hands a new tween to a world's manager. Used by the DOTween:: and transform tween functions.
#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <string_view>
#include <utility>

#include "engine/core/math.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_core.h"

namespace tiptoe {

class TweenManager;

namespace detail {

template <class T>
T LerpValue(const T& a, const T& b, float t) {
  return a + (b - a) * t;
}
// Integers step through the whole numbers nearest to the float progress (halves away from zero).
inline int LerpValue(const int& a, const int& b, float t) {
  double v = std::round(a + (static_cast<double>(b) - a) * t);
  return static_cast<int>(std::clamp(v, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}
template <class T>
T AddValue(const T& a, const T& b) {
  return a + b;
}
inline int AddValue(const int& a, const int& b) {
  long long v = static_cast<long long>(a) + b;
  return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

template <class T, class Get, class Set>
class ValueTweener final : public TweenerCore {
 public:
  std::unique_ptr<TweenCore> CopyState() const override { return std::unique_ptr<TweenCore>(new ValueTweener(*this)); }
  // The getter and setter are set once, at construction (lambdas cannot be assigned to anyway).
  void RestoreState(const TweenCore& saved) override {
    const auto& from = static_cast<const ValueTweener&>(saved);
    static_cast<TweenerCore&>(*this) = from;
    start_ = from.start_;
    end_ = from.end_;
  }

  ValueTweener(Get get, Set set, T end, double duration)
      : TweenerCore(duration), end_(end), set_(std::move(set)), get_(std::move(get)) {}

 protected:
  void Startup() override {
    start_ = get_();
    if (relative) end_ = AddValue(start_, end_);
  }
  void Apply(float /*raw*/, float eased) override { set_(LerpValue(start_, end_, eased)); }

 private:
  // What each step reads, together.
  T start_{};
  T end_;
  Set set_;
  Get get_;
};

template <class T, class Get, class Set>
std::shared_ptr<TweenCore> MakeValueTweener(Get get, Set set, T end, float duration) {
  return std::make_shared<ValueTweener<T, Get, Set>>(std::move(get), std::move(set), end, duration);
}

// Gives `core` to `manager`, tied to `target` when there is one. With no manager (no world is
// running) the tween is dropped with an error line naming `what`, and the handle is empty.
Tween Launch(TweenManager* manager, std::shared_ptr<TweenCore> core, Object* target, std::string_view what);

}  // namespace detail
}  // namespace tiptoe
