#include "game/frame/game_scene.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "engine/input/input.h"
#include "engine/tween/tween_manager.h"
#include "game/frame/base_scene.h"
#include "game/frame/game_data.h"
#include "game/frame/group_touch_guide.h"
#include "game/frame/scene_frame_test_support.h"
#include "module/popup/popup_manager.h"
#include "module/sound/extension.h"
#include "module/sound/sound_manager.h"

namespace Tavoli::Quilvara::Scripts::Common {
namespace {

using Test::SceneFrameStage;
using Type = GameScene::ScreenEffectType;

const char* const kHome = "3.Home";
const char* const kIntro = "4.QV_Intro";
const char* const kLobby = "5.QV_Lobby";
const char* const kHair = "6.QV_Hair";

Pavix::Module::Sound::Extension& Sound() { return *Pavix::Module::Sound::SoundManager::Instance()->Extension(); }

// What the screen showed while a move ran, frame by frame.
std::set<std::string> WatchTransition(SceneFrameStage& s, const std::string& to) {
  std::set<std::string> seen;
  auto look = [&] {
    if (::Tavoli::Quilvara::Scripts::Common::Test::FadeAlpha() > 0.5f) seen.insert("Fade");
    if (::Tavoli::Quilvara::Scripts::Common::Test::ProgressShown()) seen.insert("LoadingProgress");
    if (::Tavoli::Quilvara::Scripts::Common::Test::SpriteShown()) seen.insert("LoadingAnimation");
  };
  for (int i = 0; i < 60 * 6 && s.h.engine().scenes().activeSceneName() != to; ++i) {
    s.h.Step();
    look();
  }
  for (int i = 0; i < 60 * 3; ++i) {  // the fade out or the hide, and the end step
    s.h.Step();
    look();
  }
  return seen;
}

struct MoveCase {
  const char* from;
  const char* to;
  Type passed;
  const char* transition;
  bool interstitial;
  bool bannerHidden;
  bool bannerShown;
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.from << " -> " << c.to; }

class Frame_MoveScene : public ::testing::TestWithParam<MoveCase> {};

// One move per row with ads on: the transition on screen, whether an
// interstitial was asked for, the banner hidden as the move starts or shown at
// its end, the sounds stopped and the scene left recorded.
TEST_P(Frame_MoveScene, TransitionAdAndBannerFollowTheTable) {
  const MoveCase& c = GetParam();
  SceneFrameStage s;
  s.EnableAds();
  GameScene* scene = s.Load(c.from);
  ASSERT_NE(scene, nullptr);
  Sound().Play("bgm_demo");
  ASSERT_TRUE(Sound().IsPlaying("bgm_demo"));

  scene->MoveScene(c.to, c.passed);
  EXPECT_FALSE(Sound().IsPlaying("bgm_demo"));
  EXPECT_EQ(GameData::Instance()->preScene, c.from);
  EXPECT_EQ(s.AdCount("hideBannerView"), c.bannerHidden ? 1 : 0) << "hidden when the move starts";
  EXPECT_EQ(s.AdCount("showBannerView"), 0);

  const std::set<std::string> seen = WatchTransition(s, c.to);
  EXPECT_EQ(s.h.engine().scenes().activeSceneName(), c.to);
  EXPECT_EQ(seen, std::set<std::string>{c.transition});
  EXPECT_EQ(s.AdCount("showInterstitial"), c.interstitial ? 1 : 0);
  EXPECT_EQ(s.AdCount("showBannerView"), c.bannerShown ? 1 : 0) << "shown when the move ends";
  EXPECT_EQ(s.AdCount("hideBannerView"), c.bannerHidden ? 1 : 0);
  EXPECT_FALSE(::Tavoli::Quilvara::Scripts::Common::Test::Blocking()) << "touches pass again";
  EXPECT_LT(::Tavoli::Quilvara::Scripts::Common::Test::FadeAlpha(), 0.01f);
  for (const engine::LogRecord& r : s.h.log().Records())
    EXPECT_NE(r.level, engine::LogLevel::Error) << r.text;
}

INSTANTIATE_TEST_SUITE_P(
    Moves, Frame_MoveScene,
    ::testing::Values(MoveCase{kLobby, kHome, Type::None, "Fade", false, true, false},
                      MoveCase{kIntro, kHome, Type::None, "Fade", false, true, false},
                      MoveCase{kIntro, kLobby, Type::Fade, "Fade", false, true, false},
                      MoveCase{kIntro, kLobby, Type::None, "LoadingAnimation", false, true, false},
                      MoveCase{kHair, kLobby, Type::None, "LoadingAnimation", true, true, false},
                      MoveCase{"99.QV_BookPageScene", kLobby, Type::None, "LoadingAnimation", true, true, false},
                      MoveCase{kLobby, kHair, Type::None, "LoadingProgress", true, false, true},
                      MoveCase{kLobby, "99.QV_BookPageScene", Type::None, "LoadingProgress", true, false, true},
                      MoveCase{kLobby, kIntro, Type::None, "Fade", false, false, true},
                      MoveCase{"11.QV_AfternoonTea_OP", kHair, Type::Fade, "Fade", true, false, true},
                      MoveCase{"7.QV_Makeup", "8.QV_Dress", Type::Fade, "Fade", true, false, true},
                      MoveCase{"8.QV_Dress", "12.QV_Party", Type::Fade, "Fade", true, false, true}));

// A move to the active scene changes nothing; a second move while one runs is
// ignored with a log line, so one ad and one load happen.
TEST(Frame_MoveSceneGuards, SameSceneDoesNothingAndASecondMoveIsIgnored) {
  SceneFrameStage s;
  s.EnableAds();
  GameScene* scene = s.Load(kLobby);
  Sound().Play("bgm_demo");
  GameData::Instance()->preScene = "before";
  scene->MoveScene(kLobby, Type::None);
  EXPECT_TRUE(Sound().IsPlaying("bgm_demo"));
  EXPECT_EQ(GameData::Instance()->preScene, "before");
  EXPECT_TRUE(s.AdCalls().empty());
  s.h.Step(5);
  EXPECT_FALSE(::Tavoli::Quilvara::Scripts::Common::Test::ProgressShown());
  EXPECT_FALSE(scene->IsMoving());

  scene->MoveScene(kHair, Type::None);
  s.h.Step(3);
  scene->MoveScene("7.QV_Makeup", Type::None);
  EXPECT_TRUE(s.h.log().Contains("GAME: MoveScene(\"7.QV_Makeup\") ignored: this scene is already moving"));
  WatchTransition(s, kHair);
  EXPECT_EQ(s.h.engine().scenes().activeSceneName(), kHair);
  EXPECT_EQ(s.AdCount("showInterstitial"), 1);
  EXPECT_EQ(GameData::Instance()->preScene, kLobby);
}

// Offline, a move with an interstitial goes no further than the popup; the
// sounds, the buttons' listeners and the banner were already dealt with. The
// popup's only button quits.
TEST(Frame_MoveSceneGuards, OfflineMoveOpensOnlyThePopup) {
  SceneFrameStage s({"device.reachability=NotReachable"});
  s.EnableAds();
  GameScene* scene = s.Load("6.QV_Hair");
  Sound().Play("bgm_demo");
  scene->MoveScene(kLobby, Type::None);
  EXPECT_FALSE(Sound().IsPlaying("bgm_demo"));
  EXPECT_EQ(GameData::Instance()->preScene, kHair);
  EXPECT_TRUE(scene->backButton->onComplete.Empty());
  EXPECT_TRUE(scene->skipButton->onComplete.Empty());
  EXPECT_EQ(s.AdCount("hideBannerView"), 1);
  s.h.Advance(3.0f);
  EXPECT_EQ(s.h.engine().scenes().activeSceneName(), kHair);
  EXPECT_EQ(s.AdCount("showInterstitial"), 0);
  EXPECT_FALSE(::Tavoli::Quilvara::Scripts::Common::Test::SpriteShown());
  auto* popups = Pavix::Module::Popup::PopupManager::Instance();
  ASSERT_EQ(popups->ActiveCount(), 1);
}

// The back and skip buttons run the scene's slots while it is enabled; the
// slots stop sounds, the scene's routines and every tween (uncompleted) and
// pause and empty the touch guides under the scene.
TEST(Frame_SceneButtons, BackAndSkipStopTheScenesWork) {
  SceneFrameStage s;
  GameScene* scene = s.Load(kHair);
  auto* guide = scene->gameObject()->AddComponent<GroupTouchGuide>();
  engine::GameObject* target = engine::GameObject::Create("Target");
  target->transform()->SetParent(scene->transform());
  guide->AddObject(target);
  guide->Play(0.0f, 0);
  bool tweenCompleted = false;
  engine::tween::Tweens()
      .Sequence({})
      .AppendInterval(5.0f)
      .OnComplete([&] { tweenCompleted = true; });
  bool routineEnded = false;
  scene->StartCoroutine([](bool& ended) -> engine::Routine {
    auto wait = engine::WaitForSeconds(5.0f);
    co_await wait;
    ended = true;
  }(routineEnded));
  Sound().Play("bgm_demo");

  scene->backButton->OnComplete();
  EXPECT_FALSE(Sound().IsPlaying("bgm_demo"));
  EXPECT_FALSE(guide->IsPlaying());
  EXPECT_EQ(guide->WaitingTime(), 0.0f);
  EXPECT_TRUE(guide->touchObjects.empty());
  s.h.Advance(6.0f);
  EXPECT_FALSE(tweenCompleted);
  EXPECT_FALSE(routineEnded);

  // Disabled, the code listeners leave the buttons and the scene-data ones stay.
  auto& skip = scene->skipButton->onComplete;
  skip.persistent.push_back({engine::Ref<engine::Object>(scene), "OnSpeedButton", "", false});
  skip.AddListener([] {});
  scene->SetEnabled(false);
  EXPECT_EQ(skip.Count(), 1u);
  EXPECT_EQ(scene->backButton->onComplete.Count(), 0u);
}

// Pause and resume report the content by the chain first, then by the scene.
TEST(Frame_ScenePause, PauseAndResumeReportTheContent) {
  struct Case {
    const char* scene;
    const char* moveSceneFrom;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {kLobby, kLobby, {}},
      {kIntro, kLobby, {}},
      {"7.QV_Makeup", kLobby,
       {"contents_click_Make_up_Back", "contents_playtime_all", "contents_playtime_Make_up"}},
      {kHair, "11.QV_AfternoonTea", {"contents_click_Tea_Back", "contents_playtime_all", "contents_playtime_Tea"}},
      {"12.QV_Party_OP", kLobby, {"contents_click_Party_Back", "contents_playtime_all", "contents_playtime_Party"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    SceneFrameStage s;
    s.StartAnalytics();
    s.Load(c.scene);
    GameData::Instance()->moveSceneFrom = c.moveSceneFrom;
    s.h.engine().SetApplicationPaused(false);  // the resume: the play time starts
    const bool content = !c.events.empty();
    EXPECT_EQ(s.h.log().Contains("start contents_playtime_"), content);
    s.h.Advance(2.0f);
    s.h.engine().SetApplicationPaused(true);
    EXPECT_EQ(s.AnalyticsEvents(), c.events);
  }
}

int CountSparkles() {
  int n = 0;
  for (engine::GameObject* go : engine::Engine::Current()->world().Roots()) n += go->name() == "01_mini_spread_light(Clone)";
  return n;
}

// Two fingers down in one frame leave two sparkles at their points on z = 0,
// parented nowhere; a held finger leaves none.
TEST(Frame_SceneSparkle, EveryNewTouchLeavesOneSparkle) {
  SceneFrameStage s;
  s.Load(kLobby);
  auto& input = s.h.engine().Get<engine::InputSystem>();
  input.Post(engine::InputEvent::TouchEvent(0, engine::TouchPhase::Began, {640, 360}));
  input.Post(engine::InputEvent::TouchEvent(1, engine::TouchPhase::Began, {740, 360}));
  s.h.Step();
  std::vector<engine::GameObject*> sparkles;
  for (engine::GameObject* go : s.h.engine().world().Roots())
    if (go->name() == "01_mini_spread_light(Clone)") sparkles.push_back(go);
  ASSERT_EQ(sparkles.size(), 2u);
  EXPECT_NEAR(sparkles[0]->transform()->position().x, 0.0f, 1e-3f);
  EXPECT_NEAR(sparkles[1]->transform()->position().x, 1.0f, 1e-3f);
  EXPECT_EQ(sparkles[1]->transform()->position().z, 0.0f);
  s.h.Step(3);  // held: no more
  EXPECT_EQ(CountSparkles(), 2);
  s.h.Advance(3.0f);  // one-shot: the effect removes itself
  EXPECT_EQ(CountSparkles(), 0);

  // With a mouse, its left press counts and the touches do not.
  input.Post(engine::InputEvent::TouchEvent(0, engine::TouchPhase::Ended, {640, 360}));
  input.Post(engine::InputEvent::TouchEvent(1, engine::TouchPhase::Ended, {740, 360}));
  s.h.Step(2);
  input.Post(engine::InputEvent::MousePresent(true));
  input.Post(engine::InputEvent::MouseButton(0, true, {640, 360}));
  input.Post(engine::InputEvent::TouchEvent(2, engine::TouchPhase::Began, {740, 360}));
  s.h.Step();
  EXPECT_EQ(CountSparkles(), 1);
}

// The base scene's back goes to the lobby; its creation hands the sound sheet
// over and removes the speed control.
TEST(Frame_BaseScene, BackMovesToTheLobby) {
  SceneFrameStage s;
  s.h.engine().scenes().NewScene(kHair);
  engine::GameObject* speed = engine::GameObject::Create("Speed");
  speed->AddComponent<Pavix::Module::Core::CustomUIButton>();
  engine::GameObject* go = engine::GameObject::Create("Base");
  go->SetActive(false);
  auto* scene = go->AddComponent<BaseScene>();
  scene->speedButton = engine::Ref<Pavix::Module::Core::CustomUIButton>(speed->GetComponent<Pavix::Module::Core::CustomUIButton>());
  engine::Time::SetTimeScale(3.0f);
  go->SetActive(true);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(speed->activeSelf());
  EXPECT_FALSE(scene->speedButton);
  scene->OnBackButton();
  WatchTransition(s, kLobby);
  EXPECT_EQ(s.h.engine().scenes().activeSceneName(), kLobby);
  EXPECT_EQ(GameData::Instance()->preScene, kHair);
}

}  // namespace
}  // namespace Tavoli::Quilvara::Scripts::Common
