#include "game/frame/sticker_bar/sticker_bar_parent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/analytics.h"
#include "engine/storage/player_prefs.h"
#include "game/frame/sticker_bar/sticker_bar_cover.h"
#include "game/frame/sticker_bar/sticker_panel_test_support.h"
#include "module/resolution/sprite_adjustment.h"
#include "module/services/firebase_manager.h"

using namespace engine;

namespace Tavoli::Quilvara::Scripts::Common::StickerBar::Test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
using Panel = PanelFixture<>;

std::vector<bool> ButtonInputs(const Panel& f) {
  std::vector<bool> out;
  for (int i = 0; i < 3; ++i) out.push_back(f.Button(i)->enabled());
  return out;
}

// Prices and bought state after the first show: price 7 shows "4" and costs
// 4; price 0 counts as bought without a key; a stored key marks a sticker
// bought under the selected category's index.
TEST(Frame_StickerBarParent, PricesAndBoughtState) {
  Panel f(4);
  PlayerPrefs::SetInt("qv_HairShape_0_5_buyitem", 1);
  PlayerPrefs::SetInt("qv_HairShape_1_3_buyitem", 1);  // another category's
  f.h.Step();
  EXPECT_EQ(f.panel->BarName(), "6.QV_Hair_Stage_0");
  f.panel->SetBarName("anything");
  EXPECT_EQ(f.panel->BarName(), "StickerBarParent(Clone)");
  f.panel->SetIsHide(false);
  f.panel->SubShow({});
  Hair_Shape_Sticker* seven = f.Sticker(0, 4);
  EXPECT_EQ(seven->price, 4);
  EXPECT_EQ(seven->priceText->text, "4");
  EXPECT_EQ(f.Sticker(0, 3)->price, 2);
  EXPECT_EQ(f.Sticker(0, 9)->price, 6);
  EXPECT_TRUE(f.Sticker(0, 0)->isBuy);
  EXPECT_FALSE(f.Sticker(0, 0)->product->activeSelf());
  EXPECT_FALSE(PlayerPrefs::HasKey("qv_HairShape_0_0_buyitem"));
  EXPECT_TRUE(f.Sticker(0, 5)->isBuy);
  EXPECT_FALSE(f.Sticker(0, 3)->isBuy);
  EXPECT_TRUE(seven->isEnableBuy) << "4 hearts, price 4";
  EXPECT_FALSE(f.Sticker(0, 9)->isEnableBuy);
}

// The first show of a bar waits for the 0.5 s slide and the 1.4 s peek; the
// second does not peek; SetAuto(true) skips it. SubShow while hidden does nothing.
TEST(Frame_StickerBarParent, ShowTimesAndPeek) {
  Panel f;
  f.h.Step();
  int ends = 0;
  f.panel->changeEndCallback = [&] { ++ends; };
  bool done = false;
  f.panel->SetIsHide(false);
  float t0 = f.Now();
  f.panel->SubShow([&] { done = true; });
  EXPECT_TRUE(f.Bar(0)->gameObject()->activeSelf());
  EXPECT_FALSE(f.StickerInput(0, 0));
  RunTo(f.h, Time::time() + 1.0f);
  EXPECT_TRUE(f.Bar(0)->_isAutoMove) << "peeking";
  EXPECT_FALSE(done);
  EXPECT_NEAR(f.StepUntil([&] { return done; }) - t0, 1.9f, 3 * kFrame);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(f.Bar(0)->_isAutoMove);
  EXPECT_TRUE(f.StickerInput(0, 0));
  EXPECT_NEAR(f.Bar(0)->transform()->localPosition().x, -1.8f, 1e-4f);

  done = false;
  f.panel->SubHide([&] { done = true; });
  f.StepUntil([&] { return done; });
  EXPECT_FALSE(f.Bar(0)->gameObject()->activeSelf());
  EXPECT_NEAR(f.Bar(0)->transform()->localPosition().x, 0.0f, 1e-4f);
  done = false;
  t0 = f.Now();
  f.panel->SubShow([&] { done = true; });
  EXPECT_NEAR(f.StepUntil([&] { return done; }) - t0, 0.5f, 3 * kFrame) << "no second peek";
  EXPECT_EQ(ends, 2);

  f.panel->SetSelecIdx(1);
  f.panel->SetAuto(true);
  done = false;
  t0 = f.Now();
  f.panel->SubShow([&] { done = true; });
  EXPECT_NEAR(f.StepUntil([&] { return done; }) - t0, 0.5f, 3 * kFrame) << "SetAuto skips the peek";

  f.panel->SetSelecIdx(2);
  f.panel->SetIsHide(true);
  done = false;
  f.panel->SubShow([&] { done = true; });
  RunTo(f.h, Time::time() + 2.5f);
  EXPECT_FALSE(done);
  EXPECT_FALSE(f.Bar(2)->gameObject()->activeSelf());
  EXPECT_EQ(ends, 3);
}

