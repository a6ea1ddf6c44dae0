// The lobby's arrival: the first visit (tutorial, 15 hearts, the attendance
// popup, the greeting) and a second arrival on the same day; the camera
// tutorial and what comes after it on later arrivals from a content; leaving
// the lobby in the middle of its arrival.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/storage/player_prefs.h"
#include "scenes/lobby/lobby_test_support.h"

namespace Game::Quilvara::Scripts::Lobby::Test {
namespace {

using UserInput = Pavix::Module::Input::UserInput;

bool DimShown(const LobbyScene::Button* button) {
  engine::Transform* t = button->transform()->Find("Image/Black");
  return t && t->gameObject()->activeSelf();
}
std::string Current(const engine::SkeletonAnimation* spine) {
  auto entry = spine->AnimationState()->GetCurrent(0);
  return entry ? entry->AnimationName() : "";
}
bool InputOn(engine::GameObject* owner) { return owner->GetComponent<UserInput>()->enabled(); }
bool Stored(int tutorial) { return engine::PlayerPrefs::GetInt(LobbyStage::TutorialKey(tutorial), 0) == 1; }

// While the arrival runs, every touch of the lobby is off.
void ExpectFrozen(LobbyScene* scene) {
  EXPECT_FALSE(scene->IsTouchableAll());
  EXPECT_FALSE(scene->backButton->enabled());
  EXPECT_FALSE(scene->albumButton->enabled());
  EXPECT_FALSE(scene->attendenceButton->enabled());
  EXPECT_FALSE(InputOn(scene->characterRoot.Get()));
  EXPECT_FALSE(InputOn(scene->_tuffaloo->gameObject()));
}

// The first arrival of the app's life, from the princess selection: the lobby
// frozen through the first-visit tutorial (stored at once; the companion rises,
// speaks, gives 15 hearts that land in the counter, sinks), the attendance
// popup for day 1 with its reward flying to the second content button, then
// the greeting, and only then touches. A second arrival the same day shows no
// tutorial and no popup, only the greeting.
TEST(Lobby_Arrival, FirstVisitThenAttendanceThenGreeting) {
  LobbyStage s({}, kLongRun);
  LobbyScene* scene = s.Arrive();
  ASSERT_NE(scene, nullptr);
  ExpectFrozen(scene);
  EXPECT_FALSE(scene->_tuffaloo->gameObject()->activeSelf()) << "hidden until the tutorial brings her up";

  s.h.Advance(1.05f);
  EXPECT_TRUE(scene->IsTutorialShown());
  EXPECT_TRUE(DimShown(scene->cameraButton.Get()));
  EXPECT_TRUE(DimShown(scene->attendenceButton.Get()));
  EXPECT_TRUE(Stored(LobbyScene::kTutorialFirstVisit)) << "stored as it starts";
  EXPECT_EQ(s.Played("contents_tuffaloo_up"), 1);
  EXPECT_TRUE(scene->_tuffaloo->gameObject()->activeSelf());
  EXPECT_EQ(scene->_tuffaloo->transform()->localScale().x, 1.0f);
  ExpectFrozen(scene);

  // The hearts are stored when the reward starts and counted up as they land.
  ASSERT_TRUE(s.h.StepUntil([] { return GameData::Instance()->Heart() == 15; }, 12.0f));
  EXPECT_EQ(s.Played("narr_princess_03"), 1);
  EXPECT_EQ(s.Played("narr_princess_04"), 1);
  ASSERT_TRUE(s.h.StepUntil([&] { return s.HeartText() == "15"; }, 6.0f));
  ExpectFrozen(scene);

  ASSERT_TRUE(s.h.StepUntil([&] { return !scene->IsTutorialShown(); }, 20.0f));
  for (const char* n : {"narr_princess_05", "narr_princess_07", "narr_princess_08", "narr_princess_09"})
    EXPECT_EQ(s.Played(n), 1) << n;
  EXPECT_EQ(s.Played("contents_tuffaloo_down"), 1);
  EXPECT_FALSE(DimShown(scene->cameraButton.Get()));
  EXPECT_EQ(scene->scoreBoard->transform()->localScale().x, 1.0f) << "the counter's pulse is over";
  ExpectFrozen(scene);

  // A second after the tutorial, the popup of the day just counted.
  LobbyScene_AttendencePopup* popup = scene->attendencePopup.Get();
  ASSERT_TRUE(s.h.StepUntil([&] { return popup->gameObject()->activeSelf(); }, 2.0f));
  EXPECT_TRUE(s.h.log().Contains("출석일:1"));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("qv_attendence_count", 0), 1);
  EXPECT_EQ(popup->_dest.Get(), scene->contentButtons[1]->gameObject());
  ExpectFrozen(scene);

