// The hair salon played on its shipped scene "6.QV_Hair": stepped clock,
// scripted drags from the bar stickers onto the princess.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/event/chain/princess_hand_over.h"
#include "game/frame/game_data.h"
#include "game/frame/reward/tuffaloo_popup.h"
#include "game/frame/sticker_bar/sticker_bar_parent.h"
#include "game/salon/hair/hair_scene.h"
#include "game/salon/hair/hair_scene_stage_0.h"
#include "game/salon/salon_play_test_support.h"

namespace Game::Quilvara::Scripts::Hair {
namespace {

using Tavoli::Quilvara::Scripts::Common::GameData;
using Painting = HairScene_Stage_0::Painting;

namespace Play = SalonTest;
using Play::Fixed;
using Play::Screen;

bool SameColour(engine::Color a, engine::Color b) {
  return std::abs(a.r - b.r) < 2e-3f && std::abs(a.g - b.g) < 2e-3f && std::abs(a.b - b.b) < 2e-3f;
}

struct Salon : Play::SalonPlay {
  // `before` runs once the game data exists, before the scene loads.
  explicit Salon(const std::string& from = "", const std::function<void()>& before = {})
      : SalonPlay("6.QV_Hair", from, before) {}

  HairScene* Scene() { return h.Find("Scene")->GetComponent<HairScene>(); }
  HairScene_Stage_0* Stage() { return StageAt<HairScene_Stage_0>(0); }
  Tavoli::Quilvara::Scripts::Common::Character::Character* Princess() { return Stage()->character.Get(); }

