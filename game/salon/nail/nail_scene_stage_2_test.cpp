// The accessory stage on the shipped scene: rings on the fingers, bracelets on
// the hand, stickers inside the hand's sticker area, the ending pan, the hearts,
// the thank-you popup and the road back to the lobby.
#include <gtest/gtest.h>

#include "engine/physics/box_collider_2d.h"
#include "game/salon/nail/nail_test_support.h"

namespace Game::Quilvara::Scripts::Nail {
namespace {

using namespace test_support;

struct AccessoryStage : NailSalon {
  AccessoryStage() { ToAccessories(); }
  NailScene_Stage_2* Stage() { return Accessories(); }
  bool Shown(const std::string& path) {
    engine::GameObject* go = Obj(path);
    return go && go->activeSelf();
  }
  bool AtLobby() { return h.engine().scenes().activeSceneName() == "5.QV_Lobby"; }
};

TEST(Nail_Accessories, SuffixByIndex) {
  EXPECT_EQ(NailScene_Stage_2::GetStickerSuffix(0), "free_0");
  EXPECT_EQ(NailScene_Stage_2::GetStickerSuffix(2), "free_2");
  EXPECT_EQ(NailScene_Stage_2::GetStickerSuffix(3), "pay_0");
  EXPECT_EQ(NailScene_Stage_2::GetStickerSuffix(9), "pay_6");
}

// The hand turns small; a ring goes on the nearest ring guide's finger and
// slides to its place, a miss jumps back; switching to the bracelets hides the
// ring guides; bracelets 0 to 6 go on "Bracelet", later ones on "BraceletBig".
TEST(Nail_Accessories, RingsOnFingersAndBraceletsOnTheHand) {
  AccessoryStage t;
  engine::Transform* hand = t.Stage()->hand->transform();
  EXPECT_NEAR(hand->localScale().x, 0.16f, 1e-3f);
  EXPECT_NEAR(hand->localEulerAngles().z, 340.0f, 1e-2f);

  t.DragFrom(NailSalon::Sticker(2, 0, 1), t.At("Hand/Finger_2/RingGuide_2"));
  NailScene_Finger* ringed = t.Stage()->_fingers[2].Get();
  EXPECT_EQ(t.Sprite(ringed->_ringSprite.Get()), "nail_ring_free_1");
  EXPECT_NEAR(ringed->_ringSprite->transform()->localPosition().y, ringed->_ringEndPos.y, 1e-3f);
  EXPECT_NEAR(ringed->ringGuide->color().a, 0.0f, 1e-4f);
  EXPECT_FALSE(t.Shown("Hand/Finger_2/RingGuide_2/Hint"));
  EXPECT_TRUE(t.Shown("Hand/Finger_1/RingGuide_1"));
  EXPECT_EQ(t.Stage()->_checkPoint[0], 1);
  t.DragFrom(NailSalon::Sticker(2, 0, 2), {-5.0f, 2.5f, 0.0f});
  EXPECT_EQ(t.Stage()->_checkPoint[0], 1);
  EXPECT_FLOAT_EQ(t.At("Stage_2/SelectItem").x, -12.0f);

  t.TapCategory(2, 1);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(t.Stage()->_fingers[static_cast<size_t>(i)]->ringGuide->gameObject()->activeSelf());
  t.DragFrom(NailSalon::Sticker(2, 1, 2), t.At("Hand/BraceletGuide"));
  EXPECT_TRUE(t.Shown("Hand/Bracelet"));
  EXPECT_FALSE(t.Shown("Hand/BraceletBig"));
  EXPECT_EQ(t.Sprite(t.Stage()->_bracelet.Get()), "nail_bracelet_free_2");
  EXPECT_EQ(t.Stage()->_checkPoint[1], 1);
  // A bracelet away from its guide shrinks to 0.5 on the way back.
  const engine::Vector2 from = Screen(t.At(NailSalon::Sticker(2, 1, 1)));
  t.h.Press(from);
  t.h.Step();
  t.h.Drag(from, {from.x - 150.0f, from.y}, 0.2f, false);
  t.h.Advance(0.3f);
  t.h.Drag({from.x - 150.0f, from.y}, Screen({-5.0f, 2.5f, 0.0f}), 0.4f, false);
  t.h.Release(Screen({-5.0f, 2.5f, 0.0f}));
  t.h.Advance(0.28f);
  EXPECT_LT(t.Obj("Stage_2/SelectItem")->transform()->localScale().x, 0.6f);
  t.h.Advance(1.0f);
  EXPECT_EQ(t.Stage()->_checkPoint[1], 1);
  EXPECT_EQ(t.Sprite(t.Stage()->_bracelet.Get()), "nail_bracelet_free_2");

  EXPECT_TRUE(t.Complaints().empty()) << t.Complaints().front();

  // Bracelet 7 (as if bought; picked with no finger down, which the input
  // manager logs) let go over the guide goes on "BraceletBig" and the small
  // one goes.
  const engine::Vector3 guide = t.At("Hand/BraceletGuide");
  auto* seven = t.Obj(NailSalon::Sticker(2, 1, 7))->GetComponent<MiniGame::MiniGameStage::StickerBase>();
  t.Stage()->SelectSticker(seven);
  auto* proxy = t.Stage()->_selectItemMove.Get();
  proxy->transform()->SetPosition(guide);
  t.h.Step();
  t.Stage()->OnRelease(proxy);
  t.h.Advance(1.5f);
  EXPECT_TRUE(t.Shown("Hand/BraceletBig"));
  EXPECT_FALSE(t.Shown("Hand/Bracelet"));
  EXPECT_EQ(t.Sprite(t.Stage()->_braceletBig.Get()), "nail_bracelet_pay_4");
  EXPECT_EQ(t.Stage()->_checkPoint[1], 2);
}

// Hand stickers stick only inside the sticker area, upright, then tilted, then
// upright again, each above the one before.
TEST(Nail_Accessories, HandStickersOnlyInsideTheArea) {
  AccessoryStage t;
  t.TapCategory(2, 2);
  const engine::Vector3 area = t.At("Hand/Stickers/StickerMask");
  t.DragFrom(NailSalon::Sticker(2, 2, 1), area);
  t.DragFrom(NailSalon::Sticker(2, 2, 2), area + engine::Vector3{0.4f, 0.1f, 0.0f});
  t.DragFrom(NailSalon::Sticker(2, 2, 1), area + engine::Vector3{-0.4f, -0.1f, 0.0f});
  t.DragFrom(NailSalon::Sticker(2, 2, 2), {-5.0f, 2.5f, 0.0f});
  engine::Transform* stickers = t.Stage()->_stickerRoot->transform();
  // After the area "StickerMask" itself.
  ASSERT_EQ(stickers->childCount(), 4);
  EXPECT_EQ(t.Stage()->_checkPoint[2], 3);
  const float turns[] = {0.0f, 340.0f, 0.0f};
  for (int i = 0; i < 3; ++i) {
    engine::Transform* s = stickers->GetChild(i + 1);
    float z = s->eulerAngles().z;
    if (z > 359.0f) z -= 360.0f;
    EXPECT_NEAR(z, turns[i], 0.05f) << i;
    EXPECT_EQ(s->gameObject()->GetComponent<engine::SpriteRenderer>()->sortingOrder(), i);
  }
  EXPECT_EQ(t.Sprite(stickers->GetChild(2)->gameObject()->GetComponent<engine::SpriteRenderer>()),
            "nail_handsticker_free_2");
  EXPECT_TRUE(t.Complaints().empty()) << t.Complaints().front();
}

// The check box: the bar goes, the camera pans over the hand and zooms out,
// the hearts of the rule fly, the thank-you popup opens and the scene goes
// back to the lobby.
TEST(Nail_Accessories, CheckBoxPansHeartsPopupAndTheLobby) {
  AccessoryStage t;
  GameData::Instance()->SetHeart(10);
  t.Stage()->_checkPoint = {2, 2, 2};
  t.TapCheckBox("Stage_2");
  engine::Transform* zoom = t.Stage()->zoomRoot->transform();
  ASSERT_TRUE(t.h.StepUntil([&] { return zoom->localScale().x > 1.85f; }, 6.0f));
  ASSERT_TRUE(t.h.StepUntil([&] { return t.Shown("TuffalooPopup"); }, 20.0f));
  EXPECT_NEAR(zoom->localScale().x, 1.25f, 1e-3f);
  EXPECT_NEAR(zoom->localPosition().y, -1.2f, 1e-3f);
  EXPECT_EQ(GameData::Instance()->Heart(), 18);
  EXPECT_TRUE(t.Logged("session_start_Nail_Ending"));
  EXPECT_TRUE(t.Complaints().empty()) << t.Complaints().front();
  ASSERT_TRUE(t.h.StepUntil([&] { return t.AtLobby(); }, 30.0f));
}

// The whole visit from "9.QV_Nail" with nothing placed: no hearts anywhere,
// the thank-you popup still follows the empty reward, then the lobby.
TEST(Nail_Visit, PlayedThroughToTheLobbyWithNothingPlaced) {
  NailSalon t;
  GameData::Instance()->SetHeart(10);
  t.ToAccessories();
  t.TapCheckBox("Stage_2");
  bool popup = false;
  ASSERT_TRUE(t.h.StepUntil([&] {
    engine::GameObject* thanks = t.Obj("TuffalooPopup");
    popup = popup || (thanks && thanks->activeSelf());
    return t.h.engine().scenes().activeSceneName() == "5.QV_Lobby";
  }, 60.0f));
  EXPECT_TRUE(popup);
  EXPECT_EQ(GameData::Instance()->Heart(), 10);
}

}  // namespace
}  // namespace Game::Quilvara::Scripts::Nail