  ASSERT_TRUE(s.h.StepUntil([&] { return scene->IsTouchableAll(); }, 15.0f));
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  EXPECT_EQ(s.Played("narr_princess_65"), 1);
  EXPECT_EQ(s.Played("contents_tuffaloo_appear"), 1);
  EXPECT_TRUE(scene->backButton->enabled());
  EXPECT_TRUE(InputOn(scene->characterRoot.Get()));
  engine::Transform* companion = scene->_tuffaloo->transform();
  EXPECT_NEAR(companion->localScale().y, LobbyScene::kCompanionMapScale, 1e-6f);
  EXPECT_NEAR(companion->localPosition().x, scene->tuffalooPos[0]->position().x, 1e-4f);
  EXPECT_TRUE(s.h.StepUntil([&] { return s.Played("narr_princess_18_contents") == 1; }, 5.0f));
  EXPECT_EQ(GameData::Instance()->Heart(), 15);

  // Again from the princess selection, the same day.
  scene = s.Arrive();
  s.h.Advance(1.05f);
  EXPECT_FALSE(scene->IsTutorialShown());
  ASSERT_TRUE(s.h.StepUntil([&] { return scene->IsTouchableAll(); }, 0.5f));
  EXPECT_FALSE(scene->attendencePopup->gameObject()->activeSelf());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("qv_attendence_count", 0), 1);
  EXPECT_EQ(s.Played("narr_princess_65"), 2);
  EXPECT_EQ(s.Played("narr_princess_03"), 1) << "the first visit never comes again";
  EXPECT_EQ(GameData::Instance()->Heart(), 15);
}

// From a content: the camera tutorial (stored at once) points the hand at the
// camera button, the only touch on, and the arrival waits for it; the camera's
// tap hides the overlay and leaves photo mode's touches off, with no greeting.
// The next arrival goes to the decoration tutorial, which needs the decoration
// panel: without one the greeting comes and the tutorial stays due. An
// arrival after the album tutorial clears its flag.
TEST(Lobby_Arrival, CameraTutorialFromAContent) {
  LobbyStage s({}, kLongRun);
  engine::PlayerPrefs::SetInt(LobbyStage::TutorialKey(LobbyScene::kTutorialFirstVisit), 1);
  GameData& gd = *GameData::Instance();
  gd.preScene = gd.Hair;
  LobbyScene* scene = s.Arrive();
  ASSERT_NE(scene, nullptr);
  engine::Transform* companion = scene->_tuffaloo->transform();
  EXPECT_TRUE(companion->gameObject()->activeSelf()) << "on a return she is there at once";
  EXPECT_NEAR(companion->localScale().x, LobbyScene::kCompanionMapScale, 1e-6f);
  ExpectFrozen(scene);

  s.h.Advance(1.05f);
  ASSERT_TRUE(scene->IsTutorialShown());
  EXPECT_TRUE(Stored(LobbyScene::kTutorialCamera));
  EXPECT_EQ(s.Played("narr_princess_13"), 1);
  engine::Transform* overlay = scene->tutorial->transform();
  EXPECT_EQ(overlay->Find("BlackBack")->gameObject()->GetComponent<engine::SpriteRenderer>()->sortingOrder(), 910);
  const engine::Vector3 mask = overlay->Find("Mask")->position();
  const engine::Vector3 target = scene->cameraButton->scaleTarget->transform()->position();
  EXPECT_NEAR(mask.x, target.x, 1e-4f);
  EXPECT_NEAR(mask.y, target.y, 1e-4f);
  engine::Transform* hand = overlay->Find("handsGuideTouch");
  EXPECT_TRUE(hand->gameObject()->activeInHierarchy());
  EXPECT_NEAR(hand->position().x, scene->cameraButton->transform()->position().x, 1e-4f);
  EXPECT_TRUE(scene->cameraButton->enabled());
  EXPECT_FALSE(scene->IsTouchableAll());
  EXPECT_FALSE(scene->backButton->enabled());
  EXPECT_FALSE(scene->albumButton->enabled());
  EXPECT_EQ(Current(scene->_tuffaloo.Get()), "04_contents_select/idle_02");

  s.h.Advance(8.0f);
  EXPECT_TRUE(scene->IsTutorialShown()) << "it waits for the camera button";
  EXPECT_FALSE(scene->IsTouchableAll());
  ASSERT_TRUE(scene->_cameraTutorialCallback);

  scene->CloseCameraTutorial();  // what the camera button's tap does first
  EXPECT_FALSE(scene->IsTutorialShown());
  EXPECT_FALSE(scene->_cameraTutorialCallback);
  EXPECT_FALSE(scene->_checkProcessCoroutine.IsRunning());
  EXPECT_TRUE(scene->IsTouchableAll());
  EXPECT_TRUE(scene->backButton->enabled());
  EXPECT_FALSE(scene->cameraButton->enabled());
  EXPECT_FALSE(scene->albumButton->enabled());
  EXPECT_FALSE(scene->attendenceButton->enabled());
  EXPECT_FALSE(InputOn(scene->sceneRoot.Get()));
  EXPECT_FALSE(InputOn(scene->characterRoot.Get()));
  EXPECT_FALSE(InputOn(scene->_tuffaloo->gameObject()));
  s.h.Advance(5.0f);
  EXPECT_EQ(s.Played("narr_princess_18_contents"), 0) << "no greeting on this arrival";

  // After the album tutorial the decoration tutorial waits one more arrival.
  gd.isAlbumtutorial = true;
  scene = s.Arrive();
  ASSERT_TRUE(s.h.StepUntil([&] { return scene->IsTouchableAll(); }, 1.5f));
  EXPECT_FALSE(scene->IsTutorialShown());
  EXPECT_FALSE(Stored(LobbyScene::kTutorialDecoration));
  EXPECT_FALSE(gd.isAlbumtutorial) << "the album tutorial holds the decoration tutorial back one arrival";
  EXPECT_EQ(s.Played("narr_princess_13"), 1) << "no camera tutorial again";

  // The next return: the decoration tutorial, which the panel's opening ends.
  scene = s.Arrive();
  s.h.Advance(1.05f);
  EXPECT_TRUE(scene->IsTutorialShown());
  EXPECT_TRUE(Stored(LobbyScene::kTutorialDecoration));
  EXPECT_FALSE(scene->IsTouchableAll());
  scene->deco->OpenReward();
  EXPECT_FALSE(scene->IsTutorialShown());
  EXPECT_TRUE(scene->IsTouchableAll());
  EXPECT_FALSE(scene->_checkProcessCoroutine.IsRunning());
}

