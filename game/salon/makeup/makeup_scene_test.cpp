// The makeup table played on its shipped scene "7.QV_Makeup": stepped clock,
// scripted drags from the bar stickers onto the princess.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/event/chain/princess_hand_over.h"
#include "game/frame/game_data.h"
#include "game/frame/reward/tuffaloo_popup.h"
#include "game/frame/sticker_bar/sticker_bar_parent.h"
#include "game/salon/makeup/makeup_scene.h"
#include "game/salon/makeup/makeup_scene_stage_0.h"
#include "game/salon/makeup/makeup_scene_stage_1.h"
#include "game/salon/salon_play_test_support.h"

namespace Game::Quilvara::Scripts::Makeup {
namespace {

using Tavoli::Quilvara::Scripts::Common::GameData;
using Tavoli::Quilvara::Scripts::Common::StickerBar::StickerBarParent;

namespace Play = SalonTest;
using Play::Fixed;
using Play::Screen;
template <class T>
std::function<engine::Vector3()> PositionOf(const engine::Ref<T>& ref) {
  return [ref] { return ref->transform()->position(); };
}

struct MakeupTable : Play::SalonPlay {
  explicit MakeupTable(const std::string& from = "") : SalonPlay("7.QV_Makeup", from) {}

  MakeupScene* Scene() { return h.Find("Scene")->GetComponent<MakeupScene>(); }
  MakeupScene_Stage_0* Eyes() { return StageAt<MakeupScene_Stage_0>(0); }
  MakeupScene_Stage_1* Face() { return StageAt<MakeupScene_Stage_1>(1); }

