// IntroScene: the princess selection "4.QV_Intro".
//
// A door opens onto a stage (stage 0), a white veil fades away (stage 1) and
// three princesses stand on a three-slot carousel: slot 0 in front, 1 and 2
// behind. On the first visit (the tutorial 0 of this scene not yet stored) the
// carousel turns three steps by itself before the choice opens (stage 2); the
// key is stored as the turn begins. Once open, a drag on the drag surface "Bg"
// turns the carousel one step (5 world units of finger travel, or finished at
// 15 units a second once released), a tap on a back princess turns her to the
// front and chooses her, a tap on the front one chooses her at once, and
// spotlights wander over the slots, the lit princess posing. The chosen princess
// cheers; her race goes to GameData::selectRace and the scene moves to the lobby
// with the white fade (no advertisement on that move). Back returns home.
//
// Carousel rule: a princess's slot is (her index in `characterRoot` +
// `_changeCount`) mod 3; during a step each walks `path` entry from her slot to
// the next (positive offset, a drag to the left) or the previous one.
//
// Timers are routines of this component, so the base's back and skip handling
// (which stops this component's routines and every tween) ends them; callbacks
// given to the rig's animations are bound to this component. Main thread only.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/tween/bezier_path.h"
#include "game/frame/emission_switches.h"
#include "game/frame/game_scene.h"
#include "module/input/user_input.h"
#include "scenes/intro/intro_scene_character.h"

namespace Game::Quilvara::Scripts::Intro {

class IntroScene : public Tavoli::Quilvara::Scripts::Common::GameScene {
 public:
  using UserInput = Pavix::Module::Input::UserInput;
  // The dead zone of a drag, and the largest offset at which a release is a tap.
  static constexpr float SELECT_BUTTON_BLOCK_DISTANCE = 0.5f;
  static constexpr float kStepDistance = 5.0f;   // offset of one complete step
  static constexpr float kAutoSpeed = 15.0f;      // world units a second of a turn by itself
  static constexpr int kTutorialSteps = 3;

  engine::Ref<engine::GameObject> enter;      // the door group; "Door/L" and "Door/R" play "open"
  engine::Ref<engine::SpriteRenderer> whiteBack;  // the veil, later the dimmer
  engine::Ref<engine::GameObject> select;     // the stage; its child "Bg" is the drag surface
  std::vector<engine::Ref<engine::GameObject>> particleList;  // 1 spotlight effect, 2 selection effect
  engine::Ref<engine::GameObject> dragParticle;
  std::vector<engine::Ref<engine::Transform>> positions;
  std::vector<engine::Ref<IntroScene_Character>> characterRoot;
  std::vector<engine::Ref<engine::tween::BezierPath>> path;  // path k: slot k to slot k + 1
  std::vector<engine::Ref<engine::GameObject>> lights;       // light k over slot k

  void Start() override;
  void Update() override;

  // 0 door, 1 veil gone (and the first visit's turn), 2 the choice open.
  void StartStage(int stage);
  // Press and release of the drag surface.
  void OnPressGameRoot(UserInput* input);
  void OnReleaseGameRoot(UserInput* input);
  // The release action of every princess once the choice is open.
  void OnReleaseGameButton(IntroScene_Character* princess);
  // The first princess (in `characterRoot` order) whose touch area holds the finger.
  bool IsEnterGameButton(IntroScene_Character*& princess);
  // The choice of `_selectCharacter`.
  void OnMoveAndSelect();
  // false: the princesses' colliders off at once; true: on after 0.1 s.
  void CharacterTouchEnable(bool enable);
  void TurnOnLight(int idx);
  engine::Routine CLightProcess();
  // Stops following the finger.
  void StopDrag();
  void OnBackButton() override;
  void OnSkipButton() override;

  // State, for tests and tools.
  float PressPosXOffset() const { return _pressPosXOffset; }
  int ChangeCount() const { return _changeCount; }
  bool IsDraggableScreen() const { return _isDraggableScreen; }
  bool IsAutoSetPosition() const { return _isAutoSetPosition; }
  int TutorialRotateCnt() const { return _tutorialRotateCnt; }
  int Stage() const { return _stage; }
  IntroScene_Character* SelectCharacter() const { return _selectCharacter.Get(); }
  // The princess standing in `slot`, or null.
  IntroScene_Character* CharacterInSlot(int slot) const;

 private:
  engine::Routine CDoor();
  // One frame of the carousel: the offset, a completed step, the layout.
  void CarouselUpdate();
  void EndStep();
  // Lays the princesses out along the paths at the current offset (at rest on
  // their slots when it is 0).
  void LayOut();
  // Every princess's slot from the step count.
  int SlotOf(size_t i) const;
  void AssignSlots();
  engine::tween::BezierPath* PathAt(int k) const;
  void StartAutoTurn(float offset, bool toSelect);
  // Stops every turn where it stands and lays the carousel out at rest.
  void StopCarousel();
  // Every touch target under the scene root off.
  void DisableAllTouch();
  void RemoveButtonListeners(bool backToo);
  UserInput* DragSurface() const;
  engine::Vector3 PointerPosition();
  float FingerX();
  void FadeLight(int idx, float to, bool fromZero);
  // An active copy of an effect template at `at`, beside the template.
  static engine::GameObject* Place(engine::GameObject* effect, engine::Vector3 at);
  engine::Routine CDelay(float seconds, std::function<void()> action);
  engine::Routine CSelect();
  void MoveToLobby();

  float _pressPosXOffset = 0.0f;
  float _moveStartPosX = 0.0f;
  bool _isDraggableScreen = false;
  bool _isAutoSetPosition = false;
  int _changeCount = 0;
  engine::Ref<IntroScene_Character> _selectCharacter;
  bool _isSelectCharacter = false;
  bool _isDragging = false;
  engine::RoutineHandle _lightRoutine;
  engine::Ref<engine::GameObject> lightParticle;
  Tavoli::Quilvara::Scripts::Common::EmissionSwitches _dragParticleSystemEmi;
  int _tutorialRotateCnt = 0;
  bool _isMoveScene = false;
  int _stage = -1;
  int _currentLight = 0;
};

}  // namespace Game::Quilvara::Scripts::Intro
