// The lobby's arrival: the routine run at every creation, the first-visit
// tutorial with its heart reward, the camera and decoration tutorials, and the
// attendance check on arrivals from the princess selection.
//
// The routine is hosted by the lobby, and every callback it hands on (sound
// ends, tweens, animation completions, the popup's end) is bound to the lobby,
// so leaving mid-arrival drops the rest quietly.
#include <optional>
#include <string>
#include <utility>

#include "engine/core/bind_to.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/transform_shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "game/frame/game_data.h"
#include "game/frame/key_sound.h"
#include "game/frame/ui_setter.h"
#include "game/frame/util.h"
#include "module/sound/extension.h"
#include "module/sound/sound_manager.h"
#include "scenes/lobby/lobby_scene.h"

namespace Game::Quilvara::Scripts::Lobby {

namespace {

using Tavoli::Quilvara::Scripts::Common::GameData;
using Tavoli::Quilvara::Scripts::Common::PlayKeySound;
using Tavoli::Quilvara::Scripts::Common::UISetter;
using Tavoli::Quilvara::Scripts::Common::Util;
namespace tw = engine::tween;

constexpr float kArrivalPause = 1.0f;
constexpr int kDecoOrder = 39;
constexpr int kDecoOrderOverDim = 990;
// The first visit: the companion in front of the dim while she speaks, behind
// the princess afterwards.
constexpr int kCompanionTutorialOrder = 910;
constexpr int kCompanionParticleTutorialOrder = 991;
constexpr int kCompanionOrder = 4;
constexpr int kCompanionParticleOrder = 5;
constexpr int kBackEffectOrder = 905;
constexpr float kBelowScreenY = -7.5f;
constexpr float kRisenY = 0.08f;
constexpr float kRiseSeconds = 0.5f;
constexpr float kHeartsAfter = 0.5f;
constexpr float kFirstVisitEndPause = 1.0f;
constexpr float kPulseScale = 1.2f;
constexpr float kPulseSeconds = 0.5f;
constexpr int kCameraBackOrder = 910;
constexpr int kDecoBackOrder = 890;
const engine::Vector3 kDecoHandOffset{0.5f, 0.5f, 0.0f};
const engine::Vector3 kDecoHandScale{0.5f, 0.5f, 0.5f};

// Gives null both when the reference is empty and when the path isn't found, so callers can skip a
// missing overlay and a missing part alike.
engine::GameObject* Child(const engine::Ref<engine::GameObject>& parent, const char* path) {
  engine::GameObject* p = parent.Get();
  engine::Transform* t = p ? p->transform()->Find(path) : nullptr;
  return t ? t->gameObject() : nullptr;
}

}  // namespace

// ---- The routine ----

engine::WaitUntil LobbyScene::UntilNext() {
  // The condition reads isNext through the lobby, so a callback that sets the flag to true
  // releases the routine. If the flag is already true, the wait doesn't hold the arrival up.
  return engine::WaitUntil([this] { return isNext; });
}

// The routine and its callbacks hand over through isNext: a step to be waited for lowers it,
// starts its work, and a callback raises it again. The camera and decoration tutorials differ,
// because closing them stops this coroutine. Nothing after their wait runs then, so they restore
// touch themselves.
engine::Routine LobbyScene::CCheckProcess() {
  GameData& gd = *GameData::Instance();
  const bool fromIntro = gd.preScene == gd.Intro;
  const bool firstVisit = !gd.IsFinishTutorial(kTutorialFirstVisit);

  // Starts true so that the wait after the tutorial choice passes when no tutorial lowered it.
  // CloseDecorationTutorial leaves it false, so a new run has to reset it here.
  isNext = true;
  AllTouchEnable(false);
  SetDecoOrder(kDecoOrder);
  if (!firstVisit && !fromIntro && !tuffalooPos.empty() && tuffalooPos[0])
    PlaceCompanion(kCompanionMapScale, tuffalooPos[0]->position());
  if (firstVisit)
    if (engine::Transform* companion = Companion()) {
      companion->SetLocalScale({1, 1, 1});
      companion->SetLocalPosition({0, kBelowScreenY, 0});
    }
  auto pause = engine::WaitForSeconds(kArrivalPause);
  co_await pause;

  if (firstVisit) {
    ShowTutorialOverlay(true);
    SetButtonDims(true);
    SetDecoOrder(kDecoOrderOverDim);
    // Lowered before the tutorial starts, because the tutorial's end raises it; lowering it
    // afterwards could wipe that out and leave the routine waiting.
    isNext = false;
    ShowTutorial(kTutorialFirstVisit, engine::BindTo(this, [this] { FirstVisitEnd(); }));
    // Recorded at the start of the tutorial, not at its end, so it counts as finished even if the
    // player leaves midway.
    gd.FinishTutorial(kTutorialFirstVisit);
    auto next = UntilNext();
    co_await next;
  }

  if (!fromIntro) {
    // A start that returns false leaves its tutorial unrecorded, so a later arrival tries again.
    // If the camera tutorial is unfinished and can't start, the second branch fails as well, and
    // the arrival goes on without a tutorial. At most one of the two starts per arrival.
    if (!gd.IsFinishTutorial(kTutorialCamera) && StartCameraTutorial()) {
      gd.FinishTutorial(kTutorialCamera);
    } else if (gd.IsFinishTutorial(kTutorialCamera) && !gd.IsFinishTutorial(kTutorialDecoration) &&
               !gd.isAlbumtutorial && StartDecorationTutorial()) {
      gd.FinishTutorial(kTutorialDecoration);
    }
    // A tutorial ends the arrival itself; with none it goes on a frame later.
    auto next = UntilNext();
    co_await next;
    auto frame = engine::NextFrame();
    co_await frame;
  }

  gd.isAlbumtutorial = false;
  if (fromIntro) {
    const int day = gd.GetAttendenceCount(true);
    LobbyScene_AttendencePopup* popup = attendencePopup.Get();
    LobbyContentButton* dest = contentButtons.size() > 1 ? contentButtons[1].Get() : nullptr;
    if (day > 0 && (!popup || !dest)) {
      engine::LogWarning("GAME: LobbyScene: attendance day " + std::to_string(day) +
                         " is counted but the popup or its destination button is missing");
    }
    if (day > 0 && popup && dest) {
      // Has to come before Show, which runs the end callback at once when the day has no cell. In
      // the other order that true would be overwritten and the wait below would not end.
      isNext = false;
      engine::Log("출석일:" + std::to_string(day));
      popup->Show(day, dest->gameObject(), engine::BindTo(this, [this] { isNext = true; }));
      auto next = UntilNext();
      co_await next;
    } else {
      auto frame = engine::NextFrame();
      co_await frame;
    }
  }

  SetDecoOrder(kDecoOrder);
  AllTouchEnable(true);
  AppearTuffaloo(true);
}

bool LobbyScene::IsTutorialShown() const {
  const engine::GameObject* overlay = tutorial.Get();
  return overlay && overlay->activeSelf();
}

void LobbyScene::ShowTutorialOverlay(bool show) { UISetter::SetActive(tutorial.Get(), show); }

void LobbyScene::SetButtonDims(bool on) {
  for (engine::Ref<Button>* b : {&cameraButton, &albumButton, &attendenceButton})
    if (Button* button = b->Get())
      if (engine::Transform* dim = button->transform()->Find("Image/Black")) dim->gameObject()->SetActive(on);
}

// Runs next when the sound ends, so nested calls play their lines one after another.
void LobbyScene::PlayThen(const std::string& key, Action next) {
  Pavix::Module::Sound::SoundManager::Instance()->Extension()->Play(key, engine::BindTo(this, std::move(next)));
}

// The old tween is killed first, because a running loop would keep writing the scale after the
// reset to 1. When on, the object swings between 1 and 1.2, half a second each way, until a call
// with false stops it.
void LobbyScene::Pulse(engine::GameObject* obj, bool on) {
  if (!obj) return;
  engine::Transform* t = obj->transform();
  tw::Tweens().KillTarget(t);
  t->SetLocalScale({1, 1, 1});
  if (on)
    tw::Scale(t, kPulseScale,
              {.duration = kPulseSeconds, .ease = tw::Ease::Linear, .loops = -1, .loopType = tw::LoopType::Yoyo});
}

// ---- The first-visit tutorial ----

void LobbyScene::ShowTutorial(int idx, Action callbakc) {
  if (idx != kTutorialFirstVisit) return;
  // Kept in a member because the end lies several callbacks away, where FirstVisitSink takes it
  // out and runs it.
  _firstVisitCallback = std::move(callbakc);
  UISetter::SetOrder(_tuffaloo.Get(), kCompanionTutorialOrder);
  if (ParticleScaler* particle = tuffalooParticle.Get())
    particle->ParticleSortingOrderChange(kCompanionParticleTutorialOrder);
  PlaceCompanion(1.0f, {0, kBelowScreenY, 0});
  FirstVisitRise();
}

// The OutBack ease carries her a little past 0.08 before she settles. Without a companion the
// greeting is called directly, so the chain still reaches the callback that releases the routine.
void LobbyScene::FirstVisitRise() {
  engine::Transform* companion = Companion();
  PlayKeySound("contents_tuffaloo_up");
  if (!companion) {
    engine::LogWarning("GAME: LobbyScene: no companion for the first visit; the tutorial goes on without her");
    FirstVisitGreet();
    return;
  }
  tw::LocalMoveY(companion, kRisenY,
                 {.duration = kRiseSeconds,
                  .ease = tw::Ease::OutBack,
                  .onComplete = engine::BindTo(this, [this] { FirstVisitGreet(); })});
}

// Two chains run side by side from here: the gestures follow one another by animation ends, the
// narration by sound ends. The narration is the one that moves the tutorial on to the hearts.
void LobbyScene::FirstVisitGreet() {
  // "hi", two talks and "give", then the idle loop; every later row replaces it.
  TuffalooAni("hi", false, [this] {
    TuffalooAni("talk_01", false, [this] {
      TuffalooAni("talk_01", false, [this] { TuffalooAni("give", false, [this] { TuffalooAni("idle_01", true); }); });
    });
  });
  if (engine::Transform* companion = Companion(); companion && particleList.size() > 1 && particleList[1]) {
    engine::GameObject* effect =
        engine::Instantiate(particleList[1].Get(), companion->position(), engine::Quaternion::Identity());
    if (effect) {
      if (auto* scaler = effect->GetComponent<ParticleScaler>()) scaler->particleSortingOrder = kBackEffectOrder;
      effect->SetActive(true);
      _tuffalooBackEffect = engine::Ref<engine::GameObject>(effect);
    }
  }
  PlayThen("narr_princess_03", [this] {
    TuffalooAni("talk_01", true);
    PlayThen("narr_princess_04", [this] {
      // Not waited for: the hearts come half a second after this line starts, whether or not it is
      // still playing.
      PlayKeySound("narr_princess_05");
      TuffalooAni("give", false, [this] { TuffalooAni("idle_01", true); });
      StartCoroutine(Util::DelayCallbackCoroutine(kHeartsAfter, engine::BindTo(this, [this] { FirstVisitHearts(); })));
    });
  });
}

// Both ways lead to FirstVisitCounter. With the effect, CGet takes the amount and the callback;
// without it the amount is added here, so 20 hearts become 35, and the callback is run directly.
void LobbyScene::FirstVisitHearts() {
  PlayKeySound("eff_small_heart_get_00");
  Action landed = engine::BindTo(this, [this] { FirstVisitCounter(); });
  if (Tavoli::Quilvara::Scripts::Common::HeartEffect* effect = _heartEffect.Get()) {
    StartCoroutine(effect->CGet(kFirstVisitHearts, std::move(landed)));
    // The callback was moved into CGet, so this return also keeps the code below from calling an
    // emptied one.
    return;
  }
  engine::LogWarning("GAME: LobbyScene: no heart reward \"GetHeartEff\"; the 15 hearts are stored without it");
  GameData::Instance()->SetHeart(GameData::Instance()->Heart() + kFirstVisitHearts);
  landed();
}

// Three lines follow one another by their sound ends: the first with the score board pulsing, the
// second with the decoration panel's open button pulsing, the third with neither. Stopping a pulse
// also puts its object back to scale 1.
void LobbyScene::FirstVisitCounter() {
  TuffalooAni("talk_02", true);
  Pulse(scoreBoard.Get(), true);
  PlayThen("narr_princess_07", [this] {
    TuffalooAni("talk_01", true);
    Pulse(scoreBoard.Get(), false);
    Pulse(DecoOpenButton(), true);
    PlayThen("narr_princess_08", [this] {
      TuffalooAni("talk_02", true);
      Pulse(DecoOpenButton(), false);
      PlayThen("narr_princess_09", [this] { FirstVisitSink(); });
    });
  });
}

void LobbyScene::FirstVisitSink() {
  PlayKeySound("contents_tuffaloo_down");
  TuffalooAni("idle_01", true);
  if (engine::GameObject* effect = _tuffalooBackEffect.Get()) engine::Destroy(effect);
  _tuffalooBackEffect = {};
  auto sunk = engine::BindTo(this, [this] {
    ShowTutorialOverlay(false);
    SetButtonDims(false);
    Action callback = std::move(_firstVisitCallback);
    // Cleared before the call, so the callback runs once, and a new one stored during the call
    // isn't wiped afterwards.
    _firstVisitCallback = nullptr;
    if (callback) callback();
  });
  engine::Transform* companion = Companion();
  if (!companion) {
    sunk();
    return;
  }
  tw::LocalMoveY(companion, kBelowScreenY, {.duration = kRiseSeconds, .ease = tw::Ease::InBack, .onComplete = sunk});
}

// The callback CCheckProcess gave to ShowTutorial. Raising isNext after the one-second pause
// releases the routine's first wait.
void LobbyScene::FirstVisitEnd() {
  UISetter::SetOrder(_tuffaloo.Get(), kCompanionOrder);
  if (ParticleScaler* particle = tuffalooParticle.Get()) particle->ParticleSortingOrderChange(kCompanionParticleOrder);
  StartCoroutine(Util::DelayCallbackCoroutine(kFirstVisitEndPause, engine::BindTo(this, [this] {
                                                SetDecoOrder(kDecoOrder);
                                                isNext = true;
                                              })));
}

// ---- The camera and decoration tutorials ----

void LobbyScene::PointTutorialAt(engine::Vector3 maskAt, engine::Vector3 handAt,
                                 std::optional<engine::Vector3> handScale, int backOrder) {
  if (engine::GameObject* back = Child(tutorial, "BlackBack"))
    if (auto* sprite = back->GetComponent<engine::SpriteRenderer>()) sprite->SetSortingOrder(backOrder);
  if (engine::GameObject* mask = Child(tutorial, "Mask")) mask->transform()->SetPosition(maskAt);
  if (engine::GameObject* hand = Child(tutorial, "handsGuideTouch")) {
    hand->transform()->SetPosition(handAt);
    if (handScale) hand->transform()->SetLocalScale(*handScale);
    hand->SetActive(true);
  }
}

// The check comes before the first change, so a return of false leaves the lobby as it was and the
// tutorial unrecorded.
bool LobbyScene::StartCameraTutorial() {
  Button* camera = cameraButton.Get();
  if (!camera || !tutorial) {
    engine::LogWarning("GAME: LobbyScene: no camera button or tutorial overlay; the camera tutorial waits");
    return false;
  }
  engine::Transform* targetAt = camera->scaleTarget ? camera->scaleTarget->transform() : camera->transform();
  PointTutorialAt(targetAt->position(), camera->transform()->position(), std::nullopt, kCameraBackOrder);
  // The routine turned touches off at its start, so the button the player is to press has to be
  // turned on separately.
  camera->SetEnabled(true);
  SetDecoOrder(kDecoOrder);
  ShowTutorialOverlay(true);
  isNext = false;
  AppearTuffaloo(false);
  PlayKeySound("narr_princess_13");
  _cameraTutorialCallback = engine::BindTo(this, [this] { EndCameraTutorial(); });
  return true;
}

// The first call hides the overlay, so a second one returns at the check and can't end the
// tutorial twice.
void LobbyScene::CloseCameraTutorial() {
  if (!IsTutorialShown()) return;
  ShowTutorialOverlay(false);
  Action callback = std::move(_cameraTutorialCallback);
  _cameraTutorialCallback = nullptr;
  if (callback) callback();
}

void LobbyScene::EndCameraTutorial() {
  isNext = true;
  _cameraTutorialCallback = nullptr;
  // Everything is enabled first and the exceptions are disabled after it; in the reverse order
  // this call could turn them on again.
  AllTouchEnable(true);
  // Photo mode runs: its buttons and the map's, the princess's and the
  // companion's touches stay off until it ends.
  for (engine::Ref<Button>* b : {&cameraButton, &albumButton, &attendenceButton})
    if (Button* button = b->Get()) button->SetEnabled(false);
  for (engine::GameObject* owner :
       {characterRoot.Get(), _tuffaloo ? _tuffaloo->gameObject() : nullptr, sceneRoot.Get()})
    if (UserInput* input = owner ? owner->GetComponent<UserInput>() : nullptr) input->SetEnabled(false);
  // isNext is already true, so a routine left running would go on to enable all touches and call
  // AppearTuffaloo(true) during photo mode.
  StopCoroutine(_checkProcessCoroutine);
}

bool LobbyScene::StartDecorationTutorial() {
  engine::GameObject* open = DecoOpenButton();
  if (!open || !tutorial) {
    engine::Log("GAME: LobbyScene: no decoration panel in the lobby; its tutorial waits for a later arrival");
    return false;
  }
  const engine::Vector3 at = open->transform()->position();
  // The mask sits on the button and the hand beside it: a button at (2, 1, 0) puts the hand at
  // (2.5, 1.5, 0), at half size.
  PointTutorialAt(at, at + kDecoHandOffset, kDecoHandScale, kDecoBackOrder);
  EnableDecoButton(true);
  SetDecoOrder(kDecoOrder);
  ShowTutorialOverlay(true);
  isNext = false;
  AppearTuffaloo(false);
  return true;
}

// Stopping the routine is what ends the arrival here, as isNext stays false. The routine's closing
// steps are therefore skipped, and touches and idle animations are brought back by this method.
void LobbyScene::CloseDecorationTutorial() {
  if (!IsTutorialShown()) return;
  ShowTutorialOverlay(false);
  AllTouchEnable(true);
  EnableDecoButton(false);
  CharacterIdleAni();
  TuffalooIdleAni();
  StopCoroutine(_checkProcessCoroutine);
}

// ---- The decoration panel as the arrival uses it ----

void LobbyScene::SetDecoOrder(int order) {
  if (Game::Quilvara::Reward::TempRewardScene* panel = deco.Get())
    if (auto* group = panel->gameObject()->GetComponent<engine::SortingGroup>()) group->SetSortingOrder(order);
}

engine::GameObject* LobbyScene::DecoOpenButton() {
  Game::Quilvara::Reward::TempRewardScene* panel = deco.Get();
  return panel ? panel->GetBtnOpen() : nullptr;
}

void LobbyScene::EnableDecoButton(bool enable) {
  if (Game::Quilvara::Reward::TempRewardScene* panel = deco.Get()) panel->EnableButton(enable);
}

}  // namespace Game::Quilvara::Scripts::Lobby
