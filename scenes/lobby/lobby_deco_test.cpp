// The decoration shop in the lobby: the panel opened and closed by its buttons,
// the categories and their six boxes, buying with hearts (refused with too few),
// equipping by a tap, the look on the map, and the stored state across a reload.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/sprite_renderer.h"
#include "engine/storage/player_prefs.h"
#include "module/resolution/resolution_manager.h"
#include "scenes/lobby/lobby_deco_test_support.h"

namespace Game::Quilvara::Scripts::Lobby::Test {
namespace {

using EItemType = GameData::EItemType;

// Opening shows the category buttons; a category raises the bar with its six
// variants: 0 free and framed as equipped, the others priced 2, 4, 4, 6, 6.
// The first opening shows the tutorial hand once and stores it as seen.
TEST(Lobby_Deco, OpensWithCategoriesAndPricedVariants) {
  DecoStage s;
  TempRewardScene* panel = s.Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->IsOpen());
  s.TapOpen();
  EXPECT_TRUE(panel->IsOpen());
  EXPECT_TRUE(panel->isActionDoing);
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("qv_tutorial_5.QV_Lobby_3"));
  s.TapOpen();  // a second click during the sequence is ignored
  s.h.Advance(kOpened);
  EXPECT_FALSE(panel->isActionDoing);
  EXPECT_NEAR(s.Root()->localScale().x, 0.83f, 1e-3f) << "the lobby view shrinks";
  EXPECT_NEAR(s.h.Find("Deco/Icons/Icon_7")->transform()->localScale().x, 1.0f, 1e-3f);
  // The hand has moved under the first category button.
  engine::GameObject* hand = s.h.Find("Deco/Icons/Icon_0/handsGuideTouch");
  ASSERT_NE(hand, nullptr);
  EXPECT_TRUE(hand->activeInHierarchy());

  s.TapCategory(1);
  s.h.Advance(0.8f);
  EXPECT_EQ(panel->CategoryIndex(), 1);
  EXPECT_FALSE(hand->activeInHierarchy()) << "a choice hides the tutorial";
  EXPECT_NEAR(s.h.Find("Deco/Icons/Icon_1")->transform()->localScale().x, 0.0f, 1e-3f) << "the chosen button hides";
  EXPECT_NEAR(s.h.Find("Deco/StickerBar")->transform()->position().y,
              0.48f - Pavix::Module::Resolution::ResolutionManager::Instance()->GameRealSize().y, 1e-3f);
  const char* prices[] = {"0", "2", "4", "4", "6", "6"};
  for (int j = 0; j < 6; ++j) {
    SCOPED_TRACE(j);
    EXPECT_EQ(s.SpriteName(s.Box(j)->_spriteItem->gameObject()), "contents_game_icon_dress_" + std::to_string(j) + "(Clone)");
    EXPECT_EQ(s.PriceShown(j), j > 0);
    EXPECT_EQ(s.PriceText(j), prices[j]);
    EXPECT_EQ(s.Frame(j), j == 0 ? "contents_box_on(Clone)" : "contents_box_off(Clone)");
  }
  EXPECT_GE(s.Played("contents_3_select"), 2);
  EXPECT_EQ(s.Clicked("Contents_Decor_Dress"), 1);

  // Another category while the bar is up: the reset sound and the shrink effect.
  s.TapCategory(5);
  s.h.Advance(0.1f);
  EXPECT_EQ(s.Played("contents_3_sticker_reset"), 1);
  EXPECT_LT(s.Box(0)->transform()->localScale().x, 1.0f);
  s.h.Advance(0.8f);
  EXPECT_EQ(s.SpriteName(s.Box(2)->_spriteItem->gameObject()), "contents_game_icon_hair_2(Clone)");
  EXPECT_NEAR(s.Box(0)->transform()->localScale().x, 1.0f, 1e-3f);
}

struct BuyCase {
  const char* name;
  int hearts;
  int variant;
  bool bought;
  int heartsAfter;
};

void PrintTo(const BuyCase& c, std::ostream* os) { *os << c.name; }

class Lobby_DecoBuy : public ::testing::TestWithParam<BuyCase> {};

