// The tea party played on the shipped scene after the preparation: the cloth,
// the two place settings on the card, the tray as it was built, the walk to the
// chairs, the companion's pouring, the photo, drinking and eating, the ending and
// the road back to the lobby.
#include "game/event/afternoon_tea/afternoon_tea_scene_stage_1.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/scene_manager.h"
#include "engine/skeleton/skeleton.h"
#include "game/event/afternoon_tea/afternoon_tea_test_support.h"
#include "game/frame/photo/game_data.h"
#include "game/frame/photo/util.h"

namespace Game::Quilvara::Scripts::AfternoonTea::Test {
namespace {

using PartyStage = AfternoonTeaScene_Stage_1;
namespace Store = N01::Common::Scripts::Core;

struct TeaParty : TeaTable {
  PartyStage* Stage() { return StageAt<PartyStage>(1); }
  void Drop(int bar, int index, const std::string& onto, float settle = 1.4f) {
    DragFrom(StickerPath("Stage_1", bar, index), At(onto), settle);
  }
  std::string Skin(engine::SkeletonAnimation* spine) {
    return spine && spine->Skeleton() && spine->Skeleton()->skin() ? spine->Skeleton()->skin()->name() : "";
  }
  float Tea(int cup) { return Stage()->_cups[static_cast<size_t>(cup)]->transform()->Find("Cup/Tea")->localScale().y; }
  std::string Card(int set, const std::string& child) { return "Stage_1/Popup/PopupBack/Scroll/" + std::to_string(set) + "/" + child; }
  void LaySetting(int set) {
    for (int i = 0; i < 4; ++i) Drop(1, i, Card(set, "Guide_" + std::to_string(i)));
  }
};

// The whole party from the preparation's end to the lobby.
TEST(Tea_Party, FromTheClothToTheLobby) {
  TeaParty t;
  GameData::Instance()->SetHeart(20);
  t.Prepare();
  PartyStage* s = t.Stage();
  EXPECT_TRUE(t.Playing("bgm_tea_02"));
  EXPECT_TRUE(s->friend_->gameObject()->activeSelf());
  EXPECT_NEAR(s->friend_->transform()->localScale().x, 0.25f, 1e-4f);
  EXPECT_NEAR(s->character->transform()->localPosition().x, -10.5f, 1e-3f);
  EXPECT_EQ(s->_teaCupNames[0], "free_0");
  EXPECT_EQ(s->_teaCupNames[1], "free_1");
  EXPECT_FALSE(s->teaTray->activeSelf()) << "taken over, hidden until conjured";
  EXPECT_EQ(s->teaTray->transform()->parent(), t.Obj("Stage_1/Objects")->transform());

  // Step 1: the cloth. A second cloth before the check box replaces the first;
  // the check box comes once.
  ASSERT_TRUE(t.h.StepUntil([&] { return s->_curretnStep == 1 && !s->_guideColliders.empty(); }, 20.0f));
  t.h.Advance(0.6f);
  EXPECT_TRUE(t.Playing("bgm_tea_02"));
  t.Drop(0, 1, "Stage_1/Objects/Table/Guide");
  EXPECT_EQ(s->_clothName, "free_1");
  EXPECT_EQ(t.Skin(s->_cloth.Get()), "free_1");
  EXPECT_TRUE(s->_isFirstSelect);
  t.Drop(0, 2, "Stage_1/Objects/Table/Guide");
  EXPECT_EQ(s->_clothName, "free_2");
  EXPECT_EQ(t.Skin(s->_cloth.Get()), "free_2");
  EXPECT_TRUE(t.Shown("Stage_1/Objects/Table/Cloth/Shadow"));
  t.TapCheckBox("Stage_1");

  // Step 2: the card with the cloth's back; the companion waits above the
  // table. The fork on the spoon's guide misses and comes back.
  ASSERT_TRUE(t.h.StepUntil([&] { return s->_curretnStep == 2; }, 5.0f));
  t.h.Advance(3.5f);
  EXPECT_TRUE(t.Logged("session_start_Tea_Party_Cutlery"));
  EXPECT_EQ(t.SpriteOf("Stage_1/Popup/PopupBack"), "afternoontea_popup_back_free_2");
  EXPECT_NEAR(s->tuffaloo->transform()->localPosition().y, 1.9f, 1e-3f);
  EXPECT_FLOAT_EQ(s->tuffaloo->transform()->localScale().x, 1.0f);
  t.Drop(1, 1, t.Card(0, "Guide_0"));
  EXPECT_FALSE(t.Shown(t.Card(0, "Fork")));
  EXPECT_TRUE(t.Shown(TeaTable::StickerPath("Stage_1", 1, 1))) << "back in the bar";
  EXPECT_EQ(s->_guideColliders.size(), 4u);
  t.LaySetting(0);
  for (const char* item : {"Spoon", "Fork", "Plate", "Spoon_Shadow", "TeaCup_Shadow"})
    EXPECT_TRUE(t.Shown(t.Card(0, item))) << item;
  engine::GameObject* laidCup = t.Obj(t.Card(0, "Cup"));
  ASSERT_TRUE(laidCup) << "the carried cup stays on the card";
  EXPECT_NEAR(laidCup->transform()->localPosition().x, 2.44f, 1e-3f);
  EXPECT_NEAR(laidCup->transform()->localPosition().y, 0.92f, 1e-3f);
  EXPECT_EQ(laidCup->GetComponentInChildren<engine::SpriteRenderer>()->maskInteraction(),
            engine::SpriteMaskInteraction::VisibleInsideMask);

  // Step 3: the friend's setting; the bar shows her cup (a copy of cup 1).
  ASSERT_TRUE(t.h.StepUntil([&] { return s->_curretnStep == 3; }, 5.0f));
  ASSERT_TRUE(t.h.StepUntil([&] { return !t.Shown(t.Card(0, "Spoon")); }, 10.0f)) << "setting 0 scrolled off";
  t.h.Advance(0.5f);
  engine::GameObject* barCup = t.Obj(TeaTable::StickerPath("Stage_1", 1, 2) + "/Cup");
  ASSERT_TRUE(barCup);
  EXPECT_EQ(t.SpriteOf(TeaTable::StickerPath("Stage_1", 1, 2) + "/Cup/Holder"), "preparation_teacup_holder_free_1");
  EXPECT_NEAR(barCup->transform()->localScale().x, 0.32f, 1e-4f);
  t.LaySetting(1);

  // Step 4: the laid table, the cups and the tray as the preparation built them.
  ASSERT_TRUE(t.h.StepUntil([&] { return s->_curretnStep == 5; }, 15.0f));
  EXPECT_TRUE(s->teaTray->activeSelf());
  EXPECT_NEAR(s->teaTray->transform()->localScale().x, 0.35f, 1e-3f);
  EXPECT_EQ(t.SpriteOf("Stage_1/Objects/Tray/Tray"), "preparation_dessert_tray_free_0");
  EXPECT_EQ(t.Skin(s->teaTray->transform()->Find("Desert/3/Desert")->gameObject()->GetComponent<engine::SkeletonAnimation>()),
            "free_0");
  EXPECT_NEAR(s->teaCup->transform()->localScale().x, 0.2f, 1e-4f);
  EXPECT_FLOAT_EQ(s->_cups[0]->transform()->localScale().x, -1.0f) << "the princess's cup mirrored";
  EXPECT_FALSE(t.Shown("Stage_1/Popup"));

  // Step 5: the walk to the chairs, the seats, the pouring flight.
  EXPECT_TRUE(t.Logged("session_start_Tea_Party_Setting"));
  t.h.Advance(4.2f);
  EXPECT_NEAR(s->character->transform()->position().x, t.At("Stage_1/Objects/Chair/0").x, 0.01f);
  EXPECT_NEAR(s->friend_->transform()->position().x, t.At("Stage_1/Objects/Chair/1").x, 0.01f);
  t.h.Advance(0.5f);
  EXPECT_EQ(s->character->spineBody->maskInteraction(), engine::SpriteMaskInteraction::VisibleInsideMask);
  EXPECT_EQ(s->friend_->spineBody->maskInteraction(), engine::SpriteMaskInteraction::VisibleInsideMask);
  ASSERT_TRUE(t.h.StepUntil([&] { return t.Tea(0) >= 5.0f - 1e-3f; }, 10.0f)) << "the princess's cup first";
  EXPECT_LT(t.Tea(1), 1e-3f);
  ASSERT_TRUE(t.h.StepUntil([&] { return t.Tea(1) >= 5.0f - 1e-3f; }, 10.0f));

  // Step 6: poses every 4 s, never the same twice in a row; the photo.
  ASSERT_TRUE(t.h.StepUntil([&] { return s->_curretnStep == 6; }, 10.0f));
  ASSERT_TRUE(t.h.StepUntil([&] { return s->takePicture->gameObject()->activeSelf(); }, 10.0f));
  int last = s->_posePrincess;
  for (int k = 0; k < 3; ++k) {
    t.h.Advance(4.0f);
    EXPECT_NE(s->_posePrincess, last);
    last = s->_posePrincess;
  }
  const std::string before = Store::GameData::GetLastImageName();
  t.h.Tap(Screen(t.At("Stage_1/TakePicture/Camera/CameraFrame/Button")));
  ASSERT_TRUE(t.h.StepUntil([&] { return s->_curretnStep == 7; }, 10.0f));
  const std::string photo = Store::GameData::GetLastImageName();
  EXPECT_NE(photo, before);
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(Store::Util::SketchbookPath()) / photo)) << photo;
  t.h.Advance(4.2f);
  EXPECT_EQ(s->_posePrincess, last) << "no pose after the shutter";

