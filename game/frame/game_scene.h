// GameScene: the base of every game scene from the intro on. It wires the back
// and skip buttons, hands the scene's sound sheet to the sound manager, leaves a
// sparkle under every new touch, reports play time when the app is paused and
// resumed, holds the scene's stages, and owns MoveScene, the one road from one
// game scene to another.
//
// MoveScene(sceneName, type) returns at once; the old scene lives until the new
// one has loaded behind the transition (UISetter::OnMoveToScene). In order: a
// move to the active scene does nothing; GameData::preScene = the active scene;
// every sound stops; the buttons lose every listener; None becomes Fade towards
// the home or intro, LoadingAnimation towards the lobby, LoadingProgress
// elsewhere; the banner hides towards the home or lobby; an interstitial comes
// first except towards the home or intro and on the intro's move to the lobby.
// The move's middle step switches `sceneRoot` off when it still exists; its end
// shows the banner (towards the intro on the direct road; towards any scene but
// the lobby after an ad, where the loading transitions also drop the fade view
// "Canvas/Fade" of the screen-effect manager). The callbacks hold Refs, never
// this scene, so they are safe after it is gone. A second MoveScene while this
// scene's move runs is ignored with a log line. Offline, an interstitial's move
// opens the internet-error popup and goes no further.
//
// OnBackButton and OnSkipButton stop every sound, this component's routines and
// every tween (uncompleted; the skip kills them twice), and pause and empty each
// GroupTouchGuide on an active object under this one. Deriving scenes override
// the virtual operations and call the base. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_atlas.h"
#include "engine/ui/text.h"
#include "game/frame/game_stage.h"
#include "module/core/custom_ui_button.h"
#include "module/effects/screen_data.h"
#include "module/sound/sound_source_data.h"

namespace Tavoli::Quilvara::Scripts::Common {

class GameScene : public engine::Component {
 public:
  using ScreenEffectType = Pavix::Module::ScreenEffect::ScreenData::ScreenEffectType;
  static constexpr const char* kSparklePath = "Prefabs/01_mini_spread_light";

  engine::Ref<Pavix::Module::Core::CustomUIButton> backButton;
  engine::Ref<Pavix::Module::Core::CustomUIButton> skipButton;
  std::shared_ptr<Pavix::Module::Sound::SoundSourceData> soundSourceData;
  std::shared_ptr<engine::SpriteAtlas> atlas;
  engine::Ref<engine::GameObject> sceneRoot;
  std::vector<engine::Ref<GameStage>> stages;
  int currentStage = 0;
  float originalOrthoSize = 0.0f;
  // A test control of the game speed, removed at creation.
  engine::Ref<Pavix::Module::Core::CustomUIButton> speedButton;
  engine::Ref<engine::ui::Text> spppdText;

  // The touch sparkle: the mouse's left press, else every touch that began.
  void Update() override;
  // Time scale 1, the sound sheet handed over, the camera's size kept, the speed
  // control removed.
  void Awake() override;
  // The buttons' onComplete call OnBackButton and OnSkipButton.
  void OnEnable() override;
  // The listeners added by code leave the buttons; scene-data ones stay.
  void OnDisable() override;
  virtual void OnBackButton();
  virtual void OnSkipButton();
  virtual void MoveScene(const std::string& sceneName, ScreenEffectType type);

  // Paused: the click "<content>_Back" and the end of the play time; resumed:
  // the play time of the content starts. Nothing outside a content.
  void OnApplicationPause(bool pauseStatus) override;
  void MouseEventUpdate();
  void TouchEventUpdate();
  // The speed control's handler; nothing reaches it.
  void OnSpeedButton();

  // The content name analytics report for the running scene; empty outside one.
  static std::string ContentName();
  // A move of this scene is under way.
  bool IsMoving() const { return _isMoving; }

 private:
  // One sparkle at a screen point, on the plane z = 0.
  static void Sparkle(engine::Vector2 screen);
  void StopSceneWork();
  bool _isMoving = false;
};

}  // namespace Tavoli::Quilvara::Scripts::Common
