// The tea preparation played on the shipped scene: each item step with its
// check box, the bottle's pour, the four desserts and the fixed reward.
#include "game/event/afternoon_tea/afternoon_tea_scene_stage_0.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/skeleton/skeleton.h"
#include "game/frame/enum_text.h"
#include "game/event/afternoon_tea/afternoon_tea_test_support.h"

namespace Game::Quilvara::Scripts::AfternoonTea::Test {
namespace {

using Prep = AfternoonTeaScene_Stage_0;

struct Preparation : TeaTable {
  // The paid items of tabs 1 to 5 bought before; the teapots are bought in play.
  Preparation() {
    using Kind = GameData::EStickerType;
    const Kind kinds[] = {Kind::AfternoonTeaLeave, Kind::AfternoonTeaCup, Kind::AfternoonTeaProp,
                          Kind::AfternoonTeaTray, Kind::AfternoonTeaDesert};
    for (int tab = 1; tab <= 5; ++tab)
      for (int i = 3; i < 6; ++i)
        GameData::Instance()->BuyItem(Tavoli::Quilvara::Scripts::Common::EnumText(kinds[tab - 1]), tab, i);
  }
  Prep* Stage() { return StageAt<Prep>(0); }
  // Until `step` runs and its bar's callback has listed the step's guides.
  void WaitForGuides(int step, float seconds = 15.0f) {
    ASSERT_TRUE(h.StepUntil([&] { return Stage()->_curretnStep == step && !Stage()->_guideColliders.empty(); },
                            seconds))
        << "step " << step;
    h.Advance(0.6f);
  }
  void Drop(int bar, int index, engine::Vector3 to, float settle = 1.2f) {
    DragFrom(StickerPath("Stage_0", bar, index), to, settle);
  }
  std::string Skin(const std::string& path) {
    auto* spine = Obj(path)->GetComponent<engine::SkeletonAnimation>();
    return spine && spine->Skeleton() && spine->Skeleton()->skin() ? spine->Skeleton()->skin()->name() : "";
  }
};

void ExpectNear(engine::Vector3 a, engine::Vector3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 0.02f) << what;
  EXPECT_NEAR(a.y, b.y, 0.02f) << what;
}

// The whole preparation in order: the companion's introduction, the teapot (a
// miss first, then bar index 5: the lowest seat, the widest shadows), the lid
// opening at the check box, the leaves, the bottle (off the leaves it comes
// home; on them it pours and the teapot leaves with no check box), the cups (a
// drop between the guides takes the nearer), the decorations and the cups'
// exit, the tray, the four desserts (guides shown only while one is carried; a
// filled place takes a new one), then 5 hearts and the next stage.
TEST(Tea_Preparation, EveryStepInOrderWithItsCheckBoxToTheFiveHearts) {
  Preparation t;
  GameData::Instance()->SetHeart(10);
  t.h.Step();
  EXPECT_TRUE(t.Playing("bgm_tea_01"));
  EXPECT_FALSE(t.Stage()->character->gameObject()->activeSelf()) << "no princess at the preparation";
  ASSERT_TRUE(t.h.StepUntil([&] { return t.Playing("narr_princess_51"); }, 5.0f));
  EXPECT_EQ(t.Stage()->_curretnStep, 1);

  // Step 1: the teapot. A drop off the guide jumps back and changes nothing.
  t.WaitForGuides(1, 20.0f);
  EXPECT_FALSE(t.Stage()->tuffaloo->gameObject()->activeSelf()) << "the companion went down";
  EXPECT_TRUE(t.Logged("session_start_Tea_Select_Teapot"));
  t.Drop(0, 2, {-4.0f, 2.5f, 0.0f});
  EXPECT_FALSE(t.Shown("Stage_0/Objects/Teapot/Pot"));
  EXPECT_TRUE(t.Shown(TeaTable::StickerPath("Stage_0", 0, 2))) << "back in the bar";
  EXPECT_FLOAT_EQ(t.At("Stage_0/SelectItem").x, -12.0f);
  EXPECT_EQ(t.Stage()->_guideColliders.size(), 1u);
  const engine::Vector3 guide = t.At("Stage_0/Objects/Teapot/Guide");
  t.h.Tap(Screen(t.At(TeaTable::StickerPath("Stage_0", 0, 5))));
  t.h.Advance(1.5f);
  EXPECT_EQ(GameData::Instance()->Heart(), 6) << "the teapot bought for 4 hearts";
  t.Drop(0, 5, guide);
  EXPECT_EQ(t.SpriteOf("Stage_0/Objects/Teapot/Pot"), "preparation_teapot_pay_2");
  EXPECT_EQ(t.SpriteOf("Stage_0/Objects/Teapot/Pot/Lid"), "preparation_teapot_pay_2_lid");
  ExpectNear(t.At("Stage_0/Objects/Teapot/Pot"), guide + engine::Vector3{0.2f, -0.45f, 0.0f}, "index 5's seat");
  EXPECT_NEAR(t.Obj("Stage_0/Objects/Teapot/PotShadow")->transform()->localScale().x, 1.2f, 1e-4f);
  EXPECT_TRUE(t.Stage()->_guideColliders.empty());
  t.TapCheckBox("Stage_0");

  // Step 2: the lid opened onto its widened shadow; the leaves.
  t.WaitForGuides(2);
  EXPECT_FALSE(t.Shown("Stage_0/Objects/Teapot/Guide"));
  EXPECT_TRUE(t.Shown("Stage_0/Objects/Teapot/LidShadow"));
  EXPECT_NEAR(t.Obj("Stage_0/Objects/Teapot/LidShadow")->transform()->localScale().x, 1.2f, 1e-4f);
  ExpectNear(t.At("Stage_0/Objects/Teapot/Pot/Lid"),
             t.At("Stage_0/Objects/Teapot/LidShadow") + engine::Vector3{0.0f, 0.55f, 0.0f}, "the open lid");
  t.Drop(1, 1, t.At("Stage_0/Objects/Leave/Guide"), 3.5f);
  EXPECT_EQ(t.Stage()->_teaLeaveName, "free_1");
  t.TapCheckBox("Stage_0");

  // Step 3: the bottle. Off the leaves it comes home; on them it pours.
  Prep* s = t.Stage();
  ASSERT_TRUE(t.h.StepUntil([&] { return s->_curretnStep == 3 && s->_bottle->enabled(); }, 10.0f));
  EXPECT_TRUE(t.Logged("session_start_Tea_Hot_Water"));
  EXPECT_NEAR(t.Obj("Stage_0/Tool_Bottle")->transform()->localPosition().x, 4.3f, 0.01f);
  t.DragObject("Stage_0/Tool_Bottle", {-4.5f, 2.8f, 0.0f});
  EXPECT_NEAR(t.At("Stage_0/Tool_Bottle").x, 4.3f, 0.02f) << "home again";
  EXPECT_TRUE(t.Shown("Stage_0/Tool_Bottle/Shadow"));
  EXPECT_EQ(s->_curretnStep, 3);
  t.DragObject("Stage_0/Tool_Bottle", t.At("Stage_0/Objects/Leave/Guide"));
  EXPECT_TRUE(t.Playing("tea_2_water_pour"));
  ASSERT_TRUE(t.h.StepUntil([&] { return s->_curretnStep == 4; }, 10.0f)) << "no check box after the pour";
  EXPECT_FALSE(t.Shown("Stage_0/Objects/Teapot")) << "the teapot left";
  EXPECT_FALSE(t.Shown("Stage_0/Objects/Leave/Guide"));

  // Step 4: cups; a drop between the guides nearer guide 1 takes guide 1.
  t.WaitForGuides(4);
  const engine::Vector3 g0 = t.At("Stage_0/Objects/Teacup/0/Guide_0");
  const engine::Vector3 g1 = t.At("Stage_0/Objects/Teacup/1/Guide_1");
  t.Drop(2, 1, g0 + (g1 - g0) * 0.7f);
  EXPECT_EQ(t.SpriteOf("Stage_0/Objects/Teacup/1/Holder"), "preparation_teacup_holder_free_1");
  EXPECT_FALSE(t.Shown("Stage_0/Objects/Teacup/0/Holder"));
  EXPECT_FALSE(s->_isFirstSelect) << "no check box while a cup guide is empty";
  t.Drop(2, 4, g0);
  EXPECT_EQ(t.SpriteOf("Stage_0/Objects/Teacup/0/Cup"), "preparation_teacup_back_pay_1");
  EXPECT_EQ(t.SpriteOf("Stage_0/Objects/Teacup/0/Cup/Front"), "preparation_teacup_front_pay_1");
  EXPECT_TRUE(s->_isFirstSelect);
  t.TapCheckBox("Stage_0");

  // Step 5: a decoration on each cup; then the cups leave.
  t.WaitForGuides(5);
  t.Drop(3, 0, t.At("Stage_0/Objects/Teacup/0/Guide_2"));
  t.Drop(3, 3, t.At("Stage_0/Objects/Teacup/1/Guide_3"));
  EXPECT_EQ(t.SpriteOf("Stage_0/Objects/Teacup/0/Prop"), "preparation_teacup_prop_free_0");
  EXPECT_EQ(t.SpriteOf("Stage_0/Objects/Teacup/1/Prop"), "preparation_teacup_prop_pay_0");
  t.TapCheckBox("Stage_0");

  // Step 6: the tray.
  t.WaitForGuides(6, 15.0f);
  EXPECT_FALSE(t.Shown("Stage_0/Objects/Teacup")) << "the cups left";
  t.Drop(4, 3, t.At("Stage_0/Objects/Tray/Guide"));
  EXPECT_EQ(t.SpriteOf("Stage_0/Objects/Tray/Tray"), "preparation_dessert_tray_pay_0");
  EXPECT_EQ(t.SpriteOf("Stage_0/Objects/Tray/Tray/TopTray"), "preparation_dessert_tray_pay_0");
  t.TapCheckBox("Stage_0");

  // Step 7: desserts. Their guides show only while one is carried.
  t.WaitForGuides(7);
  EXPECT_FALSE(t.Shown("Stage_0/Objects/Tray/Desert/0/Guide_0"));
  const engine::Vector2 from = Screen(t.At(TeaTable::StickerPath("Stage_0", 5, 2)));
  t.h.Press(from);
  t.h.Step();
  t.h.Drag(from, {from.x - 150.0f, from.y}, 0.3f, false);
  for (int i = 0; i < 4; ++i) {
    const std::string g = "Stage_0/Objects/Tray/Desert/" + std::to_string(i) + "/Guide_" + std::to_string(i);
    EXPECT_TRUE(t.Shown(g)) << i;
    EXPECT_EQ(t.SpriteOf(g), "preparation_guide_dessert_free_2");
  }
  const engine::Vector2 to = Screen(t.At("Stage_0/Objects/Tray/Desert/0/Guide_0"));
  t.h.Drag({from.x - 150.0f, from.y}, to, 0.4f, false);
  t.h.Release(to);
  t.h.Advance(1.2f);
  EXPECT_FALSE(t.Shown("Stage_0/Objects/Tray/Desert/1/Guide_1")) << "hidden after every drop";
  EXPECT_EQ(t.Skin("Stage_0/Objects/Tray/Desert/0/Desert"), "free_2");
  for (int i = 1; i < 4; ++i)
    t.Drop(5, i, t.At("Stage_0/Objects/Tray/Desert/" + std::to_string(i)));
  EXPECT_TRUE(s->_isFirstSelect);
  t.Drop(5, 5, t.At("Stage_0/Objects/Tray/Desert/0"));
  EXPECT_EQ(t.Skin("Stage_0/Objects/Tray/Desert/0/Desert"), "pay_2") << "a filled place takes a new dessert";
  EXPECT_EQ(t.Skin("Stage_0/Objects/Tray/Desert/3/Desert"), "pay_0");
  t.TapCheckBox("Stage_0");

  // Step 8: the halo, the tray grown to 0.8, 5 hearts, then the tea party.
  ASSERT_TRUE(t.h.StepUntil([&] { return s->_curretnStep == 8; }, 5.0f));
  EXPECT_TRUE(t.Playing("narr_princess_58"));
  ASSERT_TRUE(t.h.StepUntil([&] { return GameData::Instance()->Heart() == 11; }, 15.0f));
  EXPECT_TRUE(t.Shown("Stage_0/Halo"));
  EXPECT_NEAR(s->_teaTrayRoot->transform()->localScale().x, 0.8f, 1e-3f);
  ASSERT_TRUE(t.h.StepUntil([&] { return t.Scene()->currentStage == 1; }, 15.0f));
  for (const char* tab : {"Tea_Select_Leaves", "Tea_Select_Cup", "Tea_Flower_Decor", "Tea_Select_Tray",
                          "Tea_Select_Dessert"})
    EXPECT_TRUE(t.Logged(std::string("session_start_") + tab)) << tab;
  EXPECT_TRUE(t.Complaints().empty()) << t.Complaints().front();
}

// A second teapot on the filled guide replaces the first (sprite, seat, the
// pour point), and the check box is called in only once.
TEST(Tea_Preparation, ASecondTeapotReplacesTheFirst) {
  Preparation t;
  t.WaitForGuides(1, 20.0f);
  const engine::Vector3 guide = t.At("Stage_0/Objects/Teapot/Guide");
  t.Drop(0, 0, guide);
  EXPECT_EQ(t.SpriteOf("Stage_0/Objects/Teapot/Pot"), "preparation_teapot_free_0");
  ExpectNear(t.At("Stage_0/Objects/Teapot/Pot"), guide + engine::Vector3{0.0f, -0.26f, 0.0f}, "index 0's seat");
  EXPECT_NEAR(t.Obj("Stage_0/Objects/Teapot/PotShadow")->transform()->localScale().x, 1.0f, 1e-4f);
  const engine::Vector3 firstLid = t.Stage()->_teapotLidPos;
  const float boxIn = t.At("Stage_0/CheckRoot/CheckBox").y;
  t.Drop(0, 1, guide);
  EXPECT_EQ(t.SpriteOf("Stage_0/Objects/Teapot/Pot"), "preparation_teapot_free_1");
  ExpectNear(t.At("Stage_0/Objects/Teapot/Pot"), guide + engine::Vector3{0.06f, -0.34f, 0.0f}, "index 1's seat");
  EXPECT_NEAR(t.Stage()->_teapotLidPos.x - firstLid.x, 0.06f, 1e-3f) << "the pour point moved with it";
  EXPECT_NEAR(t.At("Stage_0/CheckRoot/CheckBox").y, boxIn, 0.05f) << "not called in again";
  EXPECT_TRUE(t.Complaints().empty()) << t.Complaints().front();
}

}  // namespace
}  // namespace Game::Quilvara::Scripts::AfternoonTea::Test
