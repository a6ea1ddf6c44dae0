#include "game/frame/group_touch_guide.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/object.h"
#include "game/frame/widget_test_support.h"

using namespace engine;

namespace Tavoli::Quilvara::Scripts::Common::Test {
namespace {

struct GuideFixture {
  Harness h{FrameHarnessConfig()};
  GroupTouchGuide* guide = GameObject::Create("Stage")->AddComponent<GroupTouchGuide>();
  std::vector<float> hints;  // seconds from t0 at which onStartGuide ran
  float t0 = 0;
  GuideFixture() {
    guide->onStartGuide = [this] { hints.push_back(Time::time() - t0); };
    h.Step();
    t0 = Time::time();
  }
  void At(float s) { RunTo(h, t0 + s); }
  static bool Scaled(GameObject* go) { return go->transform()->localScale().x > 1.001f; }
};

// Play(4, 0): the first hint 4 s later, then every 4 s; removing an object that
// is not in the list restarts the wait; the scale hint pulses to `scale` and
// ends at the former scale.
TEST(Frame_GroupTouchGuide, HintsEveryIntervalAndRemovalRestartsTheWait) {
  GuideFixture f;
  GameObject* a = MakeSpriteObject("A");
  GameObject* b = MakeSpriteObject("B");
  f.guide->AddObject(a);
  f.guide->AddObject(b);
  f.guide->Play(4, 0);
  f.At(3.95f);
  EXPECT_TRUE(f.hints.empty());
  f.At(4.1f);
  ASSERT_EQ(f.hints.size(), 1u);
  EXPECT_NEAR(f.hints[0], 4.0f, 0.02f);
  EXPECT_TRUE(GuideFixture::Scaled(a) != GuideFixture::Scaled(b)) << "one candidate moves";
  const float peak = std::max(a->transform()->localScale().x, b->transform()->localScale().x);
  EXPECT_LE(peak, 1.2f + 1e-4f);
  f.At(5.0f);
  EXPECT_EQ(a->transform()->localScale(), Vector3(1, 1, 1));
  EXPECT_EQ(b->transform()->localScale(), Vector3(1, 1, 1));
  f.At(8.1f);
  ASSERT_EQ(f.hints.size(), 2u);
  EXPECT_NEAR(f.hints[1], 8.0f, 0.05f);  // each wait starts on the frame of the hint

  f.At(9.0f);
  f.guide->RemoveObject(MakeSpriteObject("Absent"));
  EXPECT_EQ(f.guide->touchObjects.size(), 2u);
  f.At(12.5f);
  EXPECT_EQ(f.hints.size(), 2u);
  f.At(13.1f);
  ASSERT_EQ(f.hints.size(), 3u);
  EXPECT_NEAR(f.hints[2], 13.0f, 0.05f);

  f.guide->Pause();
  f.At(20.0f);
  EXPECT_EQ(f.hints.size(), 3u);
}

// Empty, all-inactive and destroyed candidates: the wait restarts every
// interval, nothing moves and onStartGuide is not raised. A destroyed candidate
// counts as inactive.
TEST(Frame_GroupTouchGuide, NoActiveCandidateDoesNothing) {
  GuideFixture f;
  f.guide->Play(4, 0);
  f.At(4.5f);
  EXPECT_TRUE(f.hints.empty());
  EXPECT_LT(f.guide->WaitingTime(), 1.0f) << "the wait restarted";

  GameObject* hidden = MakeSpriteObject("Hidden");
  hidden->SetActive(false);
  GameObject* gone = MakeSpriteObject("Gone");
  f.guide->AddObject(hidden);
  f.guide->AddObject(gone);
  EXPECT_EQ(f.guide->ObjectActiveCount(), 1);
  engine::Destroy(gone);
  EXPECT_EQ(f.guide->ObjectActiveCount(), 0);
  f.At(13.0f);
  EXPECT_TRUE(f.hints.empty());
  EXPECT_EQ(hidden->transform()->localScale(), Vector3(1, 1, 1));

  GameObject* shown = MakeSpriteObject("Shown");
  f.guide->AddObject(shown);
  f.At(17.0f);
  EXPECT_EQ(f.hints.size(), 1u) << "only the live, active candidate is drawn";
}

// A delay above the interval makes the first wait that long; the dip hint moves
// the world y down by 0.1 and back; RemoveAllObjectNoReset keeps the wait.
TEST(Frame_GroupTouchGuide, LongDelayDipHintAndNoReset) {
  GuideFixture f;
  f.guide->type = 1;
  GameObject* a = MakeSpriteObject("A", {0, 2, 0});
  f.guide->AddObject(a);
  f.guide->Play(6, 0);
  f.At(5.9f);
  EXPECT_TRUE(f.hints.empty());
  f.At(6.2f);
  ASSERT_EQ(f.hints.size(), 1u);
  EXPECT_NEAR(a->transform()->position().y, 1.9f, 0.02f);
  EXPECT_EQ(a->transform()->localScale(), Vector3(1, 1, 1));
  f.At(7.0f);
  EXPECT_NEAR(a->transform()->position().y, 2.0f, 1e-4f);

  const float waited = f.guide->WaitingTime();
  f.guide->RemoveAllObjectNoReset();
  EXPECT_TRUE(f.guide->touchObjects.empty());
  EXPECT_FLOAT_EQ(f.guide->WaitingTime(), waited);
  f.guide->AddObject(a);
  f.guide->RemoveAllObject();
  EXPECT_EQ(f.guide->WaitingTime(), 0.0f);
}

}  // namespace
}  // namespace Tavoli::Quilvara::Scripts::Common::Test
