// Tweener: a node that tweens one value through an accessor, shaped by a plugin
// (internal to the part; the shortcut files and the manager build them).
//
// Access<V> reads and writes the value either through plain functions of the
// resolved target (shortcuts: the target is looked up through its Ref on every
// write, so a destroyed target is never touched) or through std::function
// getter and setter (the generic API). A plugin turns the eased progress into a
// value: it takes the start value at Setup and answers At(progress, steps).
#pragma once

#include <functional>
#include <utility>

#include "engine/tween/tween_node.h"

namespace engine::tween::detail {

template <class V>
struct Access {
  using GetFn = V (*)(Object*);
  using SetFn = void (*)(Object*, const V&);
  GetFn getFn = nullptr;
  SetFn setFn = nullptr;
  std::function<V()> get;
  std::function<void(V)> set;

  V Get(Object* target) const {
    if (getFn) return getFn(target);
    return get ? get() : V{};
  }
  void Set(Object* target, const V& v) const {
    if (setFn) setFn(target, v);
    else set(v);
  }
};

template <class V, class Plugin>
class Tweener final : public TweenNode {
 public:
  Tweener(Access<V> access, Plugin plugin)
      : TweenNode(false), access_(std::move(access)), plugin_(std::move(plugin)) {}

 protected:
  bool Setup(Object* target) override {
    plugin_.Setup(access_.Get(target), relative(), from());
    return true;
  }
  void ApplyCycle(int64_t pass, double inCycle, bool) override {
    Object* target = nullptr;
    if (HasTarget()) {
      target = ResolveTarget();
      if (!target) {
        DieQuietly();
        return;
      }
    }
    const double length = cycle();
    float f = length > 0.0 ? static_cast<float>(inCycle / length) : 1.0f;
    if (Mirrored(pass)) f = 1.0f - f;
    const float e = EaseAt(f);
    access_.Set(target, plugin_.At(e, IncrementSteps(pass)));
    if constexpr (requires { plugin_.AfterSet(target, e); }) plugin_.AfterSet(target, e);
  }
  double Distance() const override { return plugin_.Distance(); }

 private:
  Access<V> access_;
  Plugin plugin_;
};

}  // namespace engine::tween::detail
