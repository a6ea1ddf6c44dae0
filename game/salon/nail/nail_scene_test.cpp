// The nail salon played on its shipped scene "9.QV_Nail": stepped clock,
// scripted drags from the tip bar onto the fingers.
#include <gtest/gtest.h>

#include "engine/physics/box_collider_2d.h"
#include "game/salon/nail/nail_test_support.h"

namespace Game::Quilvara::Scripts::Nail {
namespace {

using namespace test_support;

// The visit opens with the music, the companion's visit and the hand sliding up
// and growing; the race's sprites are on the hand and the fingers.
TEST(Nail_Tips, SceneStartBringsTheCompanionThenTheHandAndTheBar) {
  NailSalon t(GameData::ERaceType::asian);
  EXPECT_TRUE(t.Playing("bgm_nail"));
  EXPECT_EQ(GameData::Instance()->aniPrefix, "game04_nail/");
  engine::Transform* hand = t.Tips()->hand->transform();
  EXPECT_NEAR(hand->localPosition().y, -10.0f, 1e-4f);
  EXPECT_NEAR(hand->localScale().x, 0.22f, 1e-4f);
  EXPECT_EQ(t.Tips()->_fingers.size(), 5u);
  EXPECT_EQ(t.NailSprite(0), "nail_fingernail_asian");
  EXPECT_EQ(t.NailSprite(4), "nail_fingernail_thumb_asian");
  EXPECT_TRUE(t.Finger(4)->_isThumb);

  ASSERT_TRUE(t.h.StepUntil([&] { return t.Playing("narr_princess_30"); }, 5.0f));
  EXPECT_NEAR(t.Tips()->tuffaloo->transform()->localPosition().y, 0.0f, 1e-3f);
  EXPECT_EQ(t.Tips()->_curretnStep, 1);
  t.WaitForBar();
  EXPECT_NEAR(hand->localPosition().y, -3.2f, 1e-3f);
  EXPECT_NEAR(hand->localScale().x, 0.2f, 1e-3f);
  EXPECT_FALSE(t.Tips()->tuffaloo->gameObject()->activeSelf());
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(t.Finger(i)->particle->activeSelf()) << i;
  EXPECT_TRUE(t.Complaints().empty()) << t.Complaints().front();
}

// A tip let go over a guide lands on the nearest guide's finger (thumb sprites
// and box on the thumb); a miss jumps back to the bar with its scale restored;
// a second tip replaces the first and the guide stays hidden.
TEST(Nail_Tips, TipsGoOnTheNearestGuideAndAMissJumpsBack) {
  NailSalon t;
  t.WaitForBar();
  t.DragTip(1, t.At("Hand/Finger_1/Guide_1") + engine::Vector3{0.1f, 0.0f, 0.0f});
  EXPECT_EQ(t.NailSprite(1), "nail_tip_free_1");
  EXPECT_EQ(t.NailSprite(0), "nail_fingernail_white");
  EXPECT_NEAR(t.Finger(1)->guide->color().a, 0.0f, 1e-4f);
  EXPECT_FALSE(t.Finger(1)->particle->activeSelf());
  auto* box = t.Finger(1)->guide->gameObject()->GetComponent<engine::BoxCollider2D>();
  EXPECT_NEAR(box->size().x, 0.28f, 1e-4f);
  EXPECT_NEAR(box->size().y, 0.48f, 1e-4f);
  EXPECT_NEAR(box->offset().y, -0.01f, 1e-4f);
  EXPECT_FLOAT_EQ(t.At("Stage_0/SelectItem").x, -12.0f);
  EXPECT_TRUE(t.Obj(NailSalon::TipSticker(1))->activeSelf());

  // Between fingers 1 and 2, nearer 2: finger 2 takes it.
  const engine::Vector3 g1 = t.At("Hand/Finger_1/Guide_1"), g2 = t.At("Hand/Finger_2/Guide_2");
  t.DragTip(2, g1 + (g2 - g1) * 0.7f);
  EXPECT_EQ(t.NailSprite(2), "nail_tip_free_2");
  EXPECT_EQ(t.NailSprite(1), "nail_tip_free_1");

  t.DragTip(1, t.At("Hand/Finger_4/Guide_4"));
  EXPECT_EQ(t.NailSprite(4), "nail_tip_thumb_free_1");
  box = t.Finger(4)->guide->gameObject()->GetComponent<engine::BoxCollider2D>();
  EXPECT_NEAR(box->size().x, 0.37f, 1e-4f);
  EXPECT_NEAR(box->size().y, 0.56f, 1e-4f);

  // A second tip on finger 1 replaces the first; its guide stays transparent.
  t.DragTip(2, t.At("Hand/Finger_1/Guide_1"));
  EXPECT_EQ(t.NailSprite(1), "nail_tip_free_2");
  EXPECT_NEAR(t.Finger(1)->guide->color().a, 0.0f, 1e-4f);

  // Far from every guide: back to the bar, nothing changes, scale restored.
  t.DragTip(1, {-5.0f, 2.5f, 0.0f});
  EXPECT_EQ(t.NailSprite(1), "nail_tip_free_2");
  EXPECT_FLOAT_EQ(t.At("Stage_0/SelectItem").x, -12.0f);
  EXPECT_NEAR(t.Obj("Stage_0/SelectItem")->transform()->localScale().x, 1.0f, 1e-4f);
  EXPECT_TRUE(t.Obj(NailSalon::TipSticker(1))->activeSelf());
  EXPECT_FALSE(t.Tips()->_isGrap);
  EXPECT_TRUE(t.Complaints().empty()) << t.Complaints().front();
}

// The check box ends the tip stage with no tip placed: no hearts, the guides
// fade, the lights come up and the manicure stage starts at once.
TEST(Nail_Tips, CheckBoxEndsTheStageWithNoHeartsAndTheNextStartsAtOnce) {
  NailSalon t;
  GameData::Instance()->SetHeart(10);
  t.WaitForBar();
  t.TapCheckBox();
  ASSERT_TRUE(t.h.StepUntil([&] { return t.Scene()->currentStage == 1; }, 5.0f));
  EXPECT_FALSE(t.Tips()->gameObject()->activeSelf());
  EXPECT_EQ(t.NailSprite(0), "nail_fingernail_white");
  // The lights fade up over 1 s from the release; the bar's exit is shorter.
  for (int i = 0; i < 5; ++i) {
    EXPECT_FALSE(t.Finger(i)->particle->activeSelf()) << i;
    EXPECT_GT(t.Finger(i)->Light()->color().a, 0.3f) << i;
  }
  EXPECT_EQ(GameData::Instance()->Heart(), 10);
}

// Back leaves for the lobby at any step and logs the nail salon's back click.
TEST(Nail_Tips, BackLeavesForTheLobby) {
  NailSalon t;
  t.h.Advance(1.5f);
  t.Scene()->OnBackButton();
  t.h.Step();
  EXPECT_TRUE(t.Logged("contents_click_Nail_Back"));
  ASSERT_TRUE(t.h.StepUntil([&] { return t.h.engine().scenes().activeSceneName() == "5.QV_Lobby"; }, 20.0f));
}

}  // namespace
}  // namespace Game::Quilvara::Scripts::Nail
