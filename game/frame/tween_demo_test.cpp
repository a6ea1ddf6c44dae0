#include "game/frame/tween_demo.h"

#include <gtest/gtest.h>

#include <string>

#include "game/frame/frame_test_support.h"

using namespace engine;

namespace Tavoli::Quilvara::Scripts::Common::Test {
namespace {

// Screen pixels of a world point (1280 x 720, 100 pixels a unit, centred).
Vector2 Screen(Vector3 world) { return {640 + world.x * 100, 360 + world.y * 100}; }

struct Pose {
  Vector3 position, scale;
  bool active;
  bool operator==(const Pose&) const = default;
};
Pose PoseOf(GameObject* go) { return {go->transform()->position(), go->transform()->localScale(), go->activeSelf()}; }

// Each card plays its tween on a tap and comes back to where it stood; the
// touch guide starts after its 4 s lead-in and a second tap stops it.
TEST(Frame_TweenDemo, EveryCardPlaysItsTweenAndComesHome) {
  Harness h(FrameHarnessConfig());
  ASSERT_TRUE(h.LoadScene("Demo_Tweens"));
  EXPECT_FALSE(h.log().ContainsAt(LogLevel::Error, ""));
  const char* moving[] = {"ObjectIn", "ObjectOut", "ObjectOutActive", "StickerIn", "StickerOut", "ObjectCurve",
                          "ObjectDirectMove", "Ggulung", "Jjibu", "Tween_Jelly", "NontouchScaling"};
  for (const char* name : moving) {
    SCOPED_TRACE(name);
    GameObject* card = h.Find(std::string("Cards/") + name);
    ASSERT_NE(card, nullptr);
    const Pose home = PoseOf(card);
    h.Tap(Screen(home.position));
    h.Advance(0.1f);
    EXPECT_NE(PoseOf(card), home);
    h.Advance(2.0f);
    const Pose after = PoseOf(card);
    EXPECT_NEAR(after.position.x, home.position.x, 1e-4f);
    EXPECT_NEAR(after.position.y, home.position.y, 1e-4f);
    EXPECT_TRUE(after.active);
  }
  GameObject* guide = h.Find("Cards/Tween_TouchGuide_Wait_Scale");
  ASSERT_NE(guide, nullptr);
  h.Tap(Screen(guide->transform()->position()));
  h.Advance(3.8f);
  EXPECT_EQ(guide->transform()->localScale(), Vector3(1, 1, 1));
  h.Advance(0.3f);
  EXPECT_GT(guide->transform()->localScale().x, 1.0f);
  h.Tap(Screen(guide->transform()->position()));
  h.Advance(5.0f);
  EXPECT_EQ(guide->transform()->localScale(), Vector3(1, 1, 1));
  EXPECT_FALSE(h.log().Contains("TweenDemo"));
}

}  // namespace
}  // namespace Tavoli::Quilvara::Scripts::Common::Test