struct LeaveCase {
  const char* name;
  float at;            // seconds into the arrival
  int hearts;          // stored by then
  const char* silent;  // a sound the arrival would have played next
};

void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class Lobby_ArrivalLeave : public ::testing::TestWithParam<LeaveCase> {};

// Leaving the lobby at any point of its first arrival: nothing of the arrival
// runs after the scene is gone (no further narration, no greeting, no popup,
// no error), and what was stored stays stored.
TEST_P(Lobby_ArrivalLeave, NothingRunsAfterTheLobbyIsGone) {
  const LeaveCase& c = GetParam();
  LobbyStage s({}, kLongRun);
  ASSERT_NE(s.Arrive(), nullptr);
  s.h.Advance(c.at);
  const int before = s.Played(c.silent);
  ASSERT_TRUE(s.h.LoadScene("Demo_Tweens"));
  s.h.Advance(15.0f);
  EXPECT_EQ(s.Played(c.silent), before);
  EXPECT_EQ(s.Played("narr_princess_65"), 0);
  EXPECT_EQ(GameData::Instance()->Heart(), c.hearts);
  EXPECT_TRUE(Stored(LobbyScene::kTutorialFirstVisit) || c.at < 1.0f);
  for (const engine::LogRecord& r : s.h.log().Records())
    EXPECT_NE(r.level, engine::LogLevel::Error) << r.text;
}

INSTANTIATE_TEST_SUITE_P(
    Moments, Lobby_ArrivalLeave,
    ::testing::Values(LeaveCase{"BeforeTheTutorial", 0.5f, 0, "contents_tuffaloo_up"},
                      LeaveCase{"DuringTheFirstNarration", 3.0f, 0, "narr_princess_04"},
                      LeaveCase{"WhileTheHeartsFly", 7.5f, 15, "narr_princess_07"},
                      LeaveCase{"DuringTheAttendancePopup", 23.0f, 15, "contents_day_bonus_get"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Game::Quilvara::Scripts::Lobby::Test
