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

// A plain tween of a transform's local position or scale (or one axis of it)
// in the manager's lane: moved without reading its node or resolving its
// target, value for value as the node's own path would. What every move reads
// is here, packed; what a new pass and the less common eases read is in LaneTiming.
struct LaneEntry {
  double pos = 0.0, passStart = 0.0, passEnd = 0.0, invCycle = 0.0;
  Vector3* field = nullptr;  // the transform's own field (nothing watches it)
  Vector3 start{}, end{};    // x alone for an axis
  // 1 when the pass runs mirrored, else 0: |mirror - f| is 1 - f or f exactly
  // (f lies in 0..1), without a branch that yoyo tweens of mixed lengths mispredict.
  float mirror = 0.0f;
  Ease ease = Ease::Linear;
  uint8_t axis = 0;  // kWhole for all three
  bool unscaled = false;
  static constexpr uint8_t kWhole = 3;
};

struct LaneTiming {
  EaseFn easeFn = nullptr;
  float overshoot = 0.0f, period = 0.0f, easeEnd = 1.0f;
  bool yoyo = false;
  bool crosses = false;  // a new pass needs nothing but new bounds (not incremental)
  double delay = 0.0, cycle = 0.0, span = 0.0;
  int64_t pass = 0, last = 0;
};

// A later pass that the lane enters as the node's SeekSlow would (the passes in
// between are overwritten unseen, as nothing runs between them): sets the new
// bounds and answers the time into the pass; false (nothing changed) when the
// node's own path must take it (an end, an incremental loop).
bool EnterLanePass(LaneEntry& e, LaneTiming& x, double to, double& inPass);

// The node's short path at `to`; false leaves the entry to the node's own path.
[[gnu::always_inline]] inline bool MoveInLane(LaneEntry& e, LaneTiming& x, double to) {
  double inPass = to - e.passStart;
  if (!(to >= e.passStart && to < e.passEnd) && !EnterLanePass(e, x, to, inPass)) return false;
  e.pos = to;
  const float f = std::fabs(e.mirror - static_cast<float>(inPass * e.invCycle));
  // The node's EaseAt; OutQuad and Linear give 0 at 0 and 1 at 1 without its clamps.
  float v;
  if (e.ease == Ease::OutQuad) v = OutQuadEase(f);
  else if (e.ease == Ease::Linear) v = f;
  else if (!(f > 0.0f)) v = 0.0f;
  else if (f >= 1.0f) v = x.easeEnd;
  else v = x.easeFn(f, x.overshoot, x.period);
  if (e.axis == LaneEntry::kWhole) {
    *e.field = Lerp(e.start, e.end, v);
  } else {
    Vector3 w = *e.field;
    (e.axis == 0 ? w.x : (e.axis == 1 ? w.y : w.z)) = Lerp(e.start.x, e.end.x, v);
    *e.field = w;
  }
  return true;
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
