// Tweener: a node that tweens one value through an accessor, shaped by a plugin
// (internal to the part; the shortcut files and the manager build them).
//
// Access<V> says how to read and write the value: through plain functions of the
// resolved target (shortcuts: the target is looked up through its Ref on every
// write, so a destroyed target is never touched) or through std::function
// getter and setter (the generic API). The local position and scale of a
// transform (and their axes), the common case, are also named by a field, which
// the tweener writes directly instead of through the setter function. A plugin
// turns the eased progress into a value: it takes the start value at Setup and
// answers At(progress, steps).
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/core/transform.h"
#include "engine/tween/lane.h"
#include "engine/tween/tween_node.h"
#include "engine/tween/value_math.h"
#include "engine/tween/value_plugins.h"

namespace engine::tween::detail {

// A transform value written without a call through a function pointer.
enum class TransformField : uint8_t { None, LocalPosition, LocalScale };

inline void WriteField(Transform* t, TransformField field, int /*axis*/, Vector3 v) {
  if (field == TransformField::LocalPosition) t->SetLocalPosition(v);
  else t->SetLocalScale(v);
}
inline void WriteField(Transform* t, TransformField field, int axis, float value) {
  const bool position = field == TransformField::LocalPosition;
  Vector3 v = position ? t->localPosition() : t->localScale();
  (axis == 0 ? v.x : (axis == 1 ? v.y : v.z)) = value;
  if (position) t->SetLocalPosition(v);
  else t->SetLocalScale(v);
}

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
  // Set beside getFn and setFn when they read and write this field of a Transform
  // (one axis of it for a float), so writes need not call setFn.
  TransformField field = TransformField::None;
  uint8_t axis = 0;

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
        field_(access.field),
        axis_(access.axis),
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
  bool FillLaneValues(LaneEntry& e, Object* target) const override {
    constexpr bool kPlain = std::is_same_v<Plugin, LerpPlugin<V>>;
    if constexpr (kPlain && (std::is_same_v<V, Vector3> || std::is_same_v<V, float>)) {
      // A field names a member of the target, a Transform (see Access).
      if (field_ == TransformField::LocalPosition) e.field = static_cast<Transform*>(target)->LocalPositionField();
      else if (field_ == TransformField::LocalScale) e.field = static_cast<Transform*>(target)->LocalScaleField();
      else return false;
      if constexpr (std::is_same_v<V, Vector3>) {
        e.axis = LaneEntry::kWhole;
        e.start = plugin_.start;
        e.end = plugin_.end;
      } else {
        e.axis = axis_;
        e.start.x = plugin_.start;
        e.end.x = plugin_.end;
      }
      return e.field != nullptr;
    } else {
      return false;
    }
  }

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
    if (!WriteTransformField(target, v)) {
      if (setFn_) setFn_(target, v);
      else if (functions_ && functions_->set) functions_->set(v);
    }
    if constexpr (requires { plugin_.AfterSet(target, e); }) plugin_.AfterSet(target, e);
  }
  bool WriteTransformField(Object* target, const V& v) {
    if constexpr (std::is_same_v<V, Vector3> || std::is_same_v<V, float>) {
      if (field_ == TransformField::None) return false;
      WriteField(static_cast<Transform*>(target), field_, axis_, v);
      return true;
    } else {
      return false;
    }
  }

  // The setter and the plugin's start and end come first: they are read with
  // the base's hot fields (see TweenNode's layout note).
  typename Access<V>::SetFn setFn_;
  TransformField field_;
  uint8_t axis_;
  Plugin plugin_;
  typename Access<V>::GetFn getFn_;
  std::unique_ptr<typename Access<V>::Functions> functions_;
};

}  // namespace engine::tween::detail
