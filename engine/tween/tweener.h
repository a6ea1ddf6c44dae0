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
#include <memory>
#include <utility>
#include <variant>

#include "engine/tween/tween_node.h"

namespace engine::tween::detail {

template <class V>
struct Access {
  using GetFn = V (*)(Object*);
  using SetFn = void (*)(Object*, V);  // by value: small values travel in registers
  struct Functions {
    std::function<V()> get;
    std::function<void(V)> set;
  };
  SetFn setFn = nullptr;  // first: it shares a cache line with the base's hot fields
  GetFn getFn = nullptr;
  std::unique_ptr<Functions> functions;  // the generic form only

  static Access Of(std::function<V()> get, std::function<void(V)> set) {
    Access a;
    a.functions = std::make_unique<Functions>(Functions{std::move(get), std::move(set)});
    return a;
  }
  V Get(Object* target) const {
    if (getFn) return getFn(target);
    return functions && functions->get ? functions->get() : V{};
  }
  void Set(Object* target, V v) const {
    if (setFn) setFn(target, v);
    else if (functions && functions->set) functions->set(v);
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
    float f = PassFraction(inCycle);
    if (Mirrored(pass)) f = 1.0f - f;
    const float e = EaseAt(f);
    access_.Set(target, plugin_.At(e, IncrementSteps(pass)));
    if constexpr (requires { plugin_.AfterSet(target, e); }) plugin_.AfterSet(target, e);
  }
  double Distance() const override { return plugin_.Distance(); }

 public:
  bool AcceptFromValue(const FromValue& value) override {
    if constexpr (requires(V v) { plugin_.SetStart(v); }) {
      if (const V* v = std::get_if<V>(&value)) {
        plugin_.SetStart(*v);
        return true;
      }
    }
    return false;
  }

 private:
  // The setter and the plugin's start and end come first: they are read with
  // the base's hot fields (see TweenNode's layout note).
  Access<V> access_;
  Plugin plugin_;
};

}  // namespace engine::tween::detail
