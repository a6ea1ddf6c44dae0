/*
 * Maps a fraction to eased progress through a table of functions indexed by Ease. EvaluateEase
 * fills in NaN parameters, answers both ends itself and calls the table's function only for t
 * strictly between 0 and 1. EaseFunction hands out the same function without those steps, so its
 * caller has to resolve the parameters first. All the functions share one signature but read the
 * last two arguments in their own way: as overshoot, as amplitude and period, or as flash count
 * and fade.
 */
#include "engine/tween/ease.h"

#include <array>
#include <cmath>

namespace engine::tween {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi / 2.0f;
constexpr float kTwoPi = kPi * 2.0f;

float Linear(float t, float, float) { return t; }

float InSine(float t, float, float) { return 1.0f - std::cos(t * kHalfPi); }
float OutSine(float t, float, float) { return std::sin(t * kHalfPi); }
float InOutSine(float t, float, float) { return -(std::cos(kPi * t) - 1.0f) / 2.0f; }

// The polynomial family: In is t^n, Out mirrors it, InOut joins both halves.
template <int N> float Pow(float x) {
  float r = x;
  for (int i = 1; i < N; ++i) r *= x;
  return r;
}
template <int N> float InPow(float t, float, float) { return Pow<N>(t); }
// Uses the inline version from the header, so the table and EaseInline give the same result for
// this ease.
float OutQuad(float t, float, float) { return detail::OutQuadEase(t); }
template <int N> float OutPow(float t, float, float) { return 1.0f - Pow<N>(1.0f - t); }
template <int N> float InOutPow(float t, float, float) {
  return t < 0.5f ? Pow<N>(2.0f * t) / 2.0f : 1.0f - Pow<N>(-2.0f * t + 2.0f) / 2.0f;
}

// The formula alone gives 2^-10, about 0.001, at t = 0; the test makes the start exact. OutExpo
// does the same for its end.
float InExpo(float t, float, float) { return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f); }
float OutExpo(float t, float, float) { return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t); }
float InOutExpo(float t, float, float) {
  if (t == 0.0f || t == 1.0f) return t;
  return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
}

// Relies on t within 0..1: beyond 1 the root would be taken of a negative number and give NaN.
float InCirc(float t, float, float) { return 1.0f - std::sqrt(1.0f - t * t); }
float OutCirc(float t, float, float) { return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f)); }
float InOutCirc(float t, float, float) {
  return t < 0.5f ? (1.0f - std::sqrt(1.0f - (2.0f * t) * (2.0f * t))) / 2.0f
                  : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
}

// Elastic after Penner: amplitude a (at least 1), period p; s is the phase shift.
float ElasticShift(float& a, float p) {
  // The amplitude is raised in the caller's variable too, so this must run before a is used. Below
  // 1, asin(1 / a) would be undefined; at exactly 1 it is a quarter turn, which gives the same p /
  // 4.
  if (a < 1.0f) {
    a = 1.0f;
    return p / 4.0f;
  }
  return p / kTwoPi * std::asin(1.0f / a);
}
float InElastic(float t, float a, float p) {
  float s = ElasticShift(a, p);
  float u = t - 1.0f;
  // At t = 1 the shift makes the sine equal -1 / a, so the result is 1 whatever the amplitude.
  return -(a * std::pow(2.0f, 10.0f * u) * std::sin((u - s) * kTwoPi / p));
}
float OutElastic(float t, float a, float p) {
  float s = ElasticShift(a, p);
  return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / p) + 1.0f;
}
float InOutElastic(float t, float a, float p) {
  float s = ElasticShift(a, p);
  float u = 2.0f * t - 1.0f;
  if (u < 0.0f) return -0.5f * (a * std::pow(2.0f, 10.0f * u) * std::sin((u - s) * kTwoPi / p));
  return a * std::pow(2.0f, -10.0f * u) * std::sin((u - s) * kTwoPi / p) * 0.5f + 1.0f;
}

// Negative while t < s / (s + 1), which for the default overshoot is up to about 0.63; this is the
// pull back before the start.
float InBack(float t, float s, float) { return t * t * ((s + 1.0f) * t - s); }
float OutBack(float t, float s, float) {
  float u = t - 1.0f;
  return u * u * ((s + 1.0f) * u + s) + 1.0f;
}
float InOutBack(float t, float s, float) {
  float s2 = s * 1.525f;
  float u = 2.0f * t;
  if (u < 1.0f) return u * u * ((s2 + 1.0f) * u - s2) / 2.0f;
  // Moves the second half to u from -1 to 0, so that it ends at 2 / 2 = 1.
  u -= 2.0f;
  return (u * u * ((s2 + 1.0f) * u + s2) + 2.0f) / 2.0f;
}

// Four parabolas of equal curvature, with t shifted to the centre of the current one. They meet at
// height 1: at t = 1 / d the first gives n / (d * d) = 1, and the second gives 0.25 + 0.75.
float OutBounce(float t, float, float) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
float InBounce(float t, float o, float p) { return 1.0f - OutBounce(1.0f - t, o, p); }
float InOutBounce(float t, float o, float p) {
  return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t, o, p)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f, o, p)) / 2.0f;
}

