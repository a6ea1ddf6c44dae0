/*
 * Evaluates a gradient by sampling its colour keys and alpha keys separately and joining the
 * results. SetKeys sorts both lists, which Sample's binary search relies on; code that fills the
 * public lists directly must keep them sorted.
 */
#include "engine/particles/gradient.h"

#include <algorithm>

namespace engine {
namespace {

// Value of sorted keys at `t`, by their `time` and the `get` of each key.
template <class Key, class V, class Get>
V Sample(const std::vector<Key>& keys, float t, V none, GradientMode mode, Get get) {
  if (keys.empty()) return none;
  if (t <= keys.front().time) return get(keys.front());
  if (t >= keys.back().time) return get(keys.back());
  // The end checks above leave `t` strictly between the first and last times, so `right` is
  // neither begin nor end. For keys at 0.2 and 0.6, blending at t = 0.3 gives s = 0.25.
  auto right = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Key& k) { return x < k.time; });
  const Key& k1 = *right;
  const Key& k0 = *(right - 1);
  if (mode == GradientMode::Fixed) return get(k1);
  float span = k1.time - k0.time;
  float s = span > 0 ? (t - k0.time) / span : 1.0f;
  return get(k0) * (1 - s) + get(k1) * s;
}

}  // namespace

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
  colorKeys = std::move(colors);
  alphaKeys = std::move(alphas);
  std::stable_sort(colorKeys.begin(), colorKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
  std::stable_sort(alphaKeys.begin(), alphaKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float time) const {
  // The alpha of a colour key is dropped; only the alpha keys count.
  Color rgb = Sample(colorKeys, time, Color::White(), mode, [](const GradientColorKey& k) { return k.color; });
  float a = Sample(alphaKeys, time, 1.0f, mode, [](const GradientAlphaKey& k) { return k.alpha; });
  return {rgb.r, rgb.g, rgb.b, a};
}

}  // namespace engine
