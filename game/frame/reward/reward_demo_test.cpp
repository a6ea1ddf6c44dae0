#include "game/frame/reward/reward_demo.h"

#include <gtest/gtest.h>

#include "engine/storage/player_prefs.h"
#include "engine/ui/text.h"
#include "game/frame/frame_test_support.h"

using namespace engine;

namespace Tavoli::Quilvara::Scripts::Common::Test {
namespace {

// The demo played through: the companion talks and stays, 10 hearts reach the
// counter, the thank-you popup opens and closes; the game popup opens and
// closes on the director's toggle; nothing logs an error.
TEST(Frame_RewardDemo, PlaysTheRewardAndThePopups) {
  Harness h(FrameHarnessConfig());
  ASSERT_TRUE(h.LoadScene("Demo_Reward"));
  auto* demo = h.Find("Director")->GetComponent<RewardDemo>();
  demo->PlayReward();
  EXPECT_TRUE(demo->rewardPlaying());
  ASSERT_TRUE(h.StepUntil([&] { return !demo->rewardPlaying(); }, 30.0f));
  EXPECT_EQ(PlayerPrefs::GetInt("qv_heart", 0), 10);
  EXPECT_EQ(demo->heartEffect->heartText->text(), "10");
  EXPECT_TRUE(h.Find("Tuffaloo/Spine")->activeSelf());
  EXPECT_EQ(demo->tuffalooPopup->spineTuffaloo->transform()->localScale(), Vector3(0, 0, 0));

  demo->PlayReward();  // a second round places the hearts again
  ASSERT_TRUE(h.StepUntil([&] { return !demo->rewardPlaying(); }, 30.0f));
  EXPECT_EQ(PlayerPrefs::GetInt("qv_heart", 0), 20);
  EXPECT_EQ(demo->heartEffect->heartText->text(), "20");

  GameObject* popup = demo->gamePopup->gameObject();
  demo->TogglePopup();
  h.Advance(0.6f);
  EXPECT_TRUE(popup->activeSelf());
  demo->TogglePopup();
  h.Advance(0.6f);
  EXPECT_FALSE(popup->activeSelf());
  EXPECT_FALSE(h.log().ContainsAt(LogLevel::Error, ""));
}

}  // namespace
}  // namespace Tavoli::Quilvara::Scripts::Common::Test
