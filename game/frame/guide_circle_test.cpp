/*
 * Drives a guide through its host object's active state and samples angle, emission and tween
 * state at chosen times. The fixture builds the hierarchy inactive, and each test then shows the
 * root and steps the harness clock to times measured from that moment. The looping case covers a
 * turn, the rest, the restart and hiding; the other covers a single turn, a manual restart and a
 * stop.
 */
#include "game/frame/guide_circle.h"

#include <gtest/gtest.h>

#include "engine/tween/tween_manager.h"
#include "game/frame/widget_test_support.h"

using namespace engine;

namespace Tavoli::Quilvara::Scripts::Common::Test {
namespace {

struct CircleFixture {
  Harness h{FrameHarnessConfig()};
  GameObject* root = GameObject::Create("GuideCircle_0");
  GuideCircle* guide = nullptr;
  Transform* circle = nullptr;
  GameObject* particle = nullptr;
  TrailRenderer* trail = nullptr;

  explicit CircleFixture(bool loop = true) {
    // Inactive while the fields are filled in, so the guide first wakes in SetActive(true) with
    // its references, radius and loop flag in place.
    root->SetActive(false);
    // With this scale of 2, the trail's start width of 0.1 must come out as 0.2.
    root->transform()->SetLocalScale({2, 2, 1});
    circle = Child(root, "Circle")->transform();
    trail = Child(circle->gameObject(), "Trail")->AddComponent<TrailRenderer>();
    trail->SetStartWidth(0.1f);
    particle = MakeParticles(root, "Particle", false);
    particle->SetActive(false);
    guide = root->AddComponent<GuideCircle>();
    guide->circle = Ref<Transform>(circle);
    guide->trailRenderer = Ref<TrailRenderer>(trail);
    guide->particle = Ref<GameObject>(particle);
    guide->radius = 0.5f;
    guide->loop = loop;
  }
  // Euler angles may come back as 0 to 360; values above 180 are folded to negatives, so 350 reads
  // as -10 and a small backward turn can't pass for a large forward one.
  float Angle() const {
    float z = circle->localEulerAngles().z;
    return z > 180 ? z - 360 : z;
  }
};

// Shown, the looping guide waits 0.1 s, then turns to 60 degrees in 1 s with the
// particle emitting, rests `loopInterval` with the emission off, and turns
// again from the start; hiding it stops every tween and resets the angle.
TEST(Frame_GuideCircle, LoopsTurnsWithARestAndStopsWhenHidden) {
  CircleFixture f;
  f.root->SetActive(true);
  EXPECT_EQ(f.guide->tweenId, f.guide->GetInstanceID());
  EXPECT_EQ(f.circle->localScale(), Vector3(0.5f, 0.5f, 0.5f));
  EXPECT_NEAR(f.trail->startWidth(), 0.2f, 1e-5f) << "the start width times the guide's scale";
  const float t0 = Time::time();
  RunTo(f.h, t0 + 0.05f);
  EXPECT_FALSE(f.particle->activeSelf());
  RunTo(f.h, t0 + 0.6f);
  EXPECT_GT(f.Angle(), 5.0f);
  EXPECT_LT(f.Angle(), 60.0f);
  EXPECT_TRUE(f.particle->activeSelf());
  EXPECT_TRUE(Emitting(f.particle));
  RunTo(f.h, t0 + 1.2f);
  EXPECT_NEAR(f.Angle(), 60.0f, 0.01f);
  EXPECT_FALSE(Emitting(f.particle));
  // The turn ends near 1.1 s, so the same angle here shows that the rest has not yet given way to
  // the next turn.
  RunTo(f.h, t0 + 4.05f);
  EXPECT_NEAR(f.Angle(), 60.0f, 0.01f) << "resting loopInterval";
  RunTo(f.h, t0 + 4.3f);
  EXPECT_LT(f.Angle(), 59.0f) << "turning again from the start";
  EXPECT_TRUE(Emitting(f.particle));
  EXPECT_TRUE(f.guide->RotateSeq().IsActive());

  f.root->SetActive(false);
  EXPECT_EQ(f.Angle(), 0.0f);
  EXPECT_FALSE(f.guide->RotateSeq().IsActive());
  EXPECT_EQ(tween::Tweens().PlayingCount(f.guide->tweenId), 0);
  f.root->SetActive(true);
  RunTo(f.h, t0 + 5.0f);
  EXPECT_GT(f.Angle(), 5.0f);
}

// Once: one turn and a rest of rotateDuration, no emission; StopHandGuide ends it.
TEST(Frame_GuideCircle, OnceTurnsOneTime) {
  CircleFixture f(false);
  f.root->SetActive(true);
  const float t0 = Time::time();
  // Without the looping lead-in the turn ends at about 1 s, so this sample falls in the rest.
  RunTo(f.h, t0 + 1.1f);
  EXPECT_NEAR(f.Angle(), 60.0f, 0.01f);
  EXPECT_FALSE(f.particle->activeSelf());
  // Past both turn and rest: the angle stays at 60 because nothing rewinds it until the guide is
  // started or stopped.
  RunTo(f.h, t0 + 3.0f);
  EXPECT_NEAR(f.Angle(), 60.0f, 0.01f);
  f.guide->StartHandGuide();
  RunTo(f.h, t0 + 3.5f);
  EXPECT_GT(f.Angle(), 1.0f);
  EXPECT_LT(f.Angle(), 60.0f);
  f.guide->StopHandGuide();
  EXPECT_EQ(f.Angle(), 0.0f);
  EXPECT_TRUE(f.h.log().Contains("StopHandGuide"));
}

}  // namespace
}  // namespace Tavoli::Quilvara::Scripts::Common::Test
