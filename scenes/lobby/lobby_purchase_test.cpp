// The locked contents: bought with hearts (enough, exactly enough), refused
// with too few; the hearts' flight and the counter; the stored key; a bought
// content stays open and the next tap enters it.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include <unistd.h>

#include "engine/storage/player_prefs.h"
#include "scenes/lobby/lobby_test_support.h"

namespace Game::Quilvara::Scripts::Lobby::Test {
namespace {

struct BuyCase {
  const char* name;
  const char* button;
  int hearts;
  bool bought;
  int heartsAfter;
};

void PrintTo(const BuyCase& c, std::ostream* os) { *os << c.name; }

class Lobby_Purchase : public ::testing::TestWithParam<BuyCase> {};

// With enough hearts the price flies off to the tag, the hearts and the open
// key are stored, the tag shrinks away and the lobby stays; with too few the
// tag shakes, nothing is spent and the content stays shut. Either way the map
// takes touches again at the end.
TEST_P(Lobby_Purchase, BuysOrRefusesByTheStoredHearts) {
  const BuyCase& c = GetParam();
  LobbyStage s;
  LobbyScene* scene = s.Load(c.hearts);
  ASSERT_NE(scene, nullptr);
  LobbyContentButton* button = s.Button(c.button);
  ASSERT_FALSE(button->open);
  const std::string key = std::string("qv_content_open_") + c.button;
  s.ShowButton(c.button);
  const float tagX = button->tag->transform()->localPosition().x;

  s.TapButton(c.button);
  EXPECT_TRUE(scene->IsEntering());
  s.h.Advance(0.15f);
  if (!c.bought) {
    EXPECT_NE(button->tag->transform()->localPosition().x, tagX) << "the tag shakes";
  }
  s.h.Advance(0.6f);  // the last heart lands at 0.4 s, the tag has shrunk by 0.7 s
  EXPECT_FALSE(scene->IsEntering());
  EXPECT_TRUE(scene->IsTouchableAll());
  EXPECT_EQ(button->open, c.bought);
  EXPECT_EQ(engine::PlayerPrefs::HasKey(key), c.bought);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(key, 0), c.bought ? 1 : 0);
  EXPECT_EQ(GameData::Instance()->Heart(), c.heartsAfter);
  EXPECT_EQ(s.Played("contents_purchase"), c.bought ? 1 : 0);
  EXPECT_EQ(s.Played("contents_unlock"), c.bought ? 1 : 0);
  EXPECT_EQ(s.Played("contents_fail"), c.bought ? 0 : 1);
  EXPECT_NEAR(button->tag->transform()->localPosition().x, tagX, 1e-4f) << "the shake ends where it began";
  if (c.bought) {
    EXPECT_EQ(s.HeartText(), std::to_string(c.heartsAfter));
    EXPECT_NEAR(button->tag->transform()->localScale().x, 0.0f, 1e-4f);
    EXPECT_NE(s.h.Find("Root/" + std::string(c.button) + "/UnlockTag(Clone)"), nullptr);
    EXPECT_NE(s.h.Find("Root/" + std::string(c.button) + "/UnlockBurst(Clone)"), nullptr);
  }
  EXPECT_FALSE(scene->IsMoving()) << "a purchase does not enter the content";
}

INSTANTIATE_TEST_SUITE_P(Cases, Lobby_Purchase,
                         ::testing::Values(BuyCase{"PartyWithMore", "Party", 5, true, 2},
                                           BuyCase{"PartyExactly", "Party", 3, true, 0},
                                           BuyCase{"TeaExactly", "AfternoonTea", 2, true, 0},
                                           BuyCase{"PartyTooFew", "Party", 2, false, 2},
                                           BuyCase{"TeaWithNone", "AfternoonTea", 0, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The party's three hearts leave at 0, 0.05 and 0.10 s (the counter counting
// down as each leaves) and land 0.3 s later; it opens when the third lands.
// Taps during the flight do nothing; the next tap enters instead of buying.
TEST(Lobby_PurchaseTiming, HeartsLeaveOneByOneAndTheNextTapEnters) {
  LobbyStage s;
  LobbyScene* scene = s.Load(5);
  LobbyContentButton* party = s.Button("Party");
  s.ShowButton("Party");
  s.TapButton("Party");  // the release frame and one more: the first heart is out
  EXPECT_EQ(s.HeartText(), "4");
  s.h.Advance(0.1f);
  EXPECT_EQ(s.HeartText(), "2");
  s.TapButton("Party");
  EXPECT_FALSE(party->open);
  EXPECT_EQ(GameData::Instance()->Heart(), 5) << "stored when the last heart lands";
  s.h.Advance(0.15f);  // 0.29 s: the first heart is still on its way
  EXPECT_FALSE(party->open);
  s.h.Advance(0.14f);  // 0.43 s: all three have landed
  EXPECT_TRUE(party->open);
  EXPECT_EQ(GameData::Instance()->Heart(), 2);
  EXPECT_EQ(s.Played("contents_purchase"), 1);

  s.TapButton("Party");
  EXPECT_TRUE(scene->IsEntering());
  EXPECT_TRUE(s.h.StepUntil([&] { return s.h.log().Contains("LoadSceneAsync : 12.QV_Party_OP"); }, 3.0f));
  EXPECT_EQ(GameData::Instance()->Heart(), 2) << "bought once";
  EXPECT_EQ(s.Played("contents_purchase"), 1);
}

// The next visit reads the bought content from the store: open, no tag.
TEST(Lobby_PurchaseTiming, ABoughtContentStaysOpenOnTheNextVisit) {
  const std::string dir = testing::TempDir() + "qv-lobby-prefs-" + std::to_string(::getpid());
  std::filesystem::remove_all(dir);
  {
    LobbyStage s(dir);
    s.Load(4);
    s.ShowButton("AfternoonTea");
    s.TapButton("AfternoonTea");
    s.h.Advance(0.6f);
    ASSERT_TRUE(s.Button("AfternoonTea")->open);
  }
  {
    LobbyStage s(dir);
    s.Load();
    EXPECT_TRUE(s.Button("AfternoonTea")->open);
    EXPECT_FALSE(s.Button("AfternoonTea")->tag->activeSelf());
    EXPECT_FALSE(s.Button("Party")->open);
    EXPECT_TRUE(s.Button("Party")->tag->activeSelf());
    EXPECT_EQ(GameData::Instance()->Heart(), 2);
    EXPECT_EQ(s.HeartText(), "2");
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace Game::Quilvara::Scripts::Lobby::Test
