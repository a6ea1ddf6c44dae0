/*
 * Reads curves and enums through the field codecs, with a loader that resolves no objects. One
 * curve variable goes through all three reads, so the failing one can be checked against the keys
 * left before it.
 */
#include "engine/tween/scene_fields.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"

namespace engine::tween {
namespace {

struct NoScene : FieldLoader {
  GameObject* ResolvePath(const std::string&) override { return nullptr; }
};

TEST(Tween_SceneFields, CurvesAndEasesFromSceneData) {
  NoScene ctx;
  ctx.where = "scene Test, object Guide";
  AnimationCurve curve;
  FieldCodec<AnimationCurve>::Read(
      curve, Json::parse(R"({"keys": [{"time": 0, "value": 0, "outTangent": 2}, [1, 1, "Infinity"]]})"), ctx);
  ASSERT_EQ(curve.keys().size(), 2u);
  EXPECT_EQ(curve.keys()[0].outTangent, 2.0f);
  EXPECT_TRUE(std::isinf(curve.keys()[1].inTangent));
  // This is the bare list form, with two numbers a key; time 1 lies past the last key at 0.5,
  // whose value holds.
  FieldCodec<AnimationCurve>::Read(curve, Json::parse(R"([[0, 0.5], [0.5, 1]])"), ctx);
  EXPECT_EQ(curve.Evaluate(1.0f), 1.0f);

  LogCapture log;
  // The key has no "value", so the read fails at index 0.
  FieldCodec<AnimationCurve>::Read(curve, Json::parse(R"({"keys": [{"time": 0}]})"), ctx);
  EXPECT_TRUE(log.Contains("TWEEN: curve of scene Test, object Guide not read: key 0 is malformed"));
  EXPECT_EQ(curve.keys().size(), 2u) << "a bad curve leaves the field as it was";

  Ease ease = Ease::Unset;
  FieldCodec<Ease>::Read(ease, Json("OutBack"), ctx);
  EXPECT_EQ(ease, Ease::OutBack);
  LoopType loop = LoopType::Restart;
  FieldCodec<LoopType>::Read(loop, Json("Yoyo"), ctx);
  EXPECT_EQ(loop, LoopType::Yoyo);
}

}  // namespace
}  // namespace engine::tween
