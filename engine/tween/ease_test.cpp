/*
 * Checks EvaluateEase against two references, a table of constants and the tweeny library, and
 * AnimationCurve against Hermite values that can be worked by hand. The table test samples five
 * fixed times and demands exact ends; the tweeny test fills in the interior, so a slip between the
 * quarter points shows up too. The flash eases have a table of their own because their shape
 * depends on a flash count and a fade. The tests share nothing but constant tables, so their order
 * doesn't matter.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>
#include <tweeny/easing.h>

#include <cmath>
#include <vector>

#include "engine/tween/animation_curve.h"

namespace engine::tween {
namespace {

// Quarters are exact in binary, so the sample times bring in no rounding. Column i of an expected
// array belongs to kT[i]; the arrays and the loops over them use the length 5 directly, so they
// must change together.
constexpr float kT[5] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};

struct EaseRow {
  Ease ease;
  float expected[5];  // published (Penner) formulas at kT, computed in double precision
};

const std::vector<EaseRow> kPenner = {
    {Ease::Linear, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
    {Ease::InSine, {0.0f, 0.07612047f, 0.2928932f, 0.6173166f, 1.0f}},
    {Ease::OutSine, {0.0f, 0.3826834f, 0.7071068f, 0.9238795f, 1.0f}},
    {Ease::InOutSine, {0.0f, 0.1464466f, 0.5f, 0.8535534f, 1.0f}},
    {Ease::InQuad, {0.0f, 0.0625f, 0.25f, 0.5625f, 1.0f}},
    {Ease::OutQuad, {0.0f, 0.4375f, 0.75f, 0.9375f, 1.0f}},
    {Ease::InOutQuad, {0.0f, 0.125f, 0.5f, 0.875f, 1.0f}},
    {Ease::InCubic, {0.0f, 0.015625f, 0.125f, 0.421875f, 1.0f}},
    {Ease::OutCubic, {0.0f, 0.578125f, 0.875f, 0.984375f, 1.0f}},
    {Ease::InOutCubic, {0.0f, 0.0625f, 0.5f, 0.9375f, 1.0f}},
    {Ease::InQuart, {0.0f, 0.00390625f, 0.0625f, 0.3164062f, 1.0f}},
    {Ease::OutQuart, {0.0f, 0.6835938f, 0.9375f, 0.9960938f, 1.0f}},
    {Ease::InOutQuart, {0.0f, 0.03125f, 0.5f, 0.96875f, 1.0f}},
    {Ease::InQuint, {0.0f, 0.0009765625f, 0.03125f, 0.2373047f, 1.0f}},
    {Ease::OutQuint, {0.0f, 0.7626953f, 0.96875f, 0.9990234f, 1.0f}},
    {Ease::InOutQuint, {0.0f, 0.015625f, 0.5f, 0.984375f, 1.0f}},
    {Ease::InExpo, {0.0f, 0.005524272f, 0.03125f, 0.1767767f, 1.0f}},
    {Ease::OutExpo, {0.0f, 0.8232233f, 0.96875f, 0.9944757f, 1.0f}},
    {Ease::InOutExpo, {0.0f, 0.015625f, 0.5f, 0.984375f, 1.0f}},
    {Ease::InCirc, {0.0f, 0.03175416f, 0.1339746f, 0.3385622f, 1.0f}},
    {Ease::OutCirc, {0.0f, 0.6614378f, 0.8660254f, 0.9682458f, 1.0f}},
    {Ease::InOutCirc, {0.0f, 0.0669873f, 0.5f, 0.9330127f, 1.0f}},
    {Ease::InElastic, {0.0f, -0.005524272f, -0.015625f, 0.08838835f, 1.0f}},
    {Ease::OutElastic, {0.0f, 0.9116117f, 1.015625f, 1.005524f, 1.0f}},
    {Ease::InOutElastic, {0.0f, 0.01196944f, 0.5f, 0.9880306f, 1.0f}},
    {Ease::InBack, {0.0f, -0.06413656f, -0.0876975f, 0.1825903f, 1.0f}},
    {Ease::OutBack, {0.0f, 0.8174097f, 1.087697f, 1.064137f, 1.0f}},
    {Ease::InOutBack, {0.0f, -0.09968184f, 0.5f, 1.099682f, 1.0f}},
    {Ease::InBounce, {0.0f, 0.02734375f, 0.234375f, 0.5273438f, 1.0f}},
    {Ease::OutBounce, {0.0f, 0.4726562f, 0.765625f, 0.9726562f, 1.0f}},
    {Ease::InOutBounce, {0.0f, 0.1171875f, 0.5f, 0.8828125f, 1.0f}},
};

TEST(Tween_Ease, PennerSetMatchesThePublishedFormulas) {
  for (const EaseRow& row : kPenner) {
    for (int i = 0; i < 5; ++i) {
      // The tolerance is absolute and covers float rounding as well as the rounded digits in the
      // table. The name and time go into the message because one test walks the whole table.
      EXPECT_NEAR(EvaluateEase(row.ease, kT[i]), row.expected[i], 2e-6f) << EaseName(row.ease) << " at t=" << kT[i];
    }
    // The ends are exact, so a tween lands on its end value bit for bit.
    EXPECT_EQ(EvaluateEase(row.ease, 0.0f), 0.0f) << EaseName(row.ease);
    EXPECT_EQ(EvaluateEase(row.ease, 1.0f), 1.0f) << EaseName(row.ease);
  }
}

// A second opinion from an independent implementation (test-only peer).
TEST(Tween_Ease, AgreesWithTweenyAtInteriorPoints) {
  using E = tweeny::easing;
  // The lambdas capture nothing, so they convert to plain function pointers and easings of
  // different types fit in one array. Running from 0 to 1 makes tweeny return the eased progress
  // itself, comparable with EvaluateEase without scaling.
  struct Peer {
    Ease ease;
    float (*run)(float);
  };
  const Peer peers[] = {
      {Ease::InSine, [](float p) { return E::sinusoidalIn.run(p, 0.0f, 1.0f); }},
      {Ease::OutSine, [](float p) { return E::sinusoidalOut.run(p, 0.0f, 1.0f); }},
      {Ease::InOutSine, [](float p) { return E::sinusoidalInOut.run(p, 0.0f, 1.0f); }},
      {Ease::InQuad, [](float p) { return E::quadraticIn.run(p, 0.0f, 1.0f); }},
      {Ease::OutQuad, [](float p) { return E::quadraticOut.run(p, 0.0f, 1.0f); }},
      {Ease::InOutQuad, [](float p) { return E::quadraticInOut.run(p, 0.0f, 1.0f); }},
      {Ease::InCubic, [](float p) { return E::cubicIn.run(p, 0.0f, 1.0f); }},
      {Ease::OutCubic, [](float p) { return E::cubicOut.run(p, 0.0f, 1.0f); }},
      {Ease::InOutCubic, [](float p) { return E::cubicInOut.run(p, 0.0f, 1.0f); }},
      {Ease::InQuart, [](float p) { return E::quarticIn.run(p, 0.0f, 1.0f); }},
      {Ease::OutQuart, [](float p) { return E::quarticOut.run(p, 0.0f, 1.0f); }},
      {Ease::InOutQuart, [](float p) { return E::quarticInOut.run(p, 0.0f, 1.0f); }},
      {Ease::InQuint, [](float p) { return E::quinticIn.run(p, 0.0f, 1.0f); }},
      {Ease::OutQuint, [](float p) { return E::quinticOut.run(p, 0.0f, 1.0f); }},
      {Ease::InOutQuint, [](float p) { return E::quinticInOut.run(p, 0.0f, 1.0f); }},
      {Ease::InExpo, [](float p) { return E::exponentialIn.run(p, 0.0f, 1.0f); }},
      {Ease::OutExpo, [](float p) { return E::exponentialOut.run(p, 0.0f, 1.0f); }},
      {Ease::InOutExpo, [](float p) { return E::exponentialInOut.run(p, 0.0f, 1.0f); }},
      {Ease::InCirc, [](float p) { return E::circularIn.run(p, 0.0f, 1.0f); }},
      {Ease::OutCirc, [](float p) { return E::circularOut.run(p, 0.0f, 1.0f); }},
      {Ease::InOutCirc, [](float p) { return E::circularInOut.run(p, 0.0f, 1.0f); }},
      {Ease::InElastic, [](float p) { return E::elasticIn.run(p, 0.0f, 1.0f); }},
      {Ease::OutElastic, [](float p) { return E::elasticOut.run(p, 0.0f, 1.0f); }},
      {Ease::InOutElastic, [](float p) { return E::elasticInOut.run(p, 0.0f, 1.0f); }},
      {Ease::InBack, [](float p) { return E::backIn.run(p, 0.0f, 1.0f); }},
      {Ease::OutBack, [](float p) { return E::backOut.run(p, 0.0f, 1.0f); }},
      {Ease::InOutBack, [](float p) { return E::backInOut.run(p, 0.0f, 1.0f); }},
      {Ease::InBounce, [](float p) { return E::bounceIn.run(p, 0.0f, 1.0f); }},
      {Ease::OutBounce, [](float p) { return E::bounceOut.run(p, 0.0f, 1.0f); }},
      {Ease::InOutBounce, [](float p) { return E::bounceInOut.run(p, 0.0f, 1.0f); }},
  };
  for (const Peer& peer : peers) {
    // Repeated adding gives 0.05 to about 0.95, 19 samples. The bound of 0.99 lies well clear of
    // both 0.95 and 1.0, so the accumulated rounding can neither drop the last sample nor add one
    // at the end. The tolerance is wider than for the table, as both sides here are rounded float
    // results.
    for (float t = 0.05f; t < 0.99f; t += 0.05f) {
      EXPECT_NEAR(EvaluateEase(peer.ease, t), peer.run(t), 2e-5f) << EaseName(peer.ease) << " at t=" << t;
    }
  }
}

TEST(Tween_Ease, FlashFamilyFollowsItsDocumentedShape) {
  // The progress climbs to 1 and falls back to 0 in turn, one leg per flash, so an odd count ends
  // at 1 and an even one at 0. The fade pulls the value towards that end by fade * t.
  struct FlashRow {
    Ease ease;
    float flashes, fade;
    float expected[5];
  };
  // Flash with 3 flashes and fade 0.5 at t = 0.25: 0.25 * 3 = 0.75 up the first leg, then 0.125 of
  // the way to 1, 0.75 + 0.125 * 0.25 = 0.78125. InFlash squares the leg first: 0.5625 + 0.125 *
  // 0.4375 = 0.6171875. With 6 flashes and fade 1, t = 0.25 is half way down the second leg, 0.5,
  // and a quarter of that is faded away: 0.375.
  const FlashRow rows[] = {
      {Ease::Flash, 3, 0.5f, {0.0f, 0.78125f, 0.625f, 0.53125f, 1.0f}},
      {Ease::Flash, 6, 1.0f, {0.0f, 0.375f, 0.5f, 0.125f, 0.0f}},
      {Ease::InFlash, 3, 0.5f, {0.0f, 0.6171875f, 0.8125f, 0.4140625f, 1.0f}},
      {Ease::InFlash, 6, 1.0f, {0.0f, 0.5625f, 0.5f, 0.0625f, 0.0f}},
      {Ease::OutFlash, 3, 0.5f, {0.0f, 0.9453125f, 0.4375f, 0.6484375f, 1.0f}},
      {Ease::OutFlash, 6, 1.0f, {0.0f, 0.1875f, 0.5f, 0.1875f, 0.0f}},
      {Ease::InOutFlash, 3, 0.5f, {0.0f, 0.890625f, 0.625f, 0.453125f, 1.0f}},
      {Ease::InOutFlash, 6, 1.0f, {0.0f, 0.375f, 0.5f, 0.125f, 0.0f}},
  };
  for (const FlashRow& row : rows)
    for (int i = 0; i < 5; ++i)
      EXPECT_NEAR(EvaluateEase(row.ease, kT[i], row.flashes, row.fade), row.expected[i], 1e-6f)
          << EaseName(row.ease) << " x" << row.flashes << " at t=" << kT[i];
  // One flash without fading is a plain move to the end.
  EXPECT_FLOAT_EQ(EvaluateEase(Ease::Flash, 0.4f), 0.4f);
}

TEST(Tween_Ease, ParametersAndBadInput) {
  // Back overshoot and elastic amplitude/period change the curve.
  EXPECT_GT(EvaluateEase(Ease::OutBack, 0.5f, 3.0f), EvaluateEase(Ease::OutBack, 0.5f));
  // Only a difference is asked for here, so this shows that the two parameters are used, not that
  // the resulting curve is right.
  EXPECT_NE(EvaluateEase(Ease::OutElastic, 0.3f, 2.0f, 0.5f), EvaluateEase(Ease::OutElastic, 0.3f));
  // An elastic period of 0 would divide by zero: the default period is used.
  EXPECT_FLOAT_EQ(EvaluateEase(Ease::OutElastic, 0.3f, kEaseDefault, 0.0f), EvaluateEase(Ease::OutElastic, 0.3f));
  // Outside 0..1 and NaN are clamped; Unset is the documented default, OutQuad.
  EXPECT_EQ(EvaluateEase(Ease::OutBack, -2.0f), 0.0f);
  // OutBack and InBack overshoot inside 0..1, so the time has to be clamped before the formula
  // runs; the formula itself would give values far from the ends.
  EXPECT_EQ(EvaluateEase(Ease::InBack, 7.0f), 1.0f);
  // NaN compares false with any number, so a clamp made of plain < and > tests would let it
  // through; the start value is expected instead.
  EXPECT_EQ(EvaluateEase(Ease::InQuad, std::nanf("")), 0.0f);
  EXPECT_EQ(EvaluateEase(Ease::Unset, 0.25f), EvaluateEase(Ease::OutQuad, 0.25f));
  EXPECT_STREQ(EaseName(Ease::InOutFlash), "InOutFlash");
  // A number without an ease of its own still gets a printable name, so messages can be built from
  // any value.
  EXPECT_STREQ(EaseName(static_cast<Ease>(999)), "Unset");
}

TEST(Tween_Curve, HermiteSegmentsStepsAndEnds) {
  // Tangents of 1 at both ends of a 0..1 segment make the straight line.
  AnimationCurve line{{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}};
  // At s = 0.3 the end value contributes 0.216, the left tangent 0.147 and the right one -0.063,
  // which add up to 0.3.
  EXPECT_NEAR(line.Evaluate(0.3f), 0.3f, 1e-6f);
  // Flat tangents give smoothstep: 3s^2 - 2s^3.
  AnimationCurve smooth{{1.0f, 1.0f}, {0.0f, 0.0f}};  // given out of order: sorted
  // Keys given by time and value alone have flat tangents: 3 * 0.0625 - 2 * 0.015625 = 0.15625.
  EXPECT_NEAR(smooth.Evaluate(0.25f), 0.15625f, 1e-6f);
  // Before the first key and after the last the end values hold.
  EXPECT_EQ(smooth.Evaluate(-1.0f), 0.0f);
  EXPECT_EQ(smooth.Evaluate(5.0f), 1.0f);
  // An infinite tangent holds the left value until the next key.
  AnimationCurve step{{0.0f, 0.2f, 0.0f, INFINITY}, {1.0f, 0.8f}};
  // Equality is meant: the held value comes back untouched, where Hermite arithmetic with an
  // infinite tangent would yield infinity or NaN.
  EXPECT_EQ(step.Evaluate(0.99f), 0.2f);
  // The key's own time already belongs to the new value, so the step falls exactly on the key.
  EXPECT_EQ(step.Evaluate(1.0f), 0.8f);
  // A curve that leaves and comes back (ends where it began).
  AnimationCurve bump{{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}};
  // A key's value is hit exactly although two segments meet there.
  EXPECT_EQ(bump.Evaluate(0.5f), 1.0f);
  EXPECT_EQ(bump.Evaluate(1.0f), 0.0f);
  // A curve without keys evaluates to 0 instead of reading a first key.
  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
}

}  // namespace
}  // namespace engine::tween
