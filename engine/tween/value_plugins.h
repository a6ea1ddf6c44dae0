// The plain value plugins of Tweener (internal): straight interpolation of any
// value kind, and angles that honour a RotateMode.
#pragma once

#include <optional>
#include <utility>

#include "engine/tween/tween_def.h"
#include "engine/tween/value_math.h"

namespace engine::tween::detail {

// From the current value to `endValue` (added to it when relative; swapped for From).
template <class V>
struct LerpPlugin {
  V start{}, end{};  // read by every update
  V endValue{};
  std::optional<V> startValue;  // From with a value

  void SetStart(const V& v) { startValue = v; }
  void Setup(const V& current, bool relative, bool from) {
    const V target = relative ? Add(current, endValue) : endValue;
    if (startValue) Place(*startValue, target, false);
    else Place(current, target, from);
  }
  void Place(const V& current, const V& target, bool from) {
    start = from ? target : current;
    end = from ? current : target;
  }
  V At(float e, int64_t steps) const {
    if (steps == 0) return Lerp(start, end, e);
    const V change = Change(start, end);
    return Lerp(Shift(start, change, steps), Shift(end, change, steps), e);
  }
  double Distance() const { return detail::Distance(start, end); }
};

// Euler angles (a float for one axis, Vector3 for all three).
template <class V>
struct RotatePlugin {
  LerpPlugin<V> lerp;
  RotateMode mode = RotateMode::Shortest;

  void SetStart(const V& v) { lerp.SetStart(v); }
  void Setup(const V& current, bool relative, bool from) {
    const V begin = lerp.startValue ? *lerp.startValue : current;
    V target = lerp.endValue;
    if (relative || mode == RotateMode::Relative) target = Add(begin, target);
    else if (mode == RotateMode::Shortest) target = Shortest(begin, target);
    lerp.Place(begin, target, from && !lerp.startValue);
  }
  V At(float e, int64_t steps) const { return lerp.At(e, steps); }
  double Distance() const { return lerp.Distance(); }
};

}  // namespace engine::tween::detail