  // Until the companion has gone, the princess has made room and the bar is in
  // and takes input.
  void WaitForBar() {
    ASSERT_TRUE(h.StepUntil([&] { return Princess()->transform()->position().x < -1.73f; }, 20.0f));
    h.Advance(2.5f);
  }
  // The new bar slides in and peeks once before its stickers can be picked.
  void SelectCategory(int i) {
    h.Tap(Screen(At("Stage_0/StickerBarParent/Button_" + std::to_string(i))));
    h.Advance(3.0f);
  }
  static std::string StickerPath(int category, int index) {
    return SalonPlay::StickerPath("Stage_0", category, index);
  }
  // Picks the sticker out of the bar and holds it at `to` (the proxy's child
  // `point` there, when given); `hold` then runs while the finger is down at
  // `to`, after any stroke to either side; then the finger lifts.
  void DragSticker(const std::string& sticker, engine::Vector3 to, const std::string& proxy = "",
                   const std::string& point = "", float stroke = 0.0f, const std::function<void()>& hold = {}) {
    SalonPlay::DragSticker(sticker, Fixed(to), {point.empty() ? "" : proxy + "/" + point, stroke, 0.3f, hold});
  }
  void TapCheckBox() { SalonPlay::TapCheckBox("Stage_0"); }
  // The middle pixel of a layer's working texture.
  static engine::Color Middle(const Painting* p) {
    const engine::Texture2D* tex = p->WorkingTexture();
    return tex->GetPixel(tex->width() / 2, tex->height() / 2);
  }
};

TEST(Hair_Start, TheRaceWearsItsOwnStyleInItsNaturalColour) {
  Salon s("", [] { GameData::Instance()->selectRace = GameData::ERaceType::asian; });
  auto* princess = s.Princess();
  ASSERT_TRUE(princess);
  EXPECT_EQ(princess->GetHairIdx(), 1);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(princess->hairs[i]->activeSelf(), i == 1) << i;
  EXPECT_TRUE(princess->isInitPainting);
  const auto& layers = s.Stage()->_hairPaintings;
  ASSERT_EQ(layers.size(), 4u);
  const GameData& gd = *GameData::Instance();
  for (const auto& p : layers) {
    EXPECT_EQ(p->brushRadius, HairScene_Stage_0::kBrushRadius);
    EXPECT_FALSE(p->GetComponent<engine::SpriteRenderer>()->enabled());
    const bool high = HairScene_Stage_0::IsHighlight(p->gameObject()->name());
    EXPECT_TRUE(SameColour(Salon::Middle(p.Get()), high ? gd.GetHairHighLightColor(1) : gd.GetHairColor(1)))
        << p->gameObject()->name();
  }
  // The style stickers show the race's hair colour.
  auto* sticker = s.Obj(Salon::StickerPath(0, 2));
  EXPECT_TRUE(SameColour(sticker->GetComponent<engine::SpriteRenderer>()->color(), gd.GetHairColor(1)));
  EXPECT_TRUE(SameColour(sticker->transform()->Find("Front")->gameObject()->GetComponent<engine::SpriteRenderer>()->color(),
                         gd.GetHairColor(1)));
}

TEST(Hair_Style, DroppedOnTheHeadItIsWornAndBesideHerItJumpsBack) {
  Salon s;
  s.WaitForBar();
  HairScene_Stage_0* stage = s.Stage();
  const std::string sticker = Salon::StickerPath(0, 2);
  s.DragSticker(sticker, s.At("Root/Character/HairBoxCollider"));
  EXPECT_EQ(s.Princess()->GetHairIdx(), 2);
  EXPECT_TRUE(s.Princess()->hairs[2]->activeSelf());
  EXPECT_FALSE(s.Princess()->hairs[0]->activeSelf());
  EXPECT_EQ(stage->_checkPoint[0], 1);
  EXPECT_TRUE(GameData::Instance()->isCharacterChange);
  EXPECT_EQ(s.Obj("Stage_0/SelectHairRoot")->transform()->childCount(), 0);
  EXPECT_TRUE(s.Active(sticker));
  ASSERT_EQ(stage->_hairPaintings.size(), 4u);
  EXPECT_EQ(stage->_hairPaintings[0]->transform()->parent()->gameObject(), s.Princess()->hairs[2].Get());

  // Beside her: back to its slot, nothing counted, the carrier parked empty.
  s.DragSticker(Salon::StickerPath(0, 3), {-5.0f, -2.5f, 0});
  EXPECT_EQ(s.Princess()->GetHairIdx(), 2);
  EXPECT_EQ(stage->_checkPoint[0], 1);
  EXPECT_TRUE(s.Active(Salon::StickerPath(0, 3)));
  EXPECT_FLOAT_EQ(s.At("Stage_0/SelectHairRoot").x, -12.0f);
  EXPECT_EQ(s.Obj("Stage_0/SelectHairRoot")->transform()->childCount(), 0);
}

// A four-layer hair takes the dye's hair colour on its positions 0 and 2 and
// its highlight colour on 1 and 3; other counts split after the second layer.
TEST(Hair_Spray, LayersTakeTheDyeColoursByPosition) {
  Salon s;
  const GameData& gd = *GameData::Instance();
  for (int k = 0; k < 4; ++k)
    EXPECT_TRUE(SameColour(HairScene_Stage_0::DyeColor(k, 4, 5), k % 2 == 0 ? gd.GetHairColor(5)
                                                                            : gd.GetHairHighLightColor(5)));
  for (int k = 0; k < 3; ++k)
    EXPECT_TRUE(SameColour(HairScene_Stage_0::DyeColor(k, 3, 5), k < 2 ? gd.GetHairColor(5)
                                                                       : gd.GetHairHighLightColor(5)));
}

TEST(Hair_Spray, ADragThatPaintsCountsOnceAndOneThatPaintsNothingCountsNothing) {
  Salon s;
  s.WaitForBar();
  HairScene_Stage_0* stage = s.Stage();
  s.SelectCategory(HairScene_Stage_0::kDyeBar);
  const GameData& gd = *GameData::Instance();
  s.DragSticker(Salon::StickerPath(1, 1), stage->_hairPaintings[0]->transform()->position(), "Stage_0/SelectSpray",
                "BrushPosition", 0.3f);
  EXPECT_EQ(stage->_checkPoint[1], 1);
  EXPECT_GT(stage->_drawCnt, 0);
  EXPECT_EQ(stage->_drawCnt, stage->GetDrawCount());
  EXPECT_TRUE(GameData::Instance()->isCharacterChange);
  for (const auto& p : stage->_hairPaintings) {
    const bool high = HairScene_Stage_0::IsHighlight(p->gameObject()->name());
    EXPECT_TRUE(SameColour(p->brushColor, high ? gd.GetHairHighLightColor(4) : gd.GetHairColor(4)));
    EXPECT_FALSE(p->isTouchReady);
  }
  EXPECT_FLOAT_EQ(s.At("Stage_0/SelectSpray").x, -12.0f);

  s.DragSticker(Salon::StickerPath(1, 2), {-5.5f, -2.8f, 0}, "Stage_0/SelectSpray", "BrushPosition", 0.3f);
  EXPECT_EQ(stage->_checkPoint[1], 1);
}

TEST(Hair_Sparkle, ShakingLightsASlotThatFlipsItsVariantAndANewStyleClearsThem) {
  // The asian princess wears style 1, whose sticker lies in the picking band.
  Salon s("", [] { GameData::Instance()->selectRace = GameData::ERaceType::asian; });
  s.WaitForBar();
  HairScene_Stage_0* stage = s.Stage();
  s.SelectCategory(HairScene_Stage_0::kSparkleBar);
  ASSERT_FALSE(stage->_sprinkleColliders.empty());
  engine::BoxCollider2D* slot = stage->_sprinkleColliders[0].Get();
  auto* lit = slot->GetComponent<engine::SpriteRenderer>();
  EXPECT_FALSE(lit->enabled());
  std::string first, second;
  int effects = 0;
  s.DragSticker(Salon::StickerPath(2, 1), slot->transform()->position(), "Stage_0/SelectSprinkle", "Collider", 0.0f,
                [&] {
                  s.h.Advance(0.2f);
                  first = lit->sprite() ? lit->sprite()->name() : "";
                  s.h.Advance(0.5f);
                  second = lit->sprite() ? lit->sprite()->name() : "";
                  effects = slot->transform()->childCount();
                });
  EXPECT_TRUE(lit->enabled());
  ASSERT_EQ(first.size(), std::string("hair_twinkle_free_1_0(Clone)").size()) << first;
  EXPECT_EQ(first.substr(0, 20), "hair_twinkle_free_1_");
  // Relit 0.5 s later: the other variant.
  EXPECT_NE(first, second);
  EXPECT_EQ(first.substr(0, 20), second.substr(0, 20));
  // One lit effect, made at the first lighting only.
  EXPECT_EQ(effects, 1);
  EXPECT_EQ(stage->_checkPoint[2], 1);

  // A shaker drag beside the hair lights nothing and counts nothing.
  s.DragSticker(Salon::StickerPath(2, 2), {-5.5f, -2.8f, 0}, "Stage_0/SelectSprinkle", "Collider");
  EXPECT_EQ(stage->_checkPoint[2], 1);

  // The style she wears placed again: natural and without sparkles; counted.
  s.SelectCategory(HairScene_Stage_0::kStyleBar);
  s.DragSticker(Salon::StickerPath(0, 1), s.At("Root/Character/HairBoxCollider"), "", "", 0.0f, [&] {
    // A fresh lit effect still on the slot when the style lands.
    engine::GameObject* fx = stage->PlayEffect(HairScene_Stage_0::kSlotLit, {});
    ASSERT_TRUE(fx);
    fx->transform()->SetParent(slot->transform(), false);
  });
  EXPECT_EQ(s.Princess()->GetHairIdx(), 1);
  EXPECT_EQ(stage->_checkPoint[0], 1);
  EXPECT_FALSE(lit->enabled());
  EXPECT_EQ(slot->transform()->childCount(), 0);
}

TEST(Hair_Ending, FromTheLobbyHeartRuleCompanionPopupCheerAndTheLobby) {
  struct Case {
    std::array<int, 3> counters;
    int hearts;
  };
  for (const Case& c : {Case{{2, 2, 2}, 8}, Case{{2, 2, 1}, 5}, Case{{0, 0, 0}, 0}}) {
    Salon s;
    GameData::Instance()->SetHeart(10);
    s.WaitForBar();
    s.Stage()->_checkPoint = c.counters;
    s.TapCheckBox();
    ASSERT_TRUE(s.h.StepUntil([&] { return s.Active("TuffalooPopup"); }, 20.0f)) << c.hearts;
    EXPECT_EQ(GameData::Instance()->Heart(), 10 + c.hearts) << c.hearts;
    EXPECT_TRUE(s.Logged("session_start_Hair_Ending"));
    EXPECT_NEAR(s.Princess()->transform()->localScale().x, 0.45f, 1e-3);
    EXPECT_NEAR(s.Princess()->transform()->position().y, -0.8f, 1e-3);
    if (c.hearts != 8) continue;
    auto* companion = s.Stage()->tuffaloo->spineTuffaloo.Get();
    ASSERT_TRUE(s.h.StepUntil([&] {
      auto current = companion->AnimationState()->GetCurrent(0);
      return current && current->AnimationName() == "game01_hair/joy";
    }, 20.0f));
    EXPECT_TRUE(s.Complaints().empty()) << s.Complaints().front();
    ASSERT_TRUE(s.h.StepUntil([&] { return s.h.engine().scenes().activeSceneName() == "5.QV_Lobby"; }, 30.0f));
  }
}

TEST(Hair_Ending, InsideTheChainNoHeartsNoPopupOnToTheNextScene) {
  struct Case {
    int idx;
    std::string next;
  };
  for (const Case& c : {Case{1, "7.QV_Makeup"}, Case{2, "8.QV_Dress"}}) {
    Salon s("12.QV_Party", [&] {
      GameData::Instance()->customScenes = {"6.QV_Hair", "7.QV_Makeup"};
      GameData::Instance()->customsSceneIdx = c.idx;
    });
    GameData::Instance()->SetHeart(10);
    s.WaitForBar();
    s.Stage()->_checkPoint = {2, 2, 2};
    GameData::Instance()->isCharacterChange = true;
    s.TapCheckBox();
    bool popup = false;
    bool parkedOnTheWay = false;
    const engine::Ref<engine::GameObject> thanks(s.Stage()->tuffalooPopup->gameObject());
    const bool moved = s.h.StepUntil([&] {
      popup = popup || (thanks && thanks->activeSelf());
      parkedOnTheWay = parkedOnTheWay || Chain::PrincessHandOver::Parked();
      // The next scene is asked for; this tree's assets may not hold it yet.
      return s.h.engine().scenes().activeSceneName() == c.next ||
             s.h.log().Contains("scene \"" + c.next + "\" not found");
    }, 30.0f);
    ASSERT_TRUE(moved) << c.next;
    EXPECT_FALSE(popup);
    EXPECT_EQ(GameData::Instance()->Heart(), 10);
    EXPECT_EQ(GameData::Instance()->customsSceneIdx, 2);
    // The princess travels on, parked under the kept GameData object until the
    // next scene takes her in (this fixture registers the salon's types only, so
    // the dressing room is built without its director).
    EXPECT_TRUE(parkedOnTheWay);
  }
}

TEST(Hair_Scene, PlayTimeAndBackNamesFollowWhereTheSceneWasEntered) {
  struct Case {
    std::string from;
    std::string back;
  };
  for (const Case& c : {Case{"5.QV_Lobby", "Hair_Back"}, Case{"12.QV_Party", "Party_Back"},
                        Case{"11.QV_AfternoonTea", "Tea_Back"}}) {
    Salon s(c.from);
    EXPECT_EQ(GameData::Instance()->aniPrefix, "game01_hair/");
    EXPECT_EQ(s.Scene()->BackName(), c.back);
    // Back in the first second: the pending step must not act on the left stage.
    s.Scene()->OnBackButton();
    s.h.Advance(1.5f);
    EXPECT_TRUE(s.Logged("contents_click_" + c.back)) << c.back;
    EXPECT_TRUE(s.h.StepUntil([&] { return s.h.engine().scenes().activeSceneName() == "5.QV_Lobby"; }, 20.0f));
  }
}

// From the lobby the salon dresses a copy of the parked princess with new hair
// objects; the parked one waits hidden.
TEST(Hair_Scene, FromTheLobbyACopyOfTheParkedPrincessPlays) {
  Salon s("", [] {
    GameData& gd = *GameData::Instance();
    auto* parked = gd.GetCharacter(nullptr);
    Chain::PrincessHandOver::Park(parked);
  });
  auto* parked = Chain::PrincessHandOver::Parked();
  ASSERT_TRUE(parked);
  EXPECT_FALSE(parked->gameObject()->activeSelf());
  auto* copy = s.Princess();
  ASSERT_TRUE(copy);
  EXPECT_NE(copy, parked);
  EXPECT_EQ(copy->transform()->parent()->gameObject()->name(), "Root");
  EXPECT_EQ(copy->hairs.size(), 12u);
  EXPECT_TRUE(copy->isInitPainting);
  EXPECT_TRUE(copy->isCostumDress);
  s.WaitForBar();
  EXPECT_TRUE(s.Stage()->_hairBoxCollider);
  EXPECT_TRUE(s.Complaints().empty()) << s.Complaints().front();
}

}  // namespace
}  // namespace Game::Quilvara::Scripts::Hair