// A priced box buys with enough stored hearts: one heart leaves every 0.05 s,
// the store is written only when the last lands, and the variant is owned,
// equipped, priced 0 and shown on the map. With too few: the fail sound, the
// wobble, and nothing stored.
TEST_P(Lobby_DecoBuy, BuysOrRefusesByTheStoredHearts) {
  const BuyCase& c = GetParam();
  DecoStage s;
  TempRewardScene* panel = s.Open(c.hearts);
  ASSERT_NE(panel, nullptr);
  s.TapOpen();
  s.h.Advance(kOpened);
  s.TapCategory(1);
  s.h.Advance(0.8f);
  s.TapBox(c.variant);
  s.h.Advance(0.12f);
  EXPECT_EQ(GameData::Instance()->Heart(), c.hearts) << "nothing is stored while hearts fly";
  if (!c.bought) {
    EXPECT_NE(s.Box(c.variant)->_spriteItem->transform()->parent()->localEulerAngles().z, 0.0f) << "the wobble";
  }
  s.h.Advance(1.0f);
  GameData& gd = *GameData::Instance();
  EXPECT_EQ(gd.Heart(), c.heartsAfter);
  EXPECT_EQ(gd.IsOwnItem(EItemType::Dress, c.variant), c.bought);
  EXPECT_EQ(gd.GetEquipItem(EItemType::Dress), c.bought ? c.variant : 0);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("qv_buy_item_count", 0), c.bought ? 1 : 0);
  EXPECT_EQ(s.HeartText(), std::to_string(c.heartsAfter));
  EXPECT_EQ(s.PriceShown(c.variant), !c.bought);
  EXPECT_EQ(s.IconSprite("Dress"), "contents_game_icon_dress_" + std::to_string(c.bought ? c.variant : 0) + "(Clone)");
  EXPECT_EQ(s.Played("contents_3_sticker_fail"), c.bought ? 0 : 1);
  EXPECT_EQ(s.Played("contents_purchase"), c.bought ? 1 : 0);
  EXPECT_EQ(s.Played("contents_3_icon_change"), c.bought ? 1 : 0);
  EXPECT_EQ(s.Clicked(std::string("Decor_Dress_") + (c.variant == 5 ? "coin9" : "coin3")), c.bought ? 1 : 0);
  EXPECT_NEAR(s.Box(c.variant)->_spriteItem->transform()->parent()->localEulerAngles().z, 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, Lobby_DecoBuy,
                         ::testing::Values(BuyCase{"SixHearts", 10, 5, true, 4}, BuyCase{"Exactly", 2, 1, true, 0},
                                           BuyCase{"TooFew", 3, 2, false, 3}, BuyCase{"None", 0, 1, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A tap on an owned box equips it with the look change and stores nothing but
// the equipped index; the look is back after a reload, and the owned box is free.
TEST(Lobby_Deco, EquipsAnOwnedVariantAndKeepsItAcrossAReload) {
  DecoStage s;
  GameData::Instance()->BuyItem(EItemType::Nail, 3);
  TempRewardScene* panel = s.Open(7);
  ASSERT_NE(panel, nullptr);
  s.TapOpen();
  s.h.Advance(kOpened);
  s.TapCategory(7);
  s.h.Advance(0.8f);
  EXPECT_FALSE(s.PriceShown(3)) << "owned: no price";
  s.TapBox(3);
  s.h.Advance(0.5f);
  GameData& gd = *GameData::Instance();
  EXPECT_EQ(gd.GetEquipItem(EItemType::Nail), 3);
  EXPECT_EQ(gd.Heart(), 7);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("qv_buy_item_count", 0), 1);
  EXPECT_EQ(s.IconSprite("Nail"), "contents_game_icon_nail_3(Clone)");
  EXPECT_EQ(s.Frame(3), "contents_box_on(Clone)");
  EXPECT_TRUE(s.h.log().Contains("click"));
  EXPECT_EQ(s.Clicked("Decor_Nail_coin6"), 1);

  s.TapClose();
  s.h.Advance(1.6f);
  EXPECT_FALSE(panel->IsOpen());
  EXPECT_NEAR(s.Root()->localScale().x, 1.0f, 1e-3f);

  ASSERT_NE(s.Open(), nullptr);
  EXPECT_EQ(s.IconSprite("Nail"), "contents_game_icon_nail_3(Clone)");
  EXPECT_EQ(s.IconSprite("Hair"), "contents_game_icon_hair_0(Clone)");
  EXPECT_EQ(s.Panel()->prices[7 * 6 + 3], 0);
  EXPECT_EQ(s.Panel()->prices[7 * 6 + 4], 6);
}

// A background theme: the preview changes at once (the clouds dim for the
// night themes), the mask sweeps, and the full background follows with its
// ambient effect.
TEST(Lobby_Deco, BackgroundThemeSweepsIn) {
  DecoStage s;
  TempRewardScene* panel = s.Open(20);
  ASSERT_NE(panel, nullptr);
  s.TapOpen();
  s.h.Advance(kOpened);
  s.TapCategory(0);
  s.h.Advance(0.8f);
  s.TapBox(4);
  s.h.Advance(0.7f);
  EXPECT_EQ(s.SpriteName(s.h.Find("Root/BackPreview/Back_0")), "back_4(Clone)");
  EXPECT_EQ(s.SpriteName(s.h.Find("Root/BackPreview/BG_Back_0")), "contents_background_back_0_1(Clone)");
  EXPECT_NEAR(s.h.Find("Root/BackPreview/Cloud/Cloud_0")->GetComponent<engine::SpriteRenderer>()->color().a, 0.5f,
              1e-3f);
  EXPECT_EQ(s.SpriteName(s.h.Find("Root/ChangeBack/Back_0")), "back_0(Clone)") << "the sweep is still running";
  s.h.Advance(1.2f);
  EXPECT_EQ(s.SpriteName(s.h.Find("Root/ChangeBack/Back_0")), "back_4(Clone)");
  EXPECT_EQ(s.SpriteName(s.h.Find("Root/ChangeBack/Front_R")), "contents_background_front_4(Clone)");
  EXPECT_NE(s.h.Find("Root/DecoTheme4(Clone)"), nullptr);
  EXPECT_EQ(s.h.Find("Root/DecoTheme0(Clone)"), nullptr);
  EXPECT_EQ(GameData::Instance()->Heart(), 14);
  EXPECT_EQ(s.Played("contents_3_back_change"), 1);
}

// The panel's three hooks run at the opening, at the start of the closing and
// when the open button is back (with whether anything was equipped); the 40th
// purchase sets the all-bought flag, which the next opening clears.
TEST(Lobby_Deco, HooksAndTheLastPurchase) {
  DecoStage s;
  GameData& gd = *GameData::Instance();
  for (int c = 0; c < 8; ++c)
    for (int v = 1; v < 6; ++v)
      if (c != 2 || v != 5) gd.BuyItem(static_cast<EItemType>(c), v);
  TempRewardScene* panel = s.Open(9);
  ASSERT_NE(panel, nullptr);
  int opened = 0, closing = 0, closed = 0;
  bool equipped = false;
  panel->openRewardAction = [&] { ++opened; };
  panel->closeRewardStartAction = [&] { ++closing; };
  panel->closeRewardAction = [&](bool e) {
    ++closed;
    equipped = e;
  };
  s.TapOpen();
  EXPECT_EQ(opened, 1);
  s.h.Advance(1.6f);
  s.TapCategory(2);
  s.h.Advance(0.8f);
  s.TapBox(5);
  s.h.Advance(1.0f);
  EXPECT_TRUE(panel->isAllBuyItem);
  EXPECT_EQ(gd.Heart(), 3);
  s.TapClose();
  EXPECT_EQ(closing, 1);
  EXPECT_EQ(closed, 0);
  s.h.Advance(1.6f);
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(equipped);
  EXPECT_TRUE(panel->isAllBuyItem) << "read by the lobby when the panel has closed";
  s.TapOpen();
  EXPECT_FALSE(panel->isAllBuyItem);
}

}  // namespace
}  // namespace Game::Quilvara::Scripts::Lobby::Test
