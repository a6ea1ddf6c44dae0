// LobbyScene: the director of the lobby "5.QV_Lobby", the hub of the game.
//
// The lobby is a map wider than the screen (`backgroundWidth` pixels at 100 a
// unit) on `sceneRoot`, which carries the map's touch target; the child drags it
// sideways and taps a content button (LobbyContentButton) to play that content.
// The map root's x stays within [-M, M], M = width / 100 / 2 - the visible half
// width (ResolutionManager::GameRealSize().x), never below 0. A release beyond
// 0.8 M bounces back to 0.8 M (speed-based, eased by `screenBouncCurve`, tween
// id "screen_bounce"); a release after a drag of at most 0.5 units over a button
// enters, buys or refuses that content. While the photo tool's frame is dragged,
// the map scrolls at 3 units a second when the frame touches an edge box.
//
// At its start the lobby resets the dress-up chain (moveSceneFrom, the chain
// index, the change flag), takes the parked princess under "CharacterRoot" (or
// has GameData make one), dresses her for the map and plays her idle, skins the
// companion and sets up the buttons (the tea and party contents are locked
// until bought). Entering a content moves to its scene and, in the same call,
// hands the princess over by target: parked with her slot lists saved (hair,
// makeup, dressing), parked and hidden (spa, nail), or left to end with the
// lobby with her saved look dropped (tea, party openings).
//
// Frame: the map's press and release arrive from the InputManager's update; the
// drag and the edge scroll run in this component's Update; the entry's moves and
// the purchase are tweens whose callbacks are bound to this scene. Main thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/animation_curve.h"
#include "game/frame/character/character.h"
#include "game/frame/game_scene.h"
#include "game/frame/photo/take_picture.h"
#include "game/frame/reward/heart_effect.h"
#include "module/core/custom_ui_button.h"
#include "module/input/user_input.h"
#include "scenes/lobby/lobby_content_button.h"
#include "scenes/lobby/lobby_scene_attendence_popup.h"

namespace Game::Quilvara::Scripts::Lobby {

class LobbyScene : public Tavoli::Quilvara::Scripts::Common::GameScene {
 public:
  using Character = Tavoli::Quilvara::Scripts::Common::Character::Character;
  using UserInput = Pavix::Module::Input::UserInput;
  using Button = Pavix::Module::Core::CustomUIButton;
  using Action = std::function<void()>;

  static constexpr const char* SCREEN_BOUNCE_TWEEN_ID = "screen_bounce";
  static constexpr const char* SCREEN_SLIDING_TWEEN_ID = "screen_sliding";
  static constexpr float GAME_BUTTON_BLOCK_DISTANCE = 0.5f;
  static constexpr int kBackgroundWidth = 3260;
  static constexpr int kZoomedOutBackgroundWidth = 3100;
  static constexpr int AFTERNOONTEA_PRICE = 2;
  static constexpr int PARTY_PRICE = 3;
  static constexpr float kEdgeScrollSpeed = 3.0f;
  static constexpr const char* kIdleAni = "04_contents_select/idle_01";

  // Scene data.
  engine::Ref<Button> albumButton;
  engine::Ref<Button> cameraButton;
  engine::Ref<Button> attendenceButton;
  engine::Ref<engine::BoxCollider2D> leftBox;
  engine::Ref<engine::BoxCollider2D> rightBox;
  engine::Ref<Tavoli::Quilvara::Scripts::Common::TakePicture> takePicture;
  // Effect templates: [4] and [11] the unlock effects.
  std::vector<engine::Ref<engine::GameObject>> particleList;
  engine::Ref<engine::GameObject> characterRoot;  // parent of a new princess; her touch target
  engine::Ref<engine::GameObject> tutorial;       // the overlay; its child "GetHeartEff"
  engine::Ref<engine::GameObject> scoreBoard;     // the heart counter
  engine::Ref<LobbyScene_AttendencePopup> attendencePopup;
  // In a fixed order; [1] is where an attendance reward lands.
  std::vector<engine::Ref<LobbyContentButton>> contentButtons;
  engine::tween::AnimationCurve screenBouncCurve;
  int backgroundWidth = kBackgroundWidth;
  float screenBounceRatio = 0.8f;
  float screenBounceSpeed = 1.0f;

  // Run state.
  engine::Ref<Character> _character;
  engine::Ref<engine::SkeletonAnimation> _tuffaloo;
  engine::Ref<Tavoli::Quilvara::Scripts::Common::HeartEffect> _heartEffect;
  std::vector<engine::Ref<engine::Collider2D>> cameraCols;  // the edge scroll's one buffer

  // The start sequence (after every Awake of the scene).
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  // The base's stops, then the white fade to the home scene; the princess ends
  // with the lobby.
  void OnBackButton() override;
  // The base's sparkle, then the map drag and the edge scroll.
  void Update() override;

  // The map's touch target (bound in scene data).
  void OnPressGameRoot(UserInput* userInput);
  void OnReleaseGameRoot(UserInput* userInput);
  // The first content button (in array order) whose touch area holds the pointer.
  bool IsEnterGameButton(LobbyContentButton*& lobbyButton);
  // Enters an open content, buys a locked one or refuses it.
  void OnReleaseGameButton(LobbyContentButton* lobbyContentButton);
  // The master switch of the lobby's touches: the map, the overlay and back
  // buttons, and the princess's and the companion's touch targets.
  void AllTouchEnable(bool enable);
  // The attendance button: the board of collected days, read-only, with the
  // lobby's touches off until it has closed.
  void OnAttendence();
  void PlayScreenBounce();
  void StartBounceAction(engine::GameObject* obj, engine::Vector3 endValue);
  // Scrolls the map towards the left (bLeft) or right edge, up to 0.8 M.
  void CameraMoveMap(bool bLeft);
  // A princess animation; with a hand item the hand is hidden first.
  void CharacterSetAni(const std::string& aniName, bool loop, Action callback = {});

  // The map's width in pixels, and M with it.
  void SetBackgroundWidth(int width);
  float MovableDistance() const { return _screenMovableDistanceAmount; }
  bool IsTouchableAll() const { return _isTouchableAll; }
  bool IsDraggingScreen() const { return _isDraggableScreen; }
  // An entry, a purchase or a refusal is under way.
  bool IsEntering() const { return _isMoveToScene; }

 private:
  // ---- The princess on the map (lobby_scene_character.cpp) ----
  // The parked princess, else GameData's (made when none lives).
  void TakeCharacter();
  // Her place, size, order, hair front, accessory, hand item and shadow.
  void ShowCharacter();
  // The princess's side of an entry, by target scene; the analytics name.
  void HandOverCharacter(const std::string& sceneName);

  // ---- Entry (lobby_scene.cpp) ----
  void EnterContent(LobbyContentButton* button);
  void HandOver(LobbyContentButton* button);
  void EndUnlock(LobbyContentButton* button);
  void Refuse(LobbyContentButton* button);
  void ReleaseGuards();
  void Drag();
  void EdgeScroll();
  void EdgeScrollFrom(engine::BoxCollider2D* box, bool bLeft);
  void ResetButtonScales();
  engine::Transform* Root() const;
  float PointerX();

  float _gameRootPosXAndPressPosXOffset = 0.0f;
  float _screenMovableDistanceAmount = 0.0f;
  float _accMoveAmount = 0.0f;
  bool _isTouchableAll = true;
  bool _isDraggableScreen = false;
  bool _isMoveToScene = false;
  bool _isReleaseGameButton = false;
  float _startCamSize = 0.0f;
};

}  // namespace Game::Quilvara::Scripts::Lobby