  // Step 7: two sips empty each cup; the desserts fade one by one; the ending.
  ASSERT_TRUE(t.h.StepUntil([&] { return t.Logged("session_start_Tea_Ending"); }, 15.0f));
  EXPECT_NEAR(t.Tea(0), 0.0f, 1e-3f);
  EXPECT_NEAR(t.Tea(1), 0.0f, 1e-3f);
  EXPECT_TRUE(s->_cups[0]->activeSelf()) << "the cup is back on the table";
  for (auto* d : s->teaTray->GetComponentsInChildren<engine::SkeletonAnimation>(false))
    EXPECT_LT(d->Skeleton()->color.a, 0.01f);
  ASSERT_TRUE(t.h.StepUntil([&] { return GameData::Instance()->Heart() == 30; }, 15.0f)) << "10 hearts";
  EXPECT_TRUE(t.Complaints().empty()) << t.Complaints().front();
  ASSERT_TRUE(t.h.StepUntil([&] { return s->tuffalooPopup->gameObject()->activeSelf(); }, 5.0f)) << "the thank-you";
  ASSERT_TRUE(t.h.StepUntil([&] { return t.h.engine().scenes().activeSceneName() == "5.QV_Lobby"; }, 30.0f));
}

}  // namespace
}  // namespace Game::Quilvara::Scripts::AfternoonTea::Test
