/*
 * Plays the transform shortcuts frame by frame in a fresh engine and compares the transforms with
 * values worked out by hand. Each test makes its own objects, starts tweens on them and calls
 * Step, which runs whole engine frames. The frame lengths are binary fractions such as 0.25 and
 * 0.125, so their sums land exactly on segment and loop boundaries. That is why many end values
 * are compared exactly, while curves and angles read back from a rotation get a tolerance.
 */
#include "engine/tween/transform_shortcuts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/tween/tween_fixture.h"

namespace engine::tween {
namespace {

using Tween_Shortcuts = TweenTest;

void ExpectNear(Vector3 a, Vector3 b, float eps, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, eps) << what;
  EXPECT_NEAR(a.y, b.y, eps) << what;
  EXPECT_NEAR(a.z, b.z, eps) << what;
}

TEST_F(Tween_Shortcuts, PunchesFollowTheirKeysAndEndExactlyOnTheStart) {
  // A single squash: out to the full punch half way, back at the end.
  Transform* counter = MakeTransform("counter");
  counter->SetLocalScale({1.3f, 0.7f, 1.0f});
  // With these numbers the punch has one segment out and one back, so the first 0.25 s frame ends
  // on the peak and the second on the start.
  PunchScale(counter, {0.1f, -0.1f, 0.0f}, {.duration = 0.5f, .ease = Ease::Linear}, 4, 1.0f);
  Step(0.25f);
  // The sums repeat the float addition of start and punch; a literal such as 1.4f could differ in
  // the last bit and fail the exact comparison.
  EXPECT_EQ(counter->localScale(), (Vector3{1.3f + 0.1f, 0.7f - 0.1f, 1.0f}));
  Step(0.25f);
  EXPECT_EQ(counter->localScale(), (Vector3{1.3f, 0.7f, 1.0f}));

  // A wobble of four segments, each swing smaller and against the last.
  Transform* box = MakeTransform("box", {2.0f, 0.0f, 0.0f});
  PunchPosition(box, {0.3f, 0.0f, 0.0f}, {.duration = 0.5f, .ease = Ease::Linear}, 8, 1.0f);
  // One entry per 0.125 s segment: the offsets from 2.0 are +0.3, -0.2, +0.1 and 0, so each swing
  // loses a third of the full punch and changes sign.
  const float expected[] = {2.3f, 2.0f - 0.2f, 2.1f, 2.0f};
  for (float x : expected) {
    Step(0.125f);
    EXPECT_NEAR(box->localPosition().x, x, 1e-6f);
  }
  EXPECT_EQ(box->localPosition(), (Vector3{2.0f, 0.0f, 0.0f}));

  // Elasticity 0 never swings back past the start; rotation punches work on Euler angles.
  Transform* lid = MakeTransform("lid");
  PunchRotation(lid, {0.0f, 0.0f, 20.0f}, {.duration = 1.0f, .ease = Ease::Linear}, 5, 0.0f);
  for (int i = 0; i < 4; ++i) {
    Step(0.25f);
    // DeltaAngle gives the signed difference from 0, so a swing to -1 degree shows as -1 even if
    // the Euler angle reads 359.
    EXPECT_GE(Mathf::DeltaAngle(0.0f, lid->localEulerAngles().z), -1e-3f);
  }
  EXPECT_NEAR(Mathf::DeltaAngle(0.0f, lid->localEulerAngles().z), 0.0f, 1e-4f);
}

TEST_F(Tween_Shortcuts, ShakesStayWithinTheirStrengthReturnAndRepeatWithTheSeed) {
  auto trace = [this](uint64_t seed) {
    // Seeding has to come before the shakes, which draw from this generator; both use it, so their
    // order is part of the repeatable result too.
    engine.random().Seed(seed);
    Transform* lid = MakeTransform("lid", {1.0f, 2.0f, 0.0f});
    ShakeRotation(lid, {0.0f, 0.0f, 10.0f}, {.duration = 0.5f}, 10, 90.0f, true);
    ShakePosition(lid, {0.2f, 0.1f, 0.0f}, {.duration = 0.5f}, 10, 90.0f, true);
    std::vector<float> zs;
    // Eight frames of 0.0625 s make the full 0.5 s, so the last pass of the loop ends both shakes
    // and the checks below see the resting pose.
    for (int i = 0; i < 8; ++i) {
      Step(0.0625f);
      const float z = Mathf::DeltaAngle(0.0f, lid->localEulerAngles().z);
      EXPECT_LE(std::fabs(z), 10.0f + 1e-3f);
      EXPECT_LE(std::fabs(lid->localPosition().x - 1.0f), 0.2f + 1e-5f);
      EXPECT_LE(std::fabs(lid->localPosition().y - 2.0f), 0.1f + 1e-5f);
      EXPECT_NEAR(lid->localEulerAngles().x, 0.0f, 1e-3f) << "only the axes with a strength move";
      zs.push_back(z);
    }
    EXPECT_EQ(lid->localPosition(), (Vector3{1.0f, 2.0f, 0.0f}));
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, lid->localEulerAngles().z), 0.0f, 1e-4f);
    return zs;
  };
  const std::vector<float> first = trace(7);
  // Each call shakes a new transform from the same start, so equal seeds must give bit-equal
  // samples and another seed must not.
  EXPECT_EQ(trace(7), first);
  EXPECT_NE(trace(8), first);
}