// Show: the panel slides in by 2.4, button 0 is marked and switched off
// whatever SelecIdx is, the selected bar slides in; the session of its first
// sticker's kind starts. Hide: the bar out, the mark off, the panel back.
TEST(Frame_StickerBarParent, ShowAndHide) {
  Panel f;
  FirebaseManager::Instance()->Init();
  f.h.engine().Get<Analytics>().WaitForStart();
  f.h.Step(2);
  auto* anchor = f.panel->GetComponent<Pavix::Module::Resolution::SpriteAdjustment>();
  ASSERT_TRUE(anchor->updateAnchor);
  const float x = f.panel->transform()->localPosition().x;
  f.panel->SetSelecIdx(1);
  bool shown = false;
  f.panel->Show([&] { shown = true; });
  EXPECT_FALSE(anchor->updateAnchor);
  EXPECT_EQ(Plays("eff_object_appear_01"), 1);
  f.StepUntil([&] { return shown; });
  ASSERT_TRUE(shown);
  EXPECT_NEAR(f.panel->transform()->localPosition().x, x - 2.4f, 1e-4f);
  EXPECT_TRUE(f.ButtonChild(0, "On")->activeSelf());
  EXPECT_FALSE(f.ButtonChild(1, "On")->activeSelf());
  EXPECT_EQ(ButtonInputs(f), (std::vector<bool>{false, true, true}));
  EXPECT_TRUE(f.Bar(1)->gameObject()->activeSelf());
  EXPECT_FALSE(f.Bar(0)->gameObject()->activeSelf());
  const auto& events = f.h.engine().Get<Analytics>().events();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().name, "session_start_Hair_Dyeing");

  bool hidden = false;
  f.panel->Hide([&] { hidden = true; });
  EXPECT_EQ(ButtonInputs(f), (std::vector<bool>{false, false, false}));
  f.StepUntil([&] { return hidden; });
  ASSERT_TRUE(hidden);
  EXPECT_FALSE(f.Bar(1)->gameObject()->activeSelf());
  EXPECT_FALSE(f.ButtonChild(1, "On")->activeSelf());
  EXPECT_TRUE(f.ButtonChild(0, "On")->activeSelf()) << "Hide clears the selected button's mark only";
  EXPECT_NEAR(f.panel->transform()->localPosition().x, x, 1e-4f);
  EXPECT_EQ(Plays("eff_object_disappear_02"), 1);
}

// A category change by a button press: every button off while it runs,
// changeStartCallback after SelecIdx is set, the old bar out, 0.2 s, the new
// bar in (with its peek), then every button on but the selected one. Each Show
// arms the buttons once more, so after two a press runs Change twice.
TEST(Frame_StickerBarParent, CategoryChange) {
  Panel f;
  f.h.Step();
  ASSERT_TRUE(f.ShowAndWait());
  std::vector<int> starts;
  int ends = 0;
  f.panel->changeStartCallback = [&] { starts.push_back(f.panel->SelecIdx()); };
  f.panel->changeEndCallback = [&] { ++ends; };
  const Vector2 at = Screen(f.Button(2)->transform()->position());
  f.h.Press(at);
  f.h.Step();
  f.h.Release(at);
  f.h.Step();
  EXPECT_EQ(ButtonInputs(f), (std::vector<bool>{false, false, false}));
  EXPECT_TRUE(f.ButtonChild(2, "On")->activeSelf());
  EXPECT_FALSE(f.ButtonChild(0, "On")->activeSelf());
  f.StepUntil([&] { return !starts.empty(); });
  EXPECT_EQ(starts, std::vector<int>{2});
  EXPECT_FALSE(f.Bar(0)->gameObject()->activeSelf());
  EXPECT_FALSE(f.Bar(2)->gameObject()->activeSelf()) << "0.2 s before the new bar";
  RunTo(f.h, Time::time() + 0.25f);
  EXPECT_TRUE(f.Bar(2)->gameObject()->activeSelf());
  EXPECT_EQ(ButtonInputs(f), (std::vector<bool>{false, false, false}));
  f.StepUntil([&] { return ends == 1; });
  EXPECT_EQ(ButtonInputs(f), (std::vector<bool>{true, true, false}));

  // A second Show adds the press handlers again.
  f.panel->SetIsHide(false);
  ASSERT_TRUE(f.ShowAndWait());
  const int selects = Plays("eff_category_select");
  const Vector2 at1 = Screen(f.Button(1)->transform()->position());
  f.h.Press(at1);
  f.h.Step();
  EXPECT_EQ(Plays("eff_category_select"), selects + 2) << "two press handlers, two changes";
  f.h.Release(at1);
  RunTo(f.h, Time::time() + 3.0f);
  // The second change's slide-out replaces the first one's, whose end never comes.
  EXPECT_EQ(starts, (std::vector<int>{2, 1}));
  EXPECT_EQ(ButtonInputs(f), (std::vector<bool>{true, false, true}));
}

