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
#include <optional>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/routine.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/animation_curve.h"
#include "game/frame/character/character.h"
#include "game/frame/game_scene.h"
#include "game/frame/photo/take_picture.h"
#include "game/frame/reward/heart_effect.h"
#include "module/core/custom_ui_button.h"
#include "module/input/user_input.h"
#include "module/particles/particle_scaler.h"
#include "scenes/lobby/lobby_content_button.h"
#include "scenes/lobby/lobby_scene_attendence_popup.h"
#include "scenes/lobby/temp_reward_scene.h"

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
  engine::Ref<Game::Quilvara::Reward::TempRewardScene> deco;  // the decoration panel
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

  // ---- Arrival, tutorials and companion (lobby_scene_arrival.cpp, lobby_scene_companion.cpp) ----
  //
  // Every creation of the lobby runs one arrival routine (CCheckProcess): all
  // touches off; after 1 s the first-visit tutorial (once in the app's life);
  // on arrivals from anywhere but the princess selection the camera tutorial,
  // else the decoration tutorial, once each (stored when they start); on
  // arrivals from the princess selection the attendance popup for a day just
  // counted, its reward flying to contentButtons[1]; then touches on and the
  // companion's greeting, which ends in the endless idle chains of both
  // characters. The camera and decoration tutorials end the routine
  // themselves, without a greeting. Every step is a routine of this scene or a
  // tween, animation or sound callback bound to it, so nothing of it runs once
  // the lobby is gone.
  static constexpr int kTutorialFirstVisit = 0;
  static constexpr int kTutorialCamera = 1;
  static constexpr int kTutorialDecoration = 2;
  static constexpr int kFirstVisitHearts = 15;
  static constexpr float kCompanionMapScale = 0.28f;

  // Scene data.
  engine::Ref<ParticleScaler> tuffalooParticle;        // the companion's effect
  std::vector<engine::Ref<engine::Transform>> tuffalooPos;  // her two spots; [0] her arrival spot
  // Run state.
  bool isNext = true;  // the arrival routine waits for it after a tutorial or the popup
  engine::RoutineHandle _checkProcessCoroutine;
  Action _cameraTutorialCallback;  // set while the camera tutorial waits for the camera button
  int _tuffalooPosIdx = 0;
  bool _isTouchCharacter = false;
  bool _isTouchTuffaloo = false;
  int _characterPressCnt = 0;
  int _tuffalooPressCnt = 0;

  // The arrival routine.
  engine::Routine CCheckProcess();
  // The first-visit tutorial (idx 0; any other index does nothing and never
  // calls back): the companion rises, greets, gives 15 hearts, shows the heart
  // counter and the decoration button, and sinks; then `callbakc`.
  void ShowTutorial(int idx, Action callbakc);
  // The companion at her arrival spot; with idleAni the greeting that ends in
  // both idle chains, without it both characters in a plain idle loop.
  void AppearTuffaloo(bool idleAni);
  // The endless idle chains; a tap, a tutorial or another animation replaces them.
  void CharacterIdleAni();
  void TuffalooIdleAni();
  // Tap reactions (bound in scene data to the press of the princess's and the
  // companion's touch targets); a tap during a reaction is ignored.
  void OnPressCharacter(UserInput* userInput);
  void OnPressTuffaloot(UserInput* userInput);
  // The camera button's side of the camera tutorial: while the overlay shows,
  // it is hidden and the tutorial's end runs (photo mode goes on from there).
  void CloseCameraTutorial();
  // The decoration panel's side of the decoration tutorial, when it opens:
  // while the overlay shows, it is hidden, touches come back, the open button's
  // touch target goes off, both idle chains start again and the arrival ends.
  void CloseDecorationTutorial();
  bool IsTutorialShown() const;

  // ---- Photo mode, the album button and the decoration panel's hooks (lobby_scene_photo.cpp) ----
  //
  // The camera button zooms the map out (0.83, width 3100), dims the overlay
  // buttons, switches the map's and the characters' touches off and, 0.3 s
  // later, sets the princess posing (a new pose of 1 to 8 every 4 s, 4 to 8
  // with a hand item, never the same twice in a row; the companion poses 1 to
  // 3) and 0.2 s after that brings the photo tool in. The shutter stops the
  // poses; 2.2 s later the map zooms back and, when the scale has ended, the
  // touches return. When the photo has flown to the album, the album tutorial
  // comes once in the app's life (tutorial 4), else both idle chains. The album
  // button leaves for the album with the princess parked and hidden. While the
  // decoration panel is open the characters and the overlay buttons are away,
  // no content can be entered and the map is 3100 wide; closing it after the
  // purchase that completed the collection centres the map and plays the
  // celebration, and the lobby's touches come back after the princess's third
  // "joy". Timers run on Util and every callback is bound to this scene.
  static constexpr int kTutorialAlbum = 4;
  static constexpr float kPhotoZoom = 0.83f;

  engine::Ref<engine::GameObject> characterParticle;  // the effect on the princess (scene data)
  engine::RoutineHandle _poseCoroutine;

  void OnCamera();
  void OnAlbum();
  void ZoomOut(Action callback);
  void ZoomIn(Action callback, float delay);
  // The endless pose routine of photo mode.
  engine::Routine CPose();
  int CurrentPose() const { return _pose; }
  // Development hooks, bound to nothing in the game's scene data.
  void TestAddCoin();
  void TestResetData();
  void TestAttencdence();

 private:
  // ---- Arrival (lobby_scene_arrival.cpp) ----
  engine::WaitUntil UntilNext();
  void ShowTutorialOverlay(bool show);
  void SetButtonDims(bool on);
  void FirstVisitEnd();
  void FirstVisitRise();
  void FirstVisitGreet();
  void FirstVisitHearts();
  void FirstVisitCounter();
  void FirstVisitSink();
  bool StartCameraTutorial();
  void EndCameraTutorial();
  bool StartDecorationTutorial();
  // The overlay's dim at `backOrder`, its cut-out at `maskAt` and its hand at
  // `handAt` (scaled when given), shown.
  void PointTutorialAt(engine::Vector3 maskAt, engine::Vector3 handAt, std::optional<engine::Vector3> handScale,
                       int backOrder);
  void Pulse(engine::GameObject* obj, bool on);
  // Narration (or any sheet sound) whose end, when it comes, runs `next` while this scene lives.
  void PlayThen(const std::string& key, Action next);
  // The decoration panel as the arrival uses it: its sorting-group order, its
  // open button and that button's touch target. Without a panel in the lobby
  // these do nothing and the decoration tutorial is left for a later arrival.
  void SetDecoOrder(int order);
  engine::GameObject* DecoOpenButton();
  void EnableDecoButton(bool enable);

  // ---- Companion and idle chains (lobby_scene_companion.cpp) ----
  engine::Transform* Companion() const;
  void PlaceCompanion(float scale, engine::Vector3 localPosition);
  void TuffalooAni(const std::string& shortName, bool loop, Action callback = {});
  void PrincessAni(const std::string& shortName, bool loop, Action callback = {});
  void CharacterIdleStep(int step);
  void TuffalooIdleStep(int step);
  void TuffalooFly();
  static std::string RandomTalk();

  engine::Ref<engine::GameObject> _tuffalooBackEffect;
  Action _firstVisitCallback;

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

  // ---- Photo mode and the decoration hooks (lobby_scene_photo.cpp) ----
  void SetPhotoAndDecoHooks();
  void OnPictureTaken();
  void OnPictureEnd();
  void OnPictureMoveEnd();
  void PullFrameFrom(engine::BoxCollider2D* box, float offset);
  void OnDecoOpen();
  void OnDecoCloseStart();
  void OnDecoClose(bool isEquipItem);
  void Celebrate();
  void CelebrateJoy(int left);
  void SetPhotoDims(bool on);
  void SetMapTouches(bool on);
  void ShowCharacters(bool show);
  void RestartCharacterParticle();
  void ScaleOverlayButtons(bool show);
  void EnableContentColliders(bool enable);
  void SetEyeDefaultMix(float mix);
  int _pose = 0;
};

}  // namespace Game::Quilvara::Scripts::Lobby
