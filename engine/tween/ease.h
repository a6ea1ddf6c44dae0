// Eases: every curve a tween can follow, as one table of pure functions.
//
// An ease maps the elapsed fraction t of a tween (0..1) to its progress (0 at
// t = 0, 1 at t = 1; Back and Elastic overshoot on the way, the Flash family
// may end at 0). EvaluateEase is the public entry: game code calls it directly
// to shape its own motion. Pure and thread-safe.
//
// Parameters (NaN = the ease's default):
//   Back     overshoot: how far it overshoots (default 1.70158).
//   Elastic  overshoot = amplitude (default 1; below 1 counts as 1), period
//            (default 0.3; 0.45 for InOutElastic).
//   Flash    overshoot = the number of flashes (legs to the end value and back,
//            rounded, at least 1; default 1): an odd number ends at the end
//            value, an even one where it began. period in 0..1 fades the
//            flashes towards the end (0 keeps them at full height, 1 fades them
//            out linearly; default 0). Flash legs are linear, InFlash legs
//            accelerate, OutFlash legs decelerate, InOutFlash legs do both.
//
// The default ease of tweens that name none is OutQuad; the tween manager can
// change it (TweenManager::SetDefaultEase). Sequences run Linear unless told.
#pragma once

#include <limits>

namespace engine::tween {

enum class Ease {
  Unset,  // the manager's default ease (OutQuad unless changed)
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
  Flash, InFlash, OutFlash, InOutFlash,
  Count
};

inline constexpr float kEaseDefault = std::numeric_limits<float>::quiet_NaN();
inline constexpr float kBackOvershoot = 1.70158f;
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Progress of `ease` at fraction t (clamped to 0..1). Unset evaluates as the
// documented default, OutQuad. A NaN t counts as 0.
float EvaluateEase(Ease ease, float t, float overshoot = kEaseDefault, float period = kEaseDefault);

// The name of an ease as written in scene data and logs ("OutBack"); "Unset" for Unset.
const char* EaseName(Ease ease);

namespace detail {
// One entry of the table: the parameters are already resolved (never NaN).
using EaseFn = float (*)(float t, float overshoot, float period);
EaseFn EaseFunction(Ease ease);
// Fills NaN parameters with the ease's defaults.
void ResolveEaseParams(Ease ease, float& overshoot, float& period);
// Progress at t = 1 (0 for an even number of flashes, else 1).
float EaseEndValue(Ease ease, float overshoot);

// The default ease, inline for the tween update; the table's entry is this one.
inline float OutQuadEase(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }
// `fn` (the table's entry for `ease`) at t, without the call for the default
// ease and Linear (two tests: more would become a jump through a table again).
inline float EaseInline(Ease ease, EaseFn fn, float t, float overshoot, float period) {
  if (ease == Ease::OutQuad) return OutQuadEase(t);
  if (ease == Ease::Linear) return t;
  return fn(t, overshoot, period);
}
}  // namespace detail

}  // namespace engine::tween