TEST_F(Tween_Shortcuts, JumpsReachTheirHeightAndLandOnTheEnd) {
  struct Row {
    float power;
    int jumps;
    float peakTime;  // seconds into a 1 s linear jump from (0, 0) to (2, 0)
  };
  // A single hop peaks half way, at 0.5 s. Two hops last 0.5 s each, so the first of them peaks at
  // 0.25 s.
  for (Row row : {Row{1.5f, 1, 0.5f}, Row{-1.0f, 1, 0.5f}, Row{0.75f, 2, 0.25f}}) {
    Transform* photo = MakeTransform("photo");
    Jump(photo, {2.0f, 0.0f, 0.0f}, row.power, row.jumps, {.duration = 1.0f, .ease = Ease::Linear});
    Step(0.25f, static_cast<int>(row.peakTime / 0.25f));
    EXPECT_FLOAT_EQ(photo->position().y, row.power) << "power " << row.power;
    EXPECT_FLOAT_EQ(photo->position().x, 2.0f * row.peakTime);
    if (row.jumps == 2) {
      Step(0.25f);
      EXPECT_NEAR(photo->position().y, 0.0f, 1e-6f) << "lands between hops";
    }
    // Every row has now run for 1.5 s, past the 1 s jump, so this also checks that the transform
    // stays on the end point.
    Step(0.25f, 4);
    EXPECT_EQ(photo->position(), (Vector3{2.0f, 0.0f, 0.0f}));
  }
  // A hop up to a higher end point: the top is `power` above the straight line.
  Transform* cup = MakeTransform("cup");
  Jump(cup, {1.0f, 2.0f, 0.0f}, 1.0f, 1, {.duration = 0.5f, .ease = Ease::Linear});
  Step(0.25f);
  // Half way along the line from y = 0 to y = 2 the base height is 1, and the hop adds its power
  // of 1.
  EXPECT_FLOAT_EQ(cup->position().y, 1.0f + 1.0f);
  Jump(cup, {}, 1.0f, 0, {.duration = 0.5f});
  EXPECT_TRUE(log.Contains("TWEEN: a jump needs at least one hop"));
}