// A bar carrying a new attendance reward (state 1): Show pops and pulses its
// button's mark; its first SubShow opens at count - 2 with the reward particles
// on and counts the reward seen (2); the next opens at 0 with them off. Hide
// hides the marks of bars still at 1 and counts them seen; SubHide of the
// reward bar shrinks its mark.
TEST(Frame_StickerBarParent, AttendanceReward) {
  {
    Panel f;
    GameData::Instance()->SetAttendenceItemState(0, 1);
    f.h.Step();
    ASSERT_TRUE(f.ShowAndWait());
    GameObject* mark = f.ButtonChild(2, "RewardMark");
    ASSERT_TRUE(mark->activeSelf());
    EXPECT_FALSE(f.ButtonChild(0, "RewardMark")->activeSelf());
    float most = 0;
    for (int i = 0; i < 90; ++i, f.h.Step()) most = std::max(most, mark->transform()->localScale().x);
    EXPECT_GT(most, 1.05f) << "pulsing";
    EXPECT_EQ(GameData::Instance()->GetAttendenceItemState(0), 1);

    f.panel->SubHide({});
    f.panel->SetSelecIdx(2);
    RunTo(f.h, Time::time() + 0.6f);
    bool in = false;
    f.panel->SubShow([&] { in = true; });
    EXPECT_EQ(f.Bar(2)->_firstIdx, 4);
    EXPECT_EQ(GameData::Instance()->GetAttendenceItemState(0), 2);
    EXPECT_TRUE(f.Sticker(2, 4)->rewardParticle->activeSelf());
    EXPECT_TRUE(f.Sticker(2, 11)->rewardParticle->activeSelf());
    f.StepUntil([&] { return in; });
    in = false;
    f.panel->SubHide([&] { in = true; });
    f.StepUntil([&] { return in; });
    EXPECT_FALSE(mark->activeSelf()) << "the reward bar's SubHide shrinks its mark";
    f.panel->SubShow({});
    EXPECT_EQ(f.Bar(2)->_firstIdx, 0);
    EXPECT_FALSE(f.Sticker(2, 4)->rewardParticle->activeSelf());
  }
  Panel f;
  GameData::Instance()->SetAttendenceItemState(0, 1);
  f.h.Step();
  ASSERT_TRUE(f.ShowAndWait());
  f.panel->Hide({});
  EXPECT_FALSE(f.ButtonChild(2, "RewardMark")->activeSelf());
  EXPECT_EQ(GameData::Instance()->GetAttendenceItemState(0), 2);
}

TEST(Frame_StickerBarParent, SessionNames) {
  using K = GameData::EStickerType;
  const std::pair<K, const char*> rows[] = {
      {K::HairShape, "Hair_Select"},        {K::HairTwinkle, "Hair_Decor"},
      {K::MakeupLens, "Skin_Eye_lens"},     {K::DressWing, "Clothes_Wing"},
      {K::AccessoriesHair, "Clothes_Crown"}, {K::AfternoonTeaProp, "Tea_Flower_Decor"},
      {K::AfternoonTeaTableWear, ""},       {K::NailParts, "Nail_Cubic"},
      {K::NailHandSticker, "Nail_Hand_Sticker"}, {static_cast<K>(40), ""}};
  for (auto [kind, name] : rows) EXPECT_EQ(StickerBarParent::SessionName(kind), name) << static_cast<int>(kind);
  EXPECT_EQ(GameStage::ClickName(K::AfternoonTeaTableWear), "");
  EXPECT_EQ(GameStage::ClickName(static_cast<K>(33)), "");
}

TEST(Frame_StickerBarCover, HidesItsSpriteAtStart) {
  Harness h(FrameHarnessConfig());
  MakeStage(h, "Cover");
  GameObject* go = MakeSpriteObject("Cover");
  go->AddComponent<StickerBarCover>();
  EXPECT_TRUE(go->GetComponent<SpriteRenderer>()->enabled());
  h.Step();
  EXPECT_FALSE(go->GetComponent<SpriteRenderer>()->enabled());
}

}  // namespace
}  // namespace Tavoli::Quilvara::Scripts::Common::StickerBar::Test
