// Tweener: a node that tweens one value through an accessor, shaped by a plugin
// (internal to the part; the shortcut files and the manager build them).
//
// Access<V> says how to read and write the value: through plain functions of the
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
};

template <class V, class Plugin>
class Tweener final : public TweenNode {
 public:
  Tweener(Access<V> access, Plugin plugin)
      : TweenNode(false),
        setFn_(access.setFn),
        plugin_(std::move(plugin)),
        getFn_(access.getFn),
        functions_(std::move(access.functions)) {}

 protected:
  bool Setup(Object* target) override {
    V current{};
    if (getFn_) current = getFn_(target);
    else if (functions_ && functions_->get) current = functions_->get();
    plugin_.Setup(current, relative(), from());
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
    Write(target, EaseAt(f), pass);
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
  void Write(Object* target, float e, int64_t pass) {
    const V v = plugin_.At(e, IncrementSteps(pass));
    if (setFn_) setFn_(target, v);
    else if (functions_ && functions_->set) functions_->set(v);
    if constexpr (requires { plugin_.AfterSet(target, e); }) plugin_.AfterSet(target, e);
  }

  // The setter and the plugin's start and end come first: they are read with
  // the base's hot fields (see TweenNode's layout note).
  typename Access<V>::SetFn setFn_;
  Plugin plugin_;
  typename Access<V>::GetFn getFn_;
  std::unique_ptr<typename Access<V>::Functions> functions_;
};

}  // namespace engine::tween::detail