TEST_F(Tween_Shortcuts, PathsRunAtConstantSpeedAndRestartFromTheirStart) {
  // A drift around a small diamond, 8 s a round, forever.
  const Vector3 p{1.0f, 1.0f, 0.0f};
  Transform* frame = MakeTransform("frame", p);
  // The frame's own position p is the first point of the path, and p is listed again at the end to
  // close the diamond. Its four sides are equally long, so at constant speed each takes 2 of the 8
  // seconds.
  TweenHandle drift = Path(frame, {p + Vector3{0.2f, -0.2f, 0.0f}, p + Vector3{0.0f, -0.4f, 0.0f}, p + Vector3{-0.2f, -0.2f, 0.0f}, p},
                           {.duration = 8.0f, .ease = Ease::Linear, .loops = -1}, {.resolution = 10});
  struct Check {
    int frames;  // of 0.25 s since the last check
    Vector3 at;
  };
  const Check checks[] = {
      {4, p + Vector3{0.1f, -0.1f, 0.0f}},   // 1 s: half the first side
      {4, p + Vector3{0.2f, -0.2f, 0.0f}},   // 2 s: the first corner
      {8, p + Vector3{0.0f, -0.4f, 0.0f}},   // 4 s
      {8, p + Vector3{-0.2f, -0.2f, 0.0f}},  // 6 s
      {8, p},                                // 8 s: round
      {8, p + Vector3{0.2f, -0.2f, 0.0f}},   // 10 s: the second round starts from p again
  };
  float seconds = 0.0f;
  for (const Check& c : checks) {
    Step(0.25f, c.frames);
    seconds += 0.25f * static_cast<float>(c.frames);
    ExpectNear(frame->position(), c.at, 1e-5f, std::to_string(seconds) + " s");
  }
  EXPECT_TRUE(drift.IsPlaying());
  // Asks for one loop, because the duration with loops included is infinite for an endless tween.
  EXPECT_NEAR(drift.Duration(false), 8.0f, 1e-6f);

  // A closed curved path passes through every point; a look-ahead faces the way.
  Transform* bee = MakeTransform("bee");
  // The bee's position, the origin, is the first point, and closing the path adds a fourth segment
  // back to it. The four segments match by symmetry, so each takes 1 s.
  LocalPath(bee, {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {.duration = 4.0f, .ease = Ease::Linear},
            {.type = PathType::CatmullRom, .closed = true, .resolution = 50, .lookAhead = 0.001f});
  Step(0.25f, 4);
  ExpectNear(bee->localPosition(), {1, 0, 0}, 2e-3f, "first corner");
  // At a corner a Catmull-Rom curve runs parallel to the line between the two neighbouring points:
  // from (0, 0) to (1, 1) here, which is 45 degrees.
  EXPECT_NEAR(bee->localEulerAngles().z, 45.0f, 1.5f) << "heading up and round the corner";
  Step(0.25f, 4);
  ExpectNear(bee->localPosition(), {1, 1, 0}, 2e-3f, "second corner");
  Step(0.25f, 8);
  EXPECT_EQ(bee->localPosition(), (Vector3{0, 0, 0}));
}

TEST_F(Tween_Shortcuts, RotationModes) {
  struct Row {
    RotateMode mode;
    float from, to, half, end;
  };
  const Row rows[] = {
      {RotateMode::Shortest, 350.0f, 10.0f, 360.0f, 370.0f},  // through 360, not back round
      {RotateMode::Beyond360, 0.0f, -360.0f, -180.0f, -360.0f},  // one full clockwise turn
      {RotateMode::Beyond360, 0.0f, 60.0f, 30.0f, 60.0f},
      {RotateMode::Relative, 30.0f, 90.0f, 75.0f, 120.0f},
  };
  for (const Row& row : rows) {
    float angle = row.from;
    // A plain float keeps full turns that a transform's Euler angles would fold away: 350 to 10
    // takes the short way of +20 degrees and ends on 370, and Relative makes 30 + 90 = 120.
    tweens().ToAngle([&] { return angle; }, [&](float a) { angle = a; }, row.to, row.mode,
                     {.duration = 0.5f, .ease = Ease::Linear});
    Step(0.25f);
    EXPECT_FLOAT_EQ(angle, row.half);
    Step(0.25f);
    EXPECT_EQ(angle, row.end);
  }
  // On a transform: a full turn passes every angle.
  Transform* circle = MakeTransform("circle");
  LocalRotate(circle, {0.0f, 0.0f, -360.0f}, {.duration = 1.0f, .ease = Ease::Linear}, RotateMode::Beyond360);
  Step(0.25f);
  // A quarter of the clockwise turn is -90 degrees, which the transform reports as 270.
  EXPECT_NEAR(circle->localEulerAngles().z, 270.0f, 1e-3f);
  Step(0.25f, 3);
  EXPECT_NEAR(Mathf::DeltaAngle(0.0f, circle->localEulerAngles().z), 0.0f, 1e-3f);
}

TEST_F(Tween_Shortcuts, WorldAndLocalAxesAndScale) {
  Transform* parent = MakeTransform("parent", {10.0f, 0.0f, 0.0f});
  Transform* child = MakeTransform("child");
  child->SetParent(parent, false);
  Move(child, {12.0f, 1.0f, 0.0f}, {.duration = 0.25f});
  Step(0.25f);
  // World x 12 under a parent at x 10 is local x 2. The tween lasts exactly one frame, so the
  // default ease does not affect the result.
  EXPECT_EQ(child->localPosition(), (Vector3{2.0f, 1.0f, 0.0f}));
  // Three tweens run on one transform in the same frame; the checks show that each writes its own
  // axis and leaves the others' values alone.
  MoveY(child, 3.0f, {.duration = 0.25f});
  LocalMoveZ(child, 5.0f, {.duration = 0.25f});
  ScaleY(child, 2.0f, {.duration = 0.25f});
  Step(0.25f);
  EXPECT_EQ(child->localPosition(), (Vector3{2.0f, 3.0f, 5.0f}));
  EXPECT_EQ(child->localScale(), (Vector3{1.0f, 2.0f, 1.0f}));
  Rotate(parent, {0.0f, 0.0f, 90.0f}, {.duration = 0.25f});
  Step(0.25f);
  EXPECT_NEAR(child->rotation().EulerAngles().z, 90.0f, 1e-3f);
}

}  // namespace
}  // namespace engine::tween
