// The scene transitions of UISetter and the loaders of Util on the stepped clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_manager.h"
#include "game/frame/game_data.h"
#include "game/frame/scene_frame_test_support.h"
#include "game/frame/ui_setter.h"
#include "game/frame/util.h"
#include "module/popup/exception.h"
#include "module/popup/popup_manager.h"

namespace Tavoli::Quilvara::Scripts::Common {
namespace {

namespace fx = ::Tavoli::Quilvara::Scripts::Common::Test;
using Type = UISetter::ScreenEffectType;
using Pavix::Module::Popup::Exception;
using Pavix::Module::Popup::PopupManager;

const char* const kLobby = "5.QV_Lobby";
const char* const kHair = "6.QV_Hair";

Exception* ErrorPopup() { return PopupManager::Exist() ? dynamic_cast<Exception*>(PopupManager::Instance()->Top()) : nullptr; }
float Slider() { return fx::Effects().LoadingProgress()->slider->value(); }
std::string Active() { return engine::Engine::Current()->scenes().activeSceneName(); }

// One sample a frame of what a loading transition shows.
struct Sample {
  float slider;
  std::string scene;
  int middle, end;
  bool shown;
};

// The progress change: twenty raises of 0.025 before the load, 0.5 held while
// the load reports 0.5 or less, the bar following it above, 1 and the switch at
// 0.9; then the middle step, and 0.2 s later the view hidden with the end step.
TEST(Frame_Transitions, LoadingProgressTimeline) {
  fx::SceneFrameStage s;
  s.Load(kLobby);
  s.h.engine().scenes().asyncProgressStep = 0.1f;
  int middle = 0, end = 0;
  UISetter::OnMoveToScene(kHair, Type::LoadingProgress, [&] { ++middle; }, [&] { ++end; });
  EXPECT_TRUE(s.h.log().Contains("LoadSceneAsync : 6.QV_Hair"));
  std::vector<Sample> frames;
  for (int i = 0; i < 90; ++i) {
    s.h.Step();
    frames.push_back({fx::ProgressShown() ? Slider() : -1.0f, Active(), middle, end, fx::ProgressShown()});
  }
  size_t i = 0;  // called between frames: the routine's one-frame wait ends in the first

  for (int k = 1; k <= 20; ++k, ++i) {
    ASSERT_TRUE(frames[i].shown);
    EXPECT_NEAR(frames[i].slider, 0.025f * k, 1e-4f) << "raise " << k;
    EXPECT_EQ(frames[i].scene, kLobby);
  }
  int held = 0;
  while (frames[i].slider == frames[i - 1].slider && frames[i].scene == kLobby) ++held, ++i;
  EXPECT_GE(held, 5) << "0.5 while the load reports 0.1 to 0.5";
  std::vector<float> followed;
  while (frames[i].slider < 1.0f) followed.push_back(frames[i++].slider);
  ASSERT_EQ(followed.size(), 3u);
  EXPECT_NEAR(followed[0], 0.6f, 1e-4f);
  EXPECT_NEAR(followed[2], 0.8f, 1e-4f);
  EXPECT_EQ(frames[i].scene, kHair) << "activation and 1 at 0.9, the switch at that frame's end";
  EXPECT_EQ(frames[i].middle, 0);
  EXPECT_EQ(frames[i + 1].middle, 1) << "middle once the new scene is active";
  EXPECT_EQ(frames[i + 1].end, 0);
  size_t endAt = i + 1;
  while (endAt < frames.size() && frames[endAt].end == 0) ++endAt;
  ASSERT_LT(endAt, frames.size());
  EXPECT_NEAR((endAt - (i + 1)) / 60.0f, 0.2f, 1.5f / 60.0f);
  EXPECT_FALSE(frames[endAt].shown) << "hidden with the end step";
  EXPECT_TRUE(frames[endAt - 1].shown);
  EXPECT_EQ(frames.back().end, 1);
}

// A progress view already up refuses the loader's show: the load goes on and
// the loader leaves the bar alone.
TEST(Frame_Transitions, RefusedProgressViewLeavesTheBarAlone) {
  fx::SceneFrameStage s;
  s.Load(kLobby);
  fx::Effects().Extension()->ShowLoadingProgress(false, 8.0f, 0.05f, {});
  fx::Effects().LoadingProgress()->slider->SetValue(0.3f);
  int end = 0;
  Util::Instance()->LoadSceneAsyncWithProgress(kHair, {}, [&] { ++end; });
  s.h.Advance(0.25f);
  EXPECT_TRUE(s.h.log().Contains("이미 LoadingProgress가 활성화 되어 있습니다."));
  EXPECT_EQ(Slider(), 0.3f);
  s.h.Advance(1.0f);
  EXPECT_EQ(Active(), kHair);
  EXPECT_EQ(end, 1);
  EXPECT_FALSE(fx::ProgressShown());
}

// The animation change behind an interstitial: the view and the ad at once,
// then after the ad 0.5 s, the middle step and the load, 0.5 s, the view
// hidden and the end step.
TEST(Frame_Transitions, LoadingAnimationTimeline) {
  fx::SceneFrameStage s;
  s.EnableAds();
  s.Load(kHair);
  int middle = 0, end = 0;
  float adClosedAt = -1.0f, middleAt = -1.0f, loadedAt = -1.0f, endAt = -1.0f;
  const float t0 = engine::Time::time();
  UISetter::ShowInterstitialAds(Type::LoadingAnimation, [&] {
    adClosedAt = engine::Time::time() - t0;
    UISetter::OnMoveToScene(kLobby, Type::LoadingAnimation, [&] {
      ++middle;
      middleAt = engine::Time::time() - t0;
      EXPECT_EQ(Active(), kHair) << "the middle step runs before the load";
    }, [&] {
      ++end;
      endAt = engine::Time::time() - t0;
      EXPECT_TRUE(fx::SpriteShown()) << "hidden in the same frame, right after";
    });
  });
  EXPECT_TRUE(fx::SpriteShown());
  EXPECT_EQ(s.AdCount("showInterstitial"), 1);
  for (int i = 0; i < 60 * 4; ++i) {
    s.h.Step();
    if (loadedAt < 0 && Active() == kLobby) loadedAt = engine::Time::time() - t0;
    if (endAt >= 0) break;
  }
  EXPECT_FALSE(fx::SpriteShown()) << "hidden in the end step's frame";
  EXPECT_EQ(middle, 1);
  EXPECT_EQ(end, 1);
  EXPECT_NEAR(adClosedAt, 1.0f, 0.05f);
  EXPECT_NEAR(middleAt - adClosedAt, 0.5f, 0.05f);
  EXPECT_NEAR(loadedAt - middleAt, 0.05f, 0.05f) << "the load starts with the middle step and takes a few frames";
  EXPECT_NEAR(endAt - loadedAt, 0.5f, 0.05f);
}

// The fade change: white in, at full white the middle step and the load; the
// end step runs as the new scene loads, at the start of the fade out.
TEST(Frame_Transitions, FadeEndsAtTheStartOfTheFadeOut) {
  fx::SceneFrameStage s;
  s.Load(kLobby);
  float alphaAtMiddle = -1.0f, alphaAtEnd = -1.0f;
  std::string sceneAtMiddle, sceneAtEnd;
  UISetter::OnMoveToScene("4.QV_Intro", Type::Fade, [&] {
    alphaAtMiddle = fx::FadeAlpha();
    sceneAtMiddle = Active();
  }, [&] {
    alphaAtEnd = fx::FadeAlpha();
    sceneAtEnd = Active();
  });
  EXPECT_TRUE(fx::Blocking());
  s.h.Advance(1.1f);
  EXPECT_EQ(alphaAtMiddle, 1.0f);
  EXPECT_EQ(sceneAtMiddle, kLobby);
  EXPECT_EQ(sceneAtEnd, "4.QV_Intro");
  EXPECT_EQ(alphaAtEnd, 1.0f) << "the fade out has just started";
  EXPECT_GT(fx::FadeAlpha(), 0.8f);
  s.h.Advance(1.0f);
  EXPECT_EQ(fx::FadeAlpha(), 0.0f);
  EXPECT_FALSE(fx::Blocking());
}

// The white cut between two stages: 0.8 s to white, the middle step and the
// ad at full white, after the ad touches pass, the end step and the fade out.
TEST(Frame_Transitions, FadeInWithWhiteShowsTheAdAtFullWhite) {
  fx::SceneFrameStage s;
  s.EnableAds();
  s.Load("8.QV_Dress");
  int middle = 0, end = 0;
  bool blockedAtEnd = true;
  UISetter::FadeInWithWhiteShowInterstitialAds([&] { ++middle; }, [&] {
    ++end;
    blockedAtEnd = fx::Blocking();
  });
  EXPECT_TRUE(fx::Blocking());
  s.h.Advance(0.7f);
  EXPECT_EQ(middle, 0);
  EXPECT_EQ(s.AdCount("showInterstitial"), 0);
  s.h.Advance(0.15f);
  EXPECT_EQ(middle, 1);
  EXPECT_EQ(fx::FadeAlpha(), 1.0f);
  EXPECT_EQ(fx::Effects().Fade()->image()->color().r, 1.0f);
  EXPECT_EQ(s.AdCount("showInterstitial"), 1);
  EXPECT_TRUE(fx::Blocking()) << "blocked while the ad shows";
  s.h.Advance(1.05f);
  EXPECT_EQ(end, 1);
  EXPECT_FALSE(blockedAtEnd);
  s.h.Advance(1.1f);
  EXPECT_EQ(fx::FadeAlpha(), 0.0f);

  // No ad, no connection test: the same fade with the end at full white.
  s.h.engine().settings().Set("device.reachability", "NotReachable");
  end = 0;
  UISetter::FadeInWithWhiteNoInterstitialAds([&] { ++end; });
  s.h.Advance(0.85f);
  EXPECT_EQ(end, 1);
  EXPECT_FALSE(ErrorPopup());
}

// Offline, the white cut opens only the popup: no fade, touches pass, no
// callback; the popup has the fallback texts, no exit button, and its button
// quits.
TEST(Frame_Transitions, FadeInWithWhiteOfflineOpensOnlyThePopup) {
  fx::SceneFrameStage s({"device.reachability=NotReachable"});
  s.EnableAds();
  s.Load("8.QV_Dress");
  int calls = 0;
  UISetter::FadeInWithWhite([&] { ++calls; });
  s.h.Advance(2.0f);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(fx::FadeAlpha(), 0.0f);
  EXPECT_FALSE(fx::Blocking());
  EXPECT_TRUE(s.AdCalls().empty());
  Exception* popup = ErrorPopup();
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->titleText->text(), "Please check your internet connection.");
  EXPECT_EQ(popup->confirmText->text(), "OK");
  EXPECT_FALSE(popup->exitButton->gameObject()->activeSelf());
  EXPECT_FALSE(s.h.engine().QuitRequested());
  popup->confirmButton->OnComplete();
  EXPECT_TRUE(s.h.engine().QuitRequested());
}

// The race picks the loading art, set before the connection test; offline the
// ad offer calls nothing back. Carrier data counts as connected.
TEST(Frame_Transitions, LoadingArtOfTheRaceIsSetBeforeTheConnectionTest) {
  fx::SceneFrameStage s({"device.reachability=NotReachable"});
  s.Load(kLobby);
  GameData::Instance()->selectRace = GameData::ERaceType::black;
  int ended = 0;
  UISetter::ShowInterstitialAds(Type::LoadingProgress, [&] { ++ended; });
  UISetter::ShowInterstitialAds(Type::LoadingAnimation, [&] { ++ended; });
  s.h.Advance(1.0f);
  EXPECT_EQ(ended, 0);
  EXPECT_TRUE(ErrorPopup());
  EXPECT_FALSE(fx::ProgressShown());
  auto* progress = fx::Effects().LoadingProgress();
  EXPECT_EQ(progress->backGroundImage->sprite()->name(), "loading_back_0_black");
  ASSERT_EQ(progress->animationSprites.size(), 2u);
  EXPECT_EQ(progress->animationSprites[1]->name(), "loading_bar_princess_black_1");
  EXPECT_EQ(progress->animationImage->sprite()->name(), "loading_bar_princess_black_0");
  auto* sprite = fx::Effects().LoadingSprite();
  ASSERT_EQ(sprite->animationSprites.size(), 3u);
  EXPECT_EQ(sprite->animationSprites[2]->name(), "loading_bar_tuffaloo_black_2");
  auto* frame0 = sprite->animationImage.Get();
  EXPECT_EQ(frame0->sprite()->name(), "loading_bar_tuffaloo_black_0");
  EXPECT_EQ(frame0->rectTransform()->sizeDelta().x, frame0->sprite()->rect().width) << "native size";

  s.h.engine().settings().Set("device.reachability", "ReachableViaCarrierDataNetwork");
  EXPECT_TRUE(Util::IsInternetConnect());
  UISetter::ShowInterstitialAds(Type::None, [&] { ++ended; });
  EXPECT_EQ(ended, 1) << "no ads without an init reply: at once";
}

// The plain loader shows no view; its hide only warns, and the end step runs.
TEST(Frame_Transitions, PlainLoadSwitchesWithoutAView) {
  fx::SceneFrameStage s;
  s.Load(kLobby);
  int end = 0;
  Util::Instance()->LoadSceneAsync(kHair, [&] { ++end; });
  s.h.Advance(1.0f);
  EXPECT_EQ(Active(), kHair);
  EXPECT_EQ(end, 1);
  EXPECT_FALSE(fx::SpriteShown());
}

}  // namespace
}  // namespace Tavoli::Quilvara::Scripts::Common
