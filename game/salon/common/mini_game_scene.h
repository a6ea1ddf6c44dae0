// MiniGameScene: the director every mini-game scene derives from. It plays the
// scene's stages one after the other and leaves the scene the same way in every
// content; a deriving scene only gives its row (SceneRow) and fills the hooks it
// needs.
//
// At creation (Awake, after GameScene's): the play time starts under
// PlayTimeName(); GameData::aniPrefix = the row's folder; the row's music plays
// (none when its key is empty); TakeOverPrincess (a hook; the princess it gives
// becomes each stage's `character`); StartStage(currentStage).
//
// StartStage(i): currentStage = i, the stage object activated, BeforeStageInit,
// the stage's Init, then its `clearStage` set to OnStageClear (so no stage ends
// inside its own Init; a second end of the same start is ignored with a log
// line). OnStageClear: while a further stage exists, the current
// one is deactivated and the next starts at once, after a white fade, or after a
// white fade with an interstitial in its middle, as the row's switch for the
// ended stage says (the row's last switch serves every later stage); after the
// last stage AfterLastStage: the lobby, or, for a scene of the dress-up chain
// (`dressUpChain`) entered from anywhere but the lobby, RouteInChain (a hook).
//
// OnBackButton: GameScene's (sounds, routines, tweens and touch guides stopped),
// MoveScene(lobby, None) through this class, then the click BackName() (none for
// an empty name). MoveScene: CheckChange on the current stage, every tween killed
// uncompleted, the current stage's routines and delayed steps stopped, the
// princess hand-over (HandOverPrincess, a hook), GameScene::MoveScene (before the
// hand-over when BaseMovesFirst), the end of the play time. The steps around the
// base run also when the base refuses to move.
//
// The stage-end handler and the fades' callbacks hold a Ref to this scene and do
// nothing once it is gone. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "game/frame/character/character.h"
#include "game/frame/game_scene.h"

namespace Game::Quilvara::Scripts::MiniGame {

class MiniGameStage;

class MiniGameScene : public Tavoli::Quilvara::Scripts::Common::GameScene {
 public:
  using GameStage = Tavoli::Quilvara::Scripts::Common::GameStage;
  using Character = Tavoli::Quilvara::Scripts::Common::Character::Character;

  // How the next stage starts when one has ended.
  enum class StageSwitch { AtOnce, WhiteFade, WhiteFadeWithAd };

  // The parts of the pattern that differ from scene to scene.
  struct Row {
    std::string playTime;   // content name of the play time ("Hair")
    std::string aniPrefix;  // animation folder ("game01_hair/")
    std::string music;      // background music at start; empty: the stages start theirs
    std::string backName;   // click of the back button ("Hair_Back")
    // Hair, makeup and dressing: inside the dress-up chain the play time and the
    // back click go under the content that started it ("Party", "Tea"), and the
    // road after the last stage is the chain's.
    bool dressUpChain = false;
    // switches[i]: how the stage after stage i starts; the last entry serves the
    // later stages; empty: at once.
    std::vector<StageSwitch> switches;
  };

  // The scene's row; deriving scenes return a static.
  virtual const Row& SceneRow() const = 0;

  void Awake() override;
  void OnBackButton() override;
  void MoveScene(const std::string& sceneName, ScreenEffectType type) override;

  // The scene start (called by Awake once GameScene's is done).
  void SceneStart();
  void StartStage(int stage);
  // The stage-end handler each stage's `clearStage` calls.
  void OnStageClear();

  // Debug log lines the scene data may bind; nothing in the code calls them.
  void TouchDragOnPress();
  void TouchDragOnRelease();

  // The play-time name and the back click by GameData::moveSceneFrom (an empty
  // back name: no click).
  std::string PlayTimeName() const;
  std::string BackName() const;
  // How the stage after `endedStage` starts.
  StageSwitch SwitchAfter(int endedStage) const;
  // The running stage, or null.
  GameStage* CurrentStage() const;
  // A scene of the dress-up chain entered from outside the lobby.
  bool InDressUpChain() const;

 protected:
  // Step 4 of the scene start: the scene takes over the princess it shows and
  // returns her (null: the stages keep their own `character`). Empty here.
  virtual Character* TakeOverPrincess() { return nullptr; }
  // Step 4 of MoveScene: the princess hand-over. Empty here.
  virtual void HandOverPrincess() {}
  // True where the base move runs before the hand-over (the tea scene).
  virtual bool BaseMovesFirst() const { return false; }
  // Runs in StartStage between the activation and Init (the makeup scene resets
  // the face before stage 0). Empty here.
  virtual void BeforeStageInit(int stage) { static_cast<void>(stage); }
  // After the last stage: the lobby, or RouteInChain inside the dress-up chain.
  virtual void AfterLastStage();
  // Where a scene of the dress-up chain goes after its last stage. Empty here.
  virtual void RouteInChain() {}

 private:
  void StartNextStage(int next);
  int _clearedStage = -1;  // the started stage whose end has been handled
};

}  // namespace Game::Quilvara::Scripts::MiniGame
