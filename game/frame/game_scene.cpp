/*
 * Runs the life of a scene: it resets shared state on creation, ties the buttons to virtual
 * handlers while enabled, turns input into sparkles each frame and carries out the move to the
 * next scene. GameData supplies the scene names that choices are compared with and receives the
 * scene being left. MoveScene does its immediate work first and hands the rest to callbacks that
 * UISetter runs later. Once _isMoving is set it stays set, so one scene object accepts one move.
 */
#include "game/frame/game_scene.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_manager.h"
#include "game/frame/game_data.h"
#include "game/frame/group_touch_guide.h"
#include "game/frame/ui_setter.h"
#include "module/effects/screen_effect_manager.h"
#include "module/services/admob_controller.h"
#include "module/services/firebase_manager.h"
#include "module/sound/sound_manager.h"

namespace Tavoli::Quilvara::Scripts::Common {

namespace {

// Gives an empty name when no engine is running, which matches none of the known scenes.
std::string ActiveScene() {
  engine::Engine* e = engine::Engine::Current();
  return e ? e->scenes().activeSceneName() : std::string();
}

// Disabling removes only listeners added by code, because OnEnable adds them again; a move also
// removes those from scene data, so a press during the transition reaches nothing. An unset or
// destroyed button is skipped.
void RemoveButtonListeners(engine::Ref<Pavix::Module::Core::CustomUIButton>& button, bool sceneDataToo) {
  auto* b = button.Get();
  if (!b) return;
  if (sceneDataToo)
    b->onComplete.RemoveAllListeners();
  else
    b->onComplete.RemoveRuntimeListeners();
}

}  // namespace

void GameScene::Awake() {
  // The time scale belongs to the engine and outlives a scene, so a speed left by the previous one
  // would carry over without this reset.
  engine::Time::SetTimeScale(1.0f);
  if (soundSourceData) Pavix::Module::Sound::SoundManager::Instance()->InitSoundSourceData(soundSourceData);
  if (engine::Camera* cam = engine::Camera::main()) originalOrthoSize = cam->orthographicSize();
  if (auto* speed = speedButton.Get()) {
    speed->gameObject()->SetActive(false);
    speedButton = {};
  }
}

// Each enable adds one listener per button and OnDisable takes it away, so repeated enabling does
// not stack handlers. The calls are virtual, so a deriving scene's override runs.
void GameScene::OnEnable() {
  if (auto* b = backButton.Get()) b->onComplete.AddListener([this] { OnBackButton(); }, this);
  if (auto* b = skipButton.Get()) b->onComplete.AddListener([this] { OnSkipButton(); }, this);
}

void GameScene::OnDisable() {
  RemoveButtonListeners(backButton, false);
  RemoveButtonListeners(skipButton, false);
}

void GameScene::Update() {
  // One source per frame: while a mouse is present touches are ignored, so a finger also reported
  // as a mouse press leaves one sparkle, not two.
  if (engine::Input::mousePresent())
    MouseEventUpdate();
  else
    TouchEventUpdate();
}

void GameScene::MouseEventUpdate() {
  if (!engine::Input::GetMouseButtonDown(0)) return;
  const engine::Vector3 p = engine::Input::mousePosition();
  Sparkle({p.x, p.y});
}

void GameScene::TouchEventUpdate() {
  for (int i = 0, n = engine::Input::touchCount(); i < n; ++i) {
    const engine::Touch touch = engine::Input::GetTouch(i);
    if (touch.phase == engine::TouchPhase::Began) Sparkle(touch.position);
  }
}

void GameScene::Sparkle(engine::Vector2 screen) {
  engine::GameObject* sparkle = engine::Resources::LoadTemplate(kSparklePath);
  engine::Camera* cam = engine::Camera::main();
  // A sparkle is only decoration, so a missing template or camera logs one warning and the scene
  // carries on.
  if (!sparkle || !cam) {
    engine::LogWarningOnce("game:sparkle", std::string("GAME: no touch sparkle: ") +
                                               (sparkle ? "the scene has no main camera" : "no template \"" +
                                                                                               std::string(kSparklePath) + "\""));
    return;
  }
  // The third value is the distance from the camera to the plane z = 0: a camera at z = -10 passes
  // 10. Passing 0 would give a point at the camera itself under perspective.
  engine::Vector3 world = cam->ScreenToWorldPoint({screen.x, screen.y, -cam->transform()->position().z});
  world.z = 0.0f;
  engine::Instantiate(sparkle, world, engine::Quaternion::Identity());
}

void GameScene::OnSpeedButton() {
  // The test control's handler: every press doubles the game speed, from 1 to 8.
  const float next = engine::Time::timeScale() >= 8.0f ? 1.0f : engine::Time::timeScale() * 2.0f;
  // The steps are 1, 2, 4, 8 and then 1 again; whole values keep the integer label exact.
  engine::Time::SetTimeScale(next);
  if (auto* text = spppdText.Get()) text->SetText("x" + std::to_string(static_cast<int>(next)));
}

std::string GameScene::ContentName() {
  const GameData& gd = *GameData::Instance();
  // The origin wins over the running scene: the hair scene entered from the afternoon tea reports
  // "Tea", not "Hair".
  if (gd.moveSceneFrom == gd.Party) return "Party";
  if (gd.moveSceneFrom == gd.AfternoonTea) return "Tea";
  const std::string scene = ActiveScene();
  const std::pair<const std::string*, const char*> names[] = {
      {&gd.Hair, "Hair"}, {&gd.Makeup, "Make_up"},        {&gd.Dress, "Dress"},  {&gd.Nail, "Nail"},
      {&gd.Spa, "Spa"},   {&gd.Album, "Album"},           {&gd.AfternoonTea, "Tea"}, {&gd.AfternoonTea_OP, "Tea"},
      {&gd.Party, "Party"}, {&gd.Party_OP, "Party"}};
  for (const auto& [name, content] : names)
    if (scene == *name) return content;
  // Home, intro and lobby end up here unless the origin matched above, and the empty name makes
  // OnApplicationPause report nothing.
  return {};
}

void GameScene::OnApplicationPause(bool pauseStatus) {
  const std::string content = ContentName();
  if (content.empty()) return;
  FirebaseManager* analytics = FirebaseManager::Instance();
  if (pauseStatus) {
    analytics->ContentsClick(content + "_Back");
    analytics->ContentsPlaytimeEnd();
  } else {
    analytics->ContentsPlaytimeStart(content);
  }
}

void GameScene::StopSceneWork() {
  Pavix::Module::Sound::SoundManager::Instance()->StopAll();
  StopAllCoroutines();
  // This reaches every tween in the engine, not only those of this scene; false means that their
  // completion callbacks do not run.
  engine::tween::Tweens().KillAll(false);
  for (GroupTouchGuide* guide : gameObject()->GetComponentsInChildren<GroupTouchGuide>(false)) {
    guide->Pause();
    guide->RemoveAllObject();
  }
}

// Stops the work but goes nowhere; a deriving scene adds its own move.
void GameScene::OnBackButton() { StopSceneWork(); }

void GameScene::OnSkipButton() {
  StopSceneWork();
  engine::tween::Tweens().KillAll(false);
}

void GameScene::MoveScene(const std::string& sceneName, ScreenEffectType type) {
  const std::string active = ActiveScene();
  // Tested before _isMoving, so asking for the active scene stays silent even while a move runs.
  if (active == sceneName) return;
  if (_isMoving) {
    engine::Log("GAME: MoveScene(\"" + sceneName + "\") ignored: this scene is already moving");
    return;
  }
  _isMoving = true;
  GameData& gd = *GameData::Instance();
  // Written after both guards, so a refused request leaves the recorded scene alone.
  gd.preScene = active;
  Pavix::Module::Sound::SoundManager::Instance()->StopAll();
  RemoveButtonListeners(backButton, true);
  RemoveButtonListeners(skipButton, true);

  // Only None is replaced. A caller's explicit choice stands, so intro to lobby with Fade stays a
  // fade.
  if (type == ScreenEffectType::None) {
    if (sceneName == gd.Home || sceneName == gd.Intro)
      type = ScreenEffectType::Fade;
    else if (sceneName == gd.Lobby)
      type = ScreenEffectType::LoadingAnimation;
    else
      type = ScreenEffectType::LoadingProgress;
  }
  if (sceneName == gd.Home || sceneName == gd.Lobby) AdmobController::HideBannerAds();

  // The move's steps outlive this scene: they hold Refs, never `this`.
  auto middle = [root = sceneRoot] {
    if (auto* r = root.Get()) r->SetActive(false);
  };
  // Intro to lobby goes direct, while hair to lobby takes the road through the interstitial below.
  const bool direct = sceneName == gd.Home || sceneName == gd.Intro || (active == gd.Intro && sceneName == gd.Lobby);
  if (direct) {
    const bool toIntro = sceneName == gd.Intro;
    UISetter::OnMoveToScene(sceneName, type, middle, [toIntro] {
      if (toIntro) AdmobController::ShowBannerAds();
    });
    return;
  }
  const bool toLobby = sceneName == gd.Lobby;
  // sceneName is a reference parameter, so the capture copies the string; the caller's text may be
  // gone when the callback runs.
  UISetter::ShowInterstitialAds(type, [sceneName, type, middle, toLobby] {
    UISetter::OnMoveToScene(sceneName, type, middle, [type, toLobby] {
      if (type == ScreenEffectType::LoadingProgress || type == ScreenEffectType::LoadingAnimation) {
        using Pavix::Module::ScreenEffect::ScreenEffectManager;
        if (ScreenEffectManager::Exist()) {
          if (engine::Transform* fade = ScreenEffectManager::Instance()->transform()->Find("Canvas/Fade"))
            engine::Destroy(fade->gameObject());
        }
      }
      // Home and intro left by the direct road above, so the lobby is the only target to exclude
      // here.
      if (!toLobby) AdmobController::ShowBannerAds();
    });
  });
}

}  // namespace Tavoli::Quilvara::Scripts::Common
