#include "game/frame/rotate_guide.h"

#include <gtest/gtest.h>

#include "game/frame/widget_test_support.h"

using namespace engine;

namespace Tavoli::Quilvara::Scripts::Common::Test {
namespace {

// Play(4): the spinner shows 4 s later and turns 120 degrees a second, once per
// Play; Pause hides it and stops the turn; the next Play waits again.
TEST(Frame_RotateGuide, SpinsOncePerPlayUntilPaused) {
  Harness h(FrameHarnessConfig());
  GameObject* spinner = MakeSpriteObject("Spinner");
  spinner->SetActive(false);
  RotateGuide* guide = GameObject::Create("Guide")->AddComponent<RotateGuide>();
  guide->obj = Ref<GameObject>(spinner);
  h.Step();
  const float t0 = Time::time();
  auto angle = [&] { return spinner->transform()->eulerAngles().z; };
  guide->Play(4);
  RunTo(h, t0 + 3.9f);
  EXPECT_FALSE(spinner->activeSelf());
  EXPECT_NEAR(angle(), 0.0f, 1e-3f);
  RunTo(h, t0 + 4.5f);
  EXPECT_TRUE(spinner->activeSelf());
  EXPECT_FALSE(guide->IsPlaying()) << "one hint per Play";
  const float a1 = angle();
  RunTo(h, t0 + 5.5f);
  EXPECT_NEAR(angle() - a1, 120.0f, 1.0f);
  RunTo(h, t0 + 7.5f);  // a full turn later: the spin goes on
  EXPECT_NEAR(angle(), a1, 1.0f);

  guide->Pause();
  EXPECT_FALSE(spinner->activeSelf());
  const float stopped = angle();
  RunTo(h, t0 + 12.0f);
  EXPECT_FLOAT_EQ(angle(), stopped);
  EXPECT_FALSE(spinner->activeSelf()) << "no hint without Play";

  guide->Play(2);  // interval 4 - 2: the next hint 2 s later
  RunTo(h, t0 + 13.9f);
  EXPECT_FALSE(spinner->activeSelf());
  RunTo(h, t0 + 14.5f);
  EXPECT_TRUE(spinner->activeSelf());
  EXPECT_GT(std::abs(angle() - stopped), 10.0f);
}

}  // namespace
}  // namespace Tavoli::Quilvara::Scripts::Common::Test