  // Until the stage's bar is in and takes input (and its guide circles shown).
  void WaitForBar(const std::string& stage) {
    ASSERT_TRUE(h.StepUntil([&] { return Active(stage + "/GuideCircleRoot"); }, 10.0f));
    h.Advance(0.3f);
  }
  void SelectCategory(const std::string& stage, int i) {
    h.Tap(Screen(At(stage + "/StickerBarParent/Button_" + std::to_string(i))));
    // The circles go with the old bar and come back with the new one.
    ASSERT_TRUE(h.StepUntil([&] { return !Active(stage + "/GuideCircleRoot"); }, 2.0f));
    WaitForBar(stage);
  }
  // Picks the sticker, carries it to `to` (the tip of `brush` there, when given)
  // and strokes `stroke` to either side, then lifts.
  // `to` is read once the sticker is out (the lipstick's zoom has ended by then).
  void DragSticker(const std::string& sticker, const std::function<engine::Vector3()>& target, float stroke = 0.0f,
                   const std::string& brush = "") {
    SalonPlay::DragSticker(sticker, target, {brush.empty() ? "" : brush + "/BrushPosition", stroke, 1.1f, {}});
  }
  std::string Lens(const char* side) {
    auto* eye = Eyes()->character->spineEye.Get();
    const auto* slot = eye->Skeleton()->FindSlot(std::string("makeup_lens_") + side);
    return slot && slot->attachment() ? slot->attachment()->name : std::string();
  }
};

TEST(Makeup_Eyes, LensOnAnEyeGoesIntoThatSideAndBesideBothJumpsBack) {
  MakeupTable t;
  t.WaitForBar("Stage_0");
  const std::string sticker = t.StickerPath("Stage_0", 0, 1);
  t.DragSticker(sticker, Fixed(t.At("Stage_0/LensBoxcollider_L")));
  EXPECT_EQ(t.Lens("l"), "makeup_lens_free_1_l");
  EXPECT_EQ(t.Lens("r"), "");
  EXPECT_EQ(t.Eyes()->_checkPoint[0], 1);
  EXPECT_TRUE(GameData::Instance()->isCharacterChange);
  EXPECT_FALSE(t.Active("Stage_0/GuideCircleRoot"));

  t.DragSticker(t.StickerPath("Stage_0", 0, 2), Fixed(t.At("Stage_0/LensBoxcollider_R")));
  EXPECT_EQ(t.Lens("r"), "makeup_lens_free_2_r");

  // Beside both eyes: back to its slot, nothing counted, the proxy parked.
  t.DragSticker(sticker, Fixed({-5.5f, -2.5f, 0}));
  EXPECT_EQ(t.Eyes()->_checkPoint[0], 2);
  EXPECT_TRUE(t.Active(sticker));
  EXPECT_FLOAT_EQ(t.At("Stage_0/SelectLens").x, -12.0f);
}

TEST(Makeup_Eyes, ShadowAndLinerCountOnlyDragsThatPaint) {
  MakeupTable t;
  t.WaitForBar("Stage_0");
  MakeupScene_Stage_0* eyes = t.Eyes();

  t.SelectCategory("Stage_0", 1);
  t.DragSticker(t.StickerPath("Stage_0", 1, 1), PositionOf(eyes->shadowScratchL), 0.25f, "Stage_0/SelectShadow");
  EXPECT_EQ(eyes->_checkPoint[1], 1);
  EXPECT_GT(eyes->_shadowDrawCnt, 0);
  // A drag that paints nothing counts nothing.
  t.DragSticker(t.StickerPath("Stage_0", 1, 2), Fixed({-5.5f, -2.5f, 0}), 0.3f, "Stage_0/SelectShadow");
  EXPECT_EQ(eyes->_checkPoint[1], 1);

  t.SelectCategory("Stage_0", 2);
  t.DragSticker(t.StickerPath("Stage_0", 2, 1), PositionOf(eyes->linerScratchR), 0.2f, "Stage_0/SelectLiner");
  EXPECT_EQ(eyes->_checkPoint[2], 1);
  EXPECT_EQ(eyes->_linerDrawCnt, eyes->GetLinerDrawCount());
  // One stroke completes the whole line of that colour on both eyes.
  for (auto* layer : {eyes->linerScratchL.Get(), eyes->linerScratchR.Get()}) {
    const auto& tex = layer->sketchTexture2;
    const engine::Color mid = tex->GetPixel(tex->width() / 2, tex->height() / 2);
    EXPECT_NEAR(mid.a, layer->sketchTexture->GetPixel(tex->width() / 2, tex->height() / 2).a, 1e-3);
    EXPECT_GT(mid.a, 0.5f);
  }
}

// The check box ends the eye stage with the heart rule; the face stage starts at once.
TEST(Makeup_Eyes, CheckBoxEndsTheStageWithTheHeartRule) {
  struct Case {
    std::array<int, 3> counters;
    int hearts;
  };
  for (const Case& c : {Case{{3, 2, 2}, 8}, Case{{3, 2, 1}, 5}, Case{{0, 0, 0}, 0}}) {
    MakeupTable t;
    GameData::Instance()->SetHeart(10);
    t.WaitForBar("Stage_0");
    t.Eyes()->_checkPoint = c.counters;
    t.TapCheckBox("Stage_0");
    ASSERT_TRUE(t.h.StepUntil([&] { return t.Active("Stage_1"); }, 10.0f));
    EXPECT_FALSE(t.Active("Stage_0"));
    EXPECT_EQ(t.Scene()->currentStage, 1);
    EXPECT_EQ(GameData::Instance()->Heart(), 10 + c.hearts) << c.hearts;
  }
}

TEST(Makeup_Face, BrowsCheeksAndLipsPaint) {
  MakeupTable t;
  t.WaitForBar("Stage_0");
  t.TapCheckBox("Stage_0");
  ASSERT_TRUE(t.h.StepUntil([&] { return t.Active("Stage_1"); }, 10.0f));
  t.WaitForBar("Stage_1");
  MakeupScene_Stage_1* face = t.Face();

  t.DragSticker(t.StickerPath("Stage_1", 0, 1), PositionOf(face->browScratchL), 0.2f, "Stage_1/SelectBrow");
  EXPECT_EQ(face->_checkPoint[0], 1);

  t.SelectCategory("Stage_1", 1);
  t.DragSticker(t.StickerPath("Stage_1", 1, 1), PositionOf(face->cheekScratchR), 0.15f, "Stage_1/SelectCheek");
  EXPECT_EQ(face->_checkPoint[1], 1);

  t.SelectCategory("Stage_1", 2);
  // Category 2 shows one circle, on the lips.
  EXPECT_FALSE(t.Active("Stage_1/GuideCircleRoot/GuideCircle_1"));
  EXPECT_TRUE(t.Active("Stage_1/GuideCircleRoot/GuideCircle_0"));
  t.DragSticker(t.StickerPath("Stage_1", 2, 1), PositionOf(face->lipstickScratch), 0.15f, "Stage_1/SelectLipstick");
  EXPECT_EQ(face->_checkPoint[2], 1);
  // The release zooms the princess back.
  t.h.Advance(1.0f);
  EXPECT_NEAR(face->character->transform()->localScale().x, 1.5f, 1e-3);
}

// Every start of the eye stage puts the race's plain brows, cheeks and lips back.
TEST(Makeup_Face, ScratchInitGivesAPlainFace) {
  MakeupTable t;
  MakeupScene_Stage_1* face = t.Face();
  for (auto* layer : {face->browScratchL.Get(), face->cheekScratchR.Get(), face->lipstickScratch.Get()}) {
    ASSERT_TRUE(layer);
    const auto& work = layer->sketchTexture2;
    const engine::Color c = work->GetPixel(work->width() / 2, work->height() / 2);
    const engine::Color plain = layer->sketchTexture->GetPixel(work->width() / 2, work->height() / 2);
    EXPECT_NEAR(c.r, plain.r, 1e-3);
    EXPECT_NEAR(c.a, plain.a, 1e-3);
  }
  EXPECT_EQ(face->browScratchL->sketchTexture, face->browTextures[0]);
  EXPECT_FALSE(face->character->spriteEyeBrowL->enabled());
  EXPECT_FALSE(face->character->spriteCheekR->enabled());
  EXPECT_TRUE(face->character->spriteLips->enabled());

  // What was painted in a visit is gone at the next start of the eye stage,
  // eye shadow included.
  MakeupScene_Stage_0* eyes = t.Eyes();
  face->browScratchL->sketchTexture = face->browTextures[5];
  face->browScratchL->ChangeSketexture();
  face->browScratchL->AllDraw();
  eyes->shadowScratchL->sketchTexture = eyes->shadowTextures[2];
  eyes->shadowScratchL->ChangeSketexture();
  eyes->shadowScratchL->AllDraw();
  t.Scene()->StartStage(0);
  const auto& brow = face->browScratchL->sketchTexture2;
  const engine::Color plainBrow = face->browTextures[0]->GetPixel(brow->width() / 2, brow->height() / 2);
  EXPECT_NEAR(brow->GetPixel(brow->width() / 2, brow->height() / 2).r, plainBrow.r, 1e-3);
  const auto& lid = eyes->shadowScratchL->sketchTexture2;
  EXPECT_EQ(lid->GetPixel(lid->width() / 2, lid->height() / 2).a, 0.0f);
}

TEST(Makeup_Ending, FromTheLobbyHeartsPopupCheerAndBackToTheLobby) {
  MakeupTable t;
  GameData::Instance()->SetHeart(10);
  t.WaitForBar("Stage_0");
  t.TapCheckBox("Stage_0");
  ASSERT_TRUE(t.h.StepUntil([&] { return t.Active("Stage_1"); }, 10.0f));
  t.WaitForBar("Stage_1");
  t.Face()->_checkPoint = {2, 2, 2};
  t.TapCheckBox("Stage_1");
  ASSERT_TRUE(t.h.StepUntil([&] { return t.Active("TuffalooPopup"); }, 20.0f));
  EXPECT_EQ(GameData::Instance()->Heart(), 18);
  // The cheer after the popup: the companion's joy, then the lobby 3 s later.
  auto* companion = t.Face()->tuffaloo->spineTuffaloo.Get();
  ASSERT_TRUE(t.h.StepUntil([&] {
    auto current = companion->AnimationState()->GetCurrent(0);
    return current && current->AnimationName() == "game02_makeup/joy";
  }, 20.0f));
  EXPECT_TRUE(t.Complaints().empty()) << t.Complaints().front();
  ASSERT_TRUE(t.h.StepUntil([&] { return t.h.engine().scenes().activeSceneName() == "5.QV_Lobby"; }, 30.0f));
}

TEST(Makeup_Ending, InsideTheChainNoHeartsNoPopupOnToTheNextScene) {
  MakeupTable t("12.QV_Party");
  GameData::Instance()->SetHeart(10);
  GameData::Instance()->customScenes = {"7.QV_Makeup", "6.QV_Hair"};
  GameData::Instance()->customsSceneIdx = 1;
  t.WaitForBar("Stage_0");
  t.Eyes()->_checkPoint = {2, 2, 2};
  t.TapCheckBox("Stage_0");
  ASSERT_TRUE(t.h.StepUntil([&] { return t.Active("Stage_1"); }, 10.0f));
  t.WaitForBar("Stage_1");
  t.Face()->_checkPoint = {2, 2, 2};
  t.TapCheckBox("Stage_1");
  bool popup = false;
  const engine::Ref<engine::GameObject> thanks(t.Face()->tuffalooPopup->gameObject());
  const bool moved = t.h.StepUntil([&] {
    popup = popup || (thanks && thanks->activeSelf());
    return t.h.engine().scenes().activeSceneName() == "6.QV_Hair";
  }, 30.0f);
  EXPECT_FALSE(popup);
  EXPECT_EQ(GameData::Instance()->Heart(), 10);
  ASSERT_TRUE(moved);
  EXPECT_EQ(GameData::Instance()->customsSceneIdx, 2);
  // The princess travels on: parked under the kept GameData object, and taken
  // in by the next scene once it is built; either way she is the only one.
  t.h.Step(1);  // the next scene's own princess goes at the frame's end
  const auto princesses = engine::FindObjectsOfType<Tavoli::Quilvara::Scripts::Common::Character::Character>(true);
  ASSERT_EQ(princesses.size(), 1u);
  EXPECT_TRUE(Chain::PrincessHandOver::Parked() ||
              t.h.engine().scenes().activeSceneName() == "6.QV_Hair");
}

// From the lobby the table works on a copy of the parked princess; leaving with
// a change parks the copy in her place, leaving without one keeps her.
TEST(Makeup_Scene, FromTheLobbyACopyIsMadeUpAndParkedOnlyAfterAChange) {
  for (const bool change : {false, true}) {
    engine::Harness h{Play::SalonConfig()};
    auto* lobbys = GameData::Instance()->GetCharacter(nullptr);
    Chain::PrincessHandOver::Park(lobbys);
    const engine::Ref<Chain::PrincessHandOver::Character> parked(lobbys);
    ASSERT_TRUE(h.LoadScene("7.QV_Makeup"));
    auto* scene = h.Find("Scene")->GetComponent<MakeupScene>();
    auto* copy = scene->stages[0]->GetComponent<MakeupScene_Stage_0>()->character.Get();
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, parked.Get());
    EXPECT_EQ(copy, scene->stages[1]->GetComponent<MakeupScene_Stage_1>()->character.Get());
    EXPECT_FALSE(parked->gameObject()->activeSelf());
    EXPECT_TRUE(copy->isCostumDress);
    const engine::Ref<Chain::PrincessHandOver::Character> made(copy);
    GameData::Instance()->isCharacterChange = change;
    scene->OnBackButton();
    ASSERT_TRUE(h.StepUntil([&] { return h.engine().scenes().activeSceneName() == "5.QV_Lobby"; }, 30.0f));
    EXPECT_EQ(Chain::PrincessHandOver::Parked(), change ? made.Get() : parked.Get()) << change;
    EXPECT_EQ(static_cast<bool>(parked), !change);
  }
}

TEST(Makeup_Scene, PlayTimeAndBackNamesFollowWhereTheSceneWasEntered) {
  struct Case {
    std::string from;
    std::string back;
  };
  for (const Case& c : {Case{"5.QV_Lobby", "Make_up_Back"}, Case{"12.QV_Party", "Party_Back"},
                        Case{"11.QV_AfternoonTea", "Tea_Back"}}) {
    MakeupTable t(c.from);
    EXPECT_EQ(GameData::Instance()->aniPrefix, "game02_makeup/");
    EXPECT_EQ(t.Scene()->BackName(), c.back);
    t.Scene()->OnBackButton();
    t.h.Step();
    EXPECT_TRUE(t.Logged("contents_click_" + c.back)) << c.back;
  }
}

}  // namespace
}  // namespace Game::Quilvara::Scripts::Makeup
