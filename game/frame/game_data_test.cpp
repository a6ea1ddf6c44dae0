/*
 * Drives one GameData object inside an engine harness and checks both what its methods return and
 * which preference keys they write. The fixture builds a new harness for each test, and the tests
 * count on an empty store at the start, because absent keys must read 0. Within a test the steps
 * share that store, so later expectations build on earlier calls. The final test leaves the
 * fixture aside and opens two harnesses in turn on one directory to prove that the values outlive
 * a run.
 */
#include "game/frame/game_data.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/player_prefs.h"
#include "game/frame/enum_text.h"
#include "game/frame/frame_test_support.h"

using namespace engine;

namespace Tavoli::Quilvara::Scripts::Common::Test {
namespace {

using Sticker = GameData::EStickerType;
using Item = GameData::EItemType;

class Frame_GameData : public ::testing::Test {
 protected:
  // Members initialise in declaration order, so the harness is up before Instance() is called on
  // the next line. Swapping the two would ask for the object with no engine behind it.
  Harness h{FrameHarnessConfig()};
  GameData* gd = GameData::Instance();
  void SetDay(int year, int month, int day) { h.engine().steppedClock()->SetUnixMillis(NoonUtc(year, month, day)); }
};

TEST_F(Frame_GameData, StartsAtItsInitialValuesOnAKeptObject) {
  EXPECT_EQ(gd->gameObject()->name(), "GameData");
  EXPECT_EQ(GameData::Instance(), gd);
  // These texts are compared exactly with the active scene's name by MoveScene and ContentName, so
  // a changed letter breaks transitions and analytics, not just this list. The opening scenes
  // share their number with the main ones, 11 and 12.
  const std::vector<std::string> scenes{gd->Home, gd->Intro, gd->Lobby, gd->Hair, gd->Makeup,
                                        gd->Dress, gd->Nail, gd->Spa, gd->AfternoonTea_OP, gd->AfternoonTea,
                                        gd->Party_OP, gd->Party, gd->Album};
  EXPECT_EQ(scenes, (std::vector<std::string>{"3.Home", "4.QV_Intro", "5.QV_Lobby", "6.QV_Hair", "7.QV_Makeup",
                                              "8.QV_Dress", "9.QV_Nail", "10.QV_Spa", "11.QV_AfternoonTea_OP",
                                              "11.QV_AfternoonTea", "12.QV_Party_OP", "12.QV_Party",
                                              "99.QV_BookPageScene"}));
  EXPECT_EQ(gd->selectRace, GameData::ERaceType::white);
  EXPECT_EQ(gd->friendRace, GameData::ERaceType::black);
  EXPECT_EQ(gd->moveSceneFrom, "5.QV_Lobby");
  EXPECT_EQ(gd->preScene, "4.QV_Intro");
  EXPECT_EQ(gd->customScenes[0], "6.QV_Hair");
  EXPECT_EQ(gd->customScenes[1], "7.QV_Makeup");
  EXPECT_TRUE(gd->originBodySlots.empty());
  EXPECT_EQ(gd->testGameSpeed, 1.0f);

  // A value other than the initial white, so an object created anew by the scene load would be
  // noticed.
  gd->selectRace = GameData::ERaceType::asian;
  h.engine().scenes().NewScene("Next");
  h.Step(2);
  ASSERT_EQ(GameData::Instance(), gd);  // survives the scene load with its run state
  EXPECT_EQ(gd->selectRace, GameData::ERaceType::asian);
}

// Member texts fill the keys: 33 sticker kinds, the three odd spellings kept.
TEST_F(Frame_GameData, EnumTextsAreTheKeyTexts) {
  const auto stickers = engine::data::EnumNames<Sticker>::Get();
  ASSERT_EQ(stickers.size(), 33u);
  // The values must run from 0 to 32 without gaps and in list order; an inserted or reordered
  // member fails here.
  for (size_t i = 0; i < stickers.size(); ++i) EXPECT_EQ(static_cast<size_t>(stickers[i].value), i);
  EXPECT_EQ(EnumText(Sticker::DressShose), "DressShose");
  EXPECT_EQ(EnumText(Sticker::AfternoonTeaLeave), "AfternoonTeaLeave");
  EXPECT_EQ(EnumText(Sticker::AfternoonTeaDesert), "AfternoonTeaDesert");
  EXPECT_EQ(EnumText(Sticker::NailHandSticker), "NailHandSticker");
  EXPECT_EQ(EnumText(Item::AfternoonTea), "AfternoonTea");
  EXPECT_EQ(EnumText(GameData::ERaceType::black), "black");
  EXPECT_EQ(EnumText(GameData::EBasicCostumeType::Gown), "Gown");
  EXPECT_EQ(EnumText(GameData::ECharacterPartsType::Makeup), "Makeup");
  EXPECT_EQ(FormatKey("qv_{0}_{1}_{2}_buyitem", {"A", "1", "2"}), "qv_A_1_2_buyitem");
  // Placeholders are filled by index, not position: {1} gives b and {0} gives a. {9} has no
  // argument and stays as written, as does the unclosed brace.
  EXPECT_EQ(FormatKey("{1}{0}{9}{", {"a", "b"}), "ba{9}{");
}

// Writes store at most 999 with no lower bound; an absent key reads 0.
TEST_F(Frame_GameData, HeartsAreCappedAbove) {
  EXPECT_EQ(gd->Heart(), 0);
  struct Row { int write, stored; };
  // The rows share one key. Writing 37 after -5 must read 37, not 32, which shows that SetHeart
  // replaces the value and does not add to it.
  for (Row r : {Row{1200, 999}, Row{999, 999}, Row{-5, -5}, Row{37, 37}}) {
    gd->SetHeart(r.write);
    EXPECT_EQ(gd->Heart(), r.stored) << "write " << r.write;
    EXPECT_EQ(PlayerPrefs::GetInt("qv_heart"), r.stored);
  }
}

// One more day on each new date after the last one counted, whatever the gap,
// until seven; nothing on the same day, an earlier date or after the seventh.
TEST_F(Frame_GameData, AttendanceCountsNewDatesUpToSeven) {
  // result is what the counting call returns: the new total, or 0 when the day earns nothing.
  // count is the total read afterwards. lastDay packs the date as yymmdd, so 3 January 2027 is 27
  // * 10000 + 1 * 100 + 3 = 270103.
  struct Row { const char* what; int y, m, d; int result, count, lastDay; };
  // The rows are one continuous history and cannot be reordered. The earlier date, 5 January after
  // 11 January, leaves 270111 in place, so the next new day is measured from the 11th and 12
  // January becomes day four.
  const Row rows[] = {
      {"fresh install", 2027, 1, 3, 1, 1, 270103},  {"same day", 2027, 1, 3, 0, 1, 270103},
      {"next day", 2027, 1, 4, 2, 2, 270104},       {"a gap of a week", 2027, 1, 11, 3, 3, 270111},
      {"an earlier date", 2027, 1, 5, 0, 3, 270111}, {"day four", 2027, 1, 12, 4, 4, 270112},
      {"day five", 2027, 2, 1, 5, 5, 270201},       {"day six", 2027, 2, 2, 6, 6, 270202},
      {"day seven", 2027, 2, 3, 7, 7, 270203},      {"after the seventh", 2027, 2, 4, 0, 7, 270203},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    SetDay(r.y, r.m, r.d);
    // The counting call comes first; passing false only reads, so it can follow without earning
    // another day.
    EXPECT_EQ(gd->GetAttendenceCount(true), r.result);
    EXPECT_EQ(gd->GetAttendenceCount(false), r.count);
    EXPECT_EQ(PlayerPrefs::GetInt("qv_last_attendence_day"), r.lastDay);
    // Item days are zero-based while the count starts at one: with a count of 3, days 0, 1 and 2
    // read 1 and days 3 to 6 read 0.
    for (int day = 0; day < 7; ++day) EXPECT_EQ(gd->GetAttendenceItemState(day), day < r.count ? 1 : 0) << day;
  }
  gd->SetAttendenceItemState(2, 2);
  EXPECT_EQ(PlayerPrefs::GetInt("qv_attendence_item_2"), 2);
}

// Month and day both fall at new year, but the year leads the packed number, so 270101 is still
// greater than 261231 and counts as a later date.
TEST_F(Frame_GameData, AttendanceCrossesTheYear) {
  SetDay(2026, 12, 31);
  EXPECT_EQ(gd->GetAttendenceCount(true), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("qv_last_attendence_day"), 261231);
  SetDay(2027, 1, 1);
  EXPECT_EQ(gd->GetAttendenceCount(true), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("qv_last_attendence_day"), 270101);
}

// The bought-sticker key tells kind, category and index apart.
TEST_F(Frame_GameData, BoughtStickerKeysAreExact) {
  gd->BuyItem(EnumText(Sticker::HairShape), 0, 3);
  EXPECT_EQ(PlayerPrefs::GetInt("qv_HairShape_0_3_buyitem"), 1);
  EXPECT_TRUE(gd->IsBuyItem("HairShape", 0, 3));
  // Each of these three lookups changes just one part of the bought key, so a key that dropped
  // that part would wrongly report a purchase.
  EXPECT_FALSE(gd->IsBuyItem("HairShape", 1, 3));
  EXPECT_FALSE(gd->IsBuyItem("HairShape", 0, 2));
  EXPECT_FALSE(gd->IsBuyItem("HairColor", 0, 3));
}

// Tutorial keys carry the active scene's name.
TEST_F(Frame_GameData, TutorialsArePerScene) {
  h.engine().scenes().NewScene("5.QV_Lobby");
  gd->FinishTutorial(0);
  EXPECT_TRUE(PlayerPrefs::HasKey("qv_tutorial_5.QV_Lobby_0"));
  EXPECT_TRUE(gd->IsFinishTutorial(0));
  EXPECT_FALSE(gd->IsFinishTutorial(1));
  // Index 0 is already finished in the lobby, yet it must read unfinished here because the scene
  // name is part of the key.
  h.engine().scenes().NewScene("4.QV_Intro");
  EXPECT_FALSE(gd->IsFinishTutorial(0));
  gd->FinishTutorial(0);
  EXPECT_TRUE(PlayerPrefs::HasKey("qv_tutorial_4.QV_Intro_0"));
  h.engine().scenes().NewScene("6.QV_Hair");
  EXPECT_FALSE(gd->IsFinishTutorial(0));
}

// Decorations: each purchase counts, also of one already owned; equipping per category.
TEST_F(Frame_GameData, DecorationsCountEveryPurchaseAndEquipPerCategory) {
  EXPECT_FALSE(gd->IsOwnItem(Item::Dress, 2));
  // This overload returns the running number of purchases, kept apart from the ownership flag:
  // after two purchases of the same dress the counter is 2 and the flag is still 1.
  EXPECT_EQ(gd->BuyItem(Item::Dress, 2), 1);
  EXPECT_EQ(gd->BuyItem(Item::Dress, 2), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("qv_reward_item_Dress_2"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("qv_buy_item_count"), 2);
  EXPECT_TRUE(gd->IsOwnItem(Item::Dress, 2));
  EXPECT_FALSE(gd->IsOwnItem(Item::Dress, 3));
  EXPECT_FALSE(gd->IsOwnItem(Item::Spa, 2));

  // With no key stored the equipped item reads 0. Unequipping below deletes the key instead of
  // storing a 0, which brings back this state.
  EXPECT_EQ(gd->GetEquipItem(Item::Back), 0);
  gd->EquipItem(Item::Back, 4);
  EXPECT_EQ(PlayerPrefs::GetInt("qv_equip_item_Back"), 4);
  EXPECT_EQ(gd->GetEquipItem(Item::Back), 4);
  EXPECT_EQ(gd->GetEquipItem(Item::Nail), 0);
  gd->UnEquipItem(Item::Back, 3);  // another decoration: kept
  EXPECT_EQ(gd->GetEquipItem(Item::Back), 4);
  gd->UnEquipItem(Item::Back, 4);
  EXPECT_FALSE(PlayerPrefs::HasKey("qv_equip_item_Back"));
}

// Hair colours are opaque and made from bytes divided by 255, so 0xFE becomes 254 / 255, about
// 0.996. An index outside the table falls back to entry 0.
TEST_F(Frame_GameData, HairColoursAndCompanionSkins) {
  const Color c0 = gd->GetHairColor(0);
  EXPECT_NEAR(c0.r, 0xFE / 255.0f, 1e-6f);
  EXPECT_NEAR(c0.g, 0xE3 / 255.0f, 1e-6f);
  EXPECT_NEAR(c0.b, 0x3E / 255.0f, 1e-6f);
  EXPECT_EQ(c0.a, 1.0f);
  const Color h11 = gd->GetHairHighLightColor(11);
  EXPECT_NEAR(h11.r, 0x68 / 255.0f, 1e-6f);
  // The nearest indices outside the table on either side. Two bad indices through two getters make
  // the four log lines expected below; reading highlight 0 for comparison adds none.
  for (int bad : {-1, 12}) {
    EXPECT_EQ(gd->GetHairColor(bad), c0) << bad;
    EXPECT_EQ(gd->GetHairHighLightColor(bad), gd->GetHairHighLightColor(0)) << bad;
  }
  EXPECT_EQ(h.log().Count("outside 0..11"), 4);
  EXPECT_EQ(GameData::GetTuffalooSkin(GameData::ERaceType::white), "heart");
  EXPECT_EQ(GameData::GetTuffalooSkin(GameData::ERaceType::asian), "flower");
  EXPECT_EQ(GameData::GetTuffalooSkin(GameData::ERaceType::black), "star");
  // A value outside the enum falls back to the same skin as black.
  EXPECT_EQ(GameData::GetTuffalooSkin(static_cast<GameData::ERaceType>(7)), "star");
}

// Every write is saved at once: a new run (no normal quit) reads it all back.
TEST(Frame_GameDataStore, PrefsReadBackAfterAReload) {
  // The process id keeps test processes running side by side out of each other's directory; the
  // removal that follows clears what an earlier process with the same id may have left.
  const std::string dir = testing::TempDir() + "qv-frame-prefs-" + std::to_string(::getpid());
  std::filesystem::remove_all(dir);
  HarnessConfig config = FrameHarnessConfig();
  config.persistentDir = dir;
  {
    // The block destroys this harness before the second one opens the same directory. The GameData
    // pointer is fetched again there, since this one belongs to the first run.
    Harness h(config);
    h.engine().scenes().NewScene("5.QV_Lobby");
    GameData* gd = GameData::Instance();
    gd->SetHeart(120);
    gd->BuyItem("NailRing", 2, 5);
    gd->GetAttendenceCount(true);
    gd->EquipItem(Item::Party, 3);
    gd->FinishTutorial(1);
  }
  {
    Harness h(config);
    // The scene must carry the same name as in the first run, or the tutorial lookup would build a
    // different key and read unfinished.
    h.engine().scenes().NewScene("5.QV_Lobby");
    GameData* gd = GameData::Instance();
    EXPECT_EQ(gd->Heart(), 120);
    EXPECT_TRUE(gd->IsBuyItem("NailRing", 2, 5));
    EXPECT_EQ(gd->GetAttendenceCount(false), 1);
    EXPECT_EQ(gd->GetAttendenceItemState(0), 1);
    EXPECT_EQ(gd->GetEquipItem(Item::Party), 3);
    EXPECT_TRUE(gd->IsFinishTutorial(1));
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace Tavoli::Quilvara::Scripts::Common::Test
