// AnimationCurve: a keyframed curve from scene data, used as the ease of a tween
// (the curve maps the elapsed fraction 0..1 of the tween to its progress).
//
// Keys are kept sorted by time. Between two keys the curve is a cubic Hermite
// segment shaped by the left key's out-tangent and the right key's in-tangent
// (slopes in value per unit of time); an infinite tangent holds the left value
// until the next key (a step). Before the first key and after the last the curve
// holds the end values. An empty curve evaluates to 0. Plain value type.
//
// Scene data writes a curve as {"keys": [{"time": 0, "value": 0, "inTangent": 0,
// "outTangent": 2}, ...]}, or as the bare key list, a key also as
// [time, value, inTangent, outTangent] (missing tangents are 0). Include
// "engine/tween/scene_fields.h" where a component registers such a field.
#pragma once

#include <initializer_list>
#include <vector>

namespace engine::tween {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
  constexpr bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(std::vector<Keyframe> keys);

  float Evaluate(float time) const;
  void AddKey(Keyframe key);
  const std::vector<Keyframe>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }
  bool operator==(const AnimationCurve&) const = default;

 private:
  void Sort();
  std::vector<Keyframe> keys_;
};

}  // namespace engine::tween