// Flash: `count` legs, alternately towards the end value and back, each shaped by
// Leg; the distance from the final value shrinks by (1 - fade * t).
int FlashCount(float overshoot) {
  // Rounds first, so 2.4 counts as 2 and 0.2 as 1. The upper limit keeps the cast within int, but
  // a NaN passes both tests, so the parameter must be resolved before this is called.
  float n = std::round(overshoot);
  return n < 1.0f ? 1 : (n > 1e6f ? 1000000 : static_cast<int>(n));
}
// With 3 flashes at t = 0.5, scaled is 1.5: leg 1, halfway, running back, so a linear wave is 0.5.
// The final value is 1, and with fade 1 the distance of -0.5 is halved, giving 0.75.
template <float (*Leg)(float)> float FlashFamily(float t, float overshoot, float period) {
  const int n = FlashCount(overshoot);
  const float fade = period < 0.0f ? 0.0f : (period > 1.0f ? 1.0f : period);
  float scaled = t * static_cast<float>(n);
  int leg = static_cast<int>(scaled);
  // At t = 1 scaled equals n; staying on the last leg evaluates its end instead of the start of a
  // leg that does not exist.
  if (leg >= n) leg = n - 1;
  float shaped = Leg(scaled - static_cast<float>(leg));
  float wave = (leg % 2 == 0) ? shaped : 1.0f - shaped;
  float final = (n % 2 == 1) ? 1.0f : 0.0f;
  return final + (wave - final) * (1.0f - fade * t);
}
float LegLinear(float u) { return u; }
float LegIn(float u) { return u * u; }
float LegOut(float u) { return u * (2.0f - u); }
float LegInOut(float u) { return u < 0.5f ? 2.0f * u * u : 1.0f - (-2.0f * u + 2.0f) * (-2.0f * u + 2.0f) / 2.0f; }

// Rows must follow the order of the Ease enum, since name and function are found by position
// alone. Too many rows fail to compile, but too few leave null entries at the end.
struct Entry {
  const char* name;
  detail::EaseFn fn;
};

// Indexed by Ease; Unset evaluates as the documented default.
constexpr std::array<Entry, static_cast<size_t>(Ease::Count)> kTable{{
    {"Unset", OutQuad},
    {"Linear", Linear},
    {"InSine", InSine}, {"OutSine", OutSine}, {"InOutSine", InOutSine},
    {"InQuad", InPow<2>}, {"OutQuad", OutQuad}, {"InOutQuad", InOutPow<2>},
    {"InCubic", InPow<3>}, {"OutCubic", OutPow<3>}, {"InOutCubic", InOutPow<3>},
    {"InQuart", InPow<4>}, {"OutQuart", OutPow<4>}, {"InOutQuart", InOutPow<4>},
    {"InQuint", InPow<5>}, {"OutQuint", OutPow<5>}, {"InOutQuint", InOutPow<5>},
    {"InExpo", InExpo}, {"OutExpo", OutExpo}, {"InOutExpo", InOutExpo},
    {"InCirc", InCirc}, {"OutCirc", OutCirc}, {"InOutCirc", InOutCirc},
    {"InElastic", InElastic}, {"OutElastic", OutElastic}, {"InOutElastic", InOutElastic},
    {"InBack", InBack}, {"OutBack", OutBack}, {"InOutBack", InOutBack},
    {"InBounce", InBounce}, {"OutBounce", OutBounce}, {"InOutBounce", InOutBounce},
    {"Flash", FlashFamily<LegLinear>}, {"InFlash", FlashFamily<LegIn>},
    {"OutFlash", FlashFamily<LegOut>}, {"InOutFlash", FlashFamily<LegInOut>},
}};

// These range tests depend on each family standing together in the enum.
bool IsFlash(Ease e) { return e >= Ease::Flash && e <= Ease::InOutFlash; }
bool IsElastic(Ease e) { return e >= Ease::InElastic && e <= Ease::InOutElastic; }

// Count and values outside the enum, negative ones included, fall back to entry 0, which is Unset.
size_t Index(Ease e) {
  auto i = static_cast<size_t>(e);
  return i < kTable.size() ? i : 0;
}

}  // namespace

namespace detail {

EaseFn EaseFunction(Ease ease) { return kTable[Index(ease)].fn; }

void ResolveEaseParams(Ease ease, float& overshoot, float& period) {
  if (std::isnan(overshoot)) overshoot = IsElastic(ease) ? 1.0f : (IsFlash(ease) ? 1.0f : kBackOvershoot);
  if (std::isnan(period)) period = ease == Ease::InOutElastic ? 0.45f : (IsElastic(ease) ? 0.3f : 0.0f);
  // The elastic functions divide by the period, so zero or a negative value is replaced by the
  // default as well.
  if (IsElastic(ease) && period <= 0.0f) period = ease == Ease::InOutElastic ? 0.45f : 0.3f;
}

float EaseEndValue(Ease ease, float overshoot) {
  return IsFlash(ease) && FlashCount(overshoot) % 2 == 0 ? 0.0f : 1.0f;
}

}  // namespace detail

float EvaluateEase(Ease ease, float t, float overshoot, float period) {
  // Must come before the end test, because EaseEndValue rounds the overshoot to a flash count and
  // cannot take NaN.
  detail::ResolveEaseParams(ease, overshoot, period);
  // The ends are answered here because some formulas only come close to them; OutElastic, for one,
  // leaves a small rounding or decay remainder at t = 1.
  if (!(t > 0.0f)) return 0.0f;  // also NaN
  if (t >= 1.0f) return detail::EaseEndValue(ease, overshoot);
  return kTable[Index(ease)].fn(t, overshoot, period);
}

const char* EaseName(Ease ease) { return kTable[Index(ease)].name; }

}  // namespace engine::tween
