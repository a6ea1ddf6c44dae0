/*
 * Drives the lobby map from pointer to scene change. A press stores the pointer's offset to the
 * map, Update turns that into a clamped drag, and the release decides between a bounce, a tap on a
 * content and nothing, judged by the distance gathered during the drag. A tap closes the touch
 * flag and goes through the content's release action to an entry, a purchase or a refusal. The
 * last two reopen the lobby through ReleaseGuards, while an entry keeps the guards set because the
 * scene is being left. Start has to set the scroll range before the first drag, as the range is 0
 * until then.
 */
#include "scenes/lobby/lobby_scene.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "engine/core/bind_to.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/physics/contact_filter_2d.h"
#include "engine/render/camera.h"
#include "engine/tween/graphics/render_shortcuts.h"
#include "engine/tween/transform_shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "game/frame/game_data.h"
#include "game/frame/key_sound.h"
#include "game/frame/ui_setter.h"
#include "module/input/input_manager.h"
#include "module/resolution/resolution_manager.h"
#include "module/services/admob_controller.h"
#include "module/services/firebase_manager.h"

namespace Game::Quilvara::Scripts::Lobby {

namespace {

using Tavoli::Quilvara::Scripts::Common::GameData;
using Tavoli::Quilvara::Scripts::Common::PlayKeySound;
using Tavoli::Quilvara::Scripts::Common::UISetter;
namespace tw = engine::tween;

constexpr float kPressZoom = 1.1f;
constexpr float kPressZoomSeconds = 0.2f;
constexpr float kEntryMoveSeconds = 0.5f;
constexpr float kEntryCameraZoom = 0.9f;
// Multiplies the button's local y to give the map's y: a button at y 2 moves the map to -0.4,
// which brings a high button down towards the middle.
constexpr float kEntryLiftRatio = -0.2f;
constexpr float kShakeStep = 0.05f;
constexpr float kShakeSeconds = 0.1f;
// Compared as a prefix, so a name with a suffix such as "(Clone)" matches too.
constexpr std::string_view kCameraMoveInput = "CameraMoveInput";

}  // namespace

// ---- Creation, enable, back ----

void LobbyScene::Start() {
  AdmobController::HideBannerAds();
  FirebaseManager::Instance()->SessionStart("Contents_Select");
  PlayKeySound("bgm_contents");
  GameData& gd = *GameData::Instance();
  gd.aniPrefix = "04_contents_select/";

  gd.moveSceneFrom = engine::Engine::Current()->scenes().activeSceneName();
  gd.customsSceneIdx = 0;
  gd.isCharacterChange = false;

  // The order matters: she has to be taken before she can be dressed, and the idle is started on
  // the dressed princess.
  TakeCharacter();
  ShowCharacter();
  CharacterSetAni(kIdleAni, true);

  engine::Transform* companion = sceneRoot ? sceneRoot->transform()->Find("Tuffaloo") : nullptr;
  _tuffaloo = engine::Ref<engine::SkeletonAnimation>(
      companion ? companion->gameObject()->GetComponent<engine::SkeletonAnimation>() : nullptr);
  if (_tuffaloo)
    UISetter::SetSkin(_tuffaloo.Get(), GameData::GetTuffalooSkin(gd.selectRace));
  else
    engine::LogWarning("GAME: LobbyScene: no companion \"Tuffaloo\" under the map");

  engine::Transform* heartEff = tutorial ? tutorial->transform()->Find("GetHeartEff") : nullptr;
  _heartEffect = engine::Ref<Tavoli::Quilvara::Scripts::Common::HeartEffect>(
      heartEff ? heartEff->gameObject()->GetComponent<Tavoli::Quilvara::Scripts::Common::HeartEffect>() : nullptr);

  // Read before any entry zoom, which is a fraction of this size: from 5 the camera goes to 4.5.
  if (engine::Camera* cam = engine::Camera::main()) _startCamSize = cam->orthographicSize();
  SetBackgroundWidth(backgroundWidth);

  for (const engine::Ref<LobbyContentButton>& ref : contentButtons) {
    LobbyContentButton* button = ref.Get();
    if (!button) continue;
    // The Ref is captured by value, so the action does not depend on the loop variable and looks
    // the button up again when it runs.
    button->onReleaseAction = engine::BindTo(this, [this, ref] { OnReleaseGameButton(ref.Get()); });
    const std::string& name = button->gameObject()->name();
    // Priced contents are recognised by their object names. Renaming one in the scene would leave
    // it without the price and the SetOpen call made here.
    if (name == "AfternoonTea" || name == "Party") {
      button->SetPrice(name == "Party" ? PARTY_PRICE : AFTERNOONTEA_PRICE);
      button->SetOpen();
    }
  }

  // The heart counter shows the stored hearts.
  if (engine::GameObject* board = scoreBoard.Get())
    if (auto* figure = board->GetComponentInChildren<engine::ui::WorldText>(true))
      figure->text = std::to_string(gd.Heart());

  SetPhotoAndDecoHooks();

  // Started last, so the routine finds the princess, the companion, the prices and the hooks
  // already in place.
  _checkProcessCoroutine = StartCoroutine(CCheckProcess());
}

void LobbyScene::OnEnable() {
  GameScene::OnEnable();
  // Added at each enable and removed in OnDisable; without that pairing, a second enable would
  // make one tap run its handler twice.
  if (Button* button = albumButton.Get()) button->onComplete.AddListener(engine::BindTo(this, [this] { OnAlbum(); }));
  if (Button* button = cameraButton.Get()) button->onComplete.AddListener(engine::BindTo(this, [this] { OnCamera(); }));
  if (Button* button = attendenceButton.Get())
    button->onComplete.AddListener(engine::BindTo(this, [this] { OnAttendence(); }));
}

void LobbyScene::OnDisable() {
  GameScene::OnDisable();
  for (engine::Ref<Button>* b : {&albumButton, &cameraButton, &attendenceButton})
    if (Button* button = b->Get()) button->onComplete.RemoveRuntimeListeners();
}

void LobbyScene::OnBackButton() {
  GameScene::OnBackButton();
  MoveScene(GameData::Instance()->Home, ScreenEffectType::None);
}

// Calls are not counted: the latest one wins, whoever made the earlier ones. The map's own
// UserInput is left as it is and only the flag holds the map still, so a release can still arrive
// and end a drag.
void LobbyScene::AllTouchEnable(bool enable) {
  _isTouchableAll = enable;
  for (engine::Ref<Button>* b : {&backButton, &cameraButton, &albumButton, &attendenceButton})
    if (Button* button = b->Get()) button->SetEnabled(enable);
  EnableDecoButton(enable);
  if (engine::GameObject* root = characterRoot.Get())
    if (auto* input = root->GetComponent<UserInput>()) input->SetEnabled(enable);
  if (engine::SkeletonAnimation* companion = _tuffaloo.Get())
    if (auto* input = companion->gameObject()->GetComponent<UserInput>()) input->SetEnabled(enable);
}

void LobbyScene::OnAttendence() {
  LobbyScene_AttendencePopup* popup = attendencePopup.Get();
  if (!popup) {
    engine::LogWarning("GAME: LobbyScene: no attendance popup");
    return;
  }
  // Switched off only once the popup is known to exist, since its closing callback is what
  // switches the touches on again.
  AllTouchEnable(false);
  popup->Show(GameData::Instance()->GetAttendenceCount(false) + 1, nullptr,
              engine::BindTo(this, [this] { AllTouchEnable(true); }));
}

// ---- The map: drag, bounce, edge scroll ----

engine::Transform* LobbyScene::Root() const {
  engine::GameObject* root = sceneRoot.Get();
  return root ? root->transform() : nullptr;
}

float LobbyScene::PointerX() { return Pavix::Module::Input::InputManager::Instance()->GetInputWorldPosition2d().x; }

// With 3260 pixels and a visible half width of 6 the range is 16.3 - 6 = 10.3. The floor of 0 also
// keeps the lower bound of the later clamps from exceeding the upper one. The map itself is not
// moved here, so after a narrowing it may stand outside the new range until something else moves
// it.
void LobbyScene::SetBackgroundWidth(int width) {
  backgroundWidth = width;
  const float halfWidth = Pavix::Module::Resolution::ResolutionManager::Instance()->GameRealSize().x;
  // A screen wider than the map leaves it nothing to scroll.
  _screenMovableDistanceAmount = std::max(0.0f, static_cast<float>(width) / 100.0f * 0.5f - halfWidth);
}

void LobbyScene::Update() {
  GameScene::Update();
  // The drag needs the touch flag, but the edge scroll below does not, so the photo frame can
  // scroll the map while the lobby's touches are off.
  if (_isTouchableAll && _isDraggableScreen) Drag();
  if (Tavoli::Quilvara::Scripts::Common::TakePicture* tool = takePicture.Get(); tool && tool->isMoveable()) EdgeScroll();
}

void LobbyScene::Drag() {
  engine::Transform* root = Root();
  if (!root) return;
  const float m = _screenMovableDistanceAmount;
  engine::Vector3 p = root->localPosition();
  const float x = std::clamp(PointerX() + _gameRootPosXAndPressPosXOffset, -m, m);
  // Adds up the path travelled, not the net shift: 0.3 right and 0.3 back make 0.6 and no longer
  // count as a tap. Pulling on against the end of the range adds nothing, because x is already
  // clamped.
  _accMoveAmount += std::fabs(p.x - x);
  p.x = x;
  root->SetLocalPosition(p);
  if (_accMoveAmount >= GAME_BUTTON_BLOCK_DISTANCE) ResetButtonScales();
}

void LobbyScene::ResetButtonScales() {
  for (const engine::Ref<LobbyContentButton>& ref : contentButtons) {
    LobbyContentButton* button = ref.Get();
    if (!button) continue;
    tw::Tweens().Kill(tw::TweenId(button));  // the press zoom, which would scale it up again
    button->transform()->SetLocalScale({1, 1, 1});
  }
}

void LobbyScene::OnPressGameRoot(UserInput*) {
  if (!_isTouchableAll) return;
  // Stopped before the map's position is read below; a bounce still running would pull against the
  // drag.
  tw::Tweens().Kill(SCREEN_BOUNCE_TWEEN_ID);
  tw::Tweens().Kill(SCREEN_SLIDING_TWEEN_ID);
  _isDraggableScreen = true;
  // Keeps the grabbed point under the pointer: with the map at 2 and the pointer at 5 the offset
  // is -3, so a pointer at 6 puts the map at 3.
  if (engine::Transform* root = Root()) _gameRootPosXAndPressPosXOffset = root->localPosition().x - PointerX();
  LobbyContentButton* button = nullptr;
  // A locked content gets no sound or zoom on the press, yet its release is still handled. The
  // zoom's id is the button's own, which lets the release and a long drag find and stop it.
  if (IsEnterGameButton(button) && button->open) {
    PlayKeySound("contents_select");
    tw::Scale(button->transform(), kPressZoom, {.duration = kPressZoomSeconds, .id = tw::TweenId(button)});
  }
}

void LobbyScene::OnReleaseGameRoot(UserInput*) {
  // The press is over even when touches are off: a drag left standing would
  // make the map follow the pointer once they come back.
  _isDraggableScreen = false;
  if (!_isTouchableAll) {
    _accMoveAmount = 0.0f;
    return;
  }
  // With a range of 10 and the ratio at 0.8, a map released at 9 goes back to 8, and one released
  // at 7 stays.
  if (engine::Transform* root = Root();
      root && std::fabs(root->localPosition().x) > screenBounceRatio * _screenMovableDistanceAmount)
    PlayScreenBounce();
  LobbyContentButton* button = nullptr;
  if (_accMoveAmount <= GAME_BUTTON_BLOCK_DISTANCE && IsEnterGameButton(button) && button->onReleaseAction) {
    // Closed before the action runs, so no further press is taken until ReleaseGuards or
    // AllTouchEnable opens it again.
    _isTouchableAll = false;
    // The bounce may have been started just above by this same release, and it would fight the
    // entry's centring move.
    tw::Tweens().Kill(SCREEN_BOUNCE_TWEEN_ID);
    tw::Tweens().Kill(SCREEN_SLIDING_TWEEN_ID);
    tw::Tweens().Kill(tw::TweenId(button));
    button->transform()->SetLocalScale({1, 1, 1});
    // Called through a copy, so the running function stays alive even if the button's action is
    // replaced meanwhile.
    LobbyContentButton::Action action = button->onReleaseAction;
    action();
  }
  // Runs after the action as well, so a tween the action starts under the button's id would be
  // stopped here.
  ResetButtonScales();
  _accMoveAmount = 0.0f;
}

bool LobbyScene::IsEnterGameButton(LobbyContentButton*& lobbyButton) {
  lobbyButton = nullptr;
  // The pointer is read afresh on each call, so the content under the release counts, not the one
  // under the press.
  const engine::Vector2 p = Pavix::Module::Input::InputManager::Instance()->GetInputWorldPosition2d();
  for (const engine::Ref<LobbyContentButton>& ref : contentButtons) {
    LobbyContentButton* button = ref.Get();
    UserInput* input = button ? button->userInput.Get() : nullptr;
    engine::Collider2D* area = input ? input->TouchCollider() : nullptr;
    // A switched-off hit area (the decoration panel is open) enters nothing.
    if (area && area->enabled() && area->OverlapPoint(p)) {
      lobbyButton = button;
      return true;
    }
  }
  return false;
}

void LobbyScene::PlayScreenBounce() {
  engine::Transform* root = Root();
  if (!root) return;
  engine::Vector3 end = root->localPosition();
  // Takes the sign from the current position, so the map returns on the side where it was let go;
  // y and z stay.
  end.x = std::copysign(screenBounceRatio * _screenMovableDistanceAmount, end.x);
  StartBounceAction(root->gameObject(), end);
}

void LobbyScene::StartBounceAction(engine::GameObject* obj, engine::Vector3 endValue) {
  if (!obj) return;
  // The floor keeps a zero or negative speed from the scene data out of the tween, which could
  // then never arrive.
  tw::TweenDef def{.speed = std::max(screenBounceSpeed, 0.001f), .id = SCREEN_BOUNCE_TWEEN_ID};
  if (!screenBouncCurve.empty()) def.curve = screenBouncCurve;
  tw::LocalMove(obj->transform(), endValue, std::move(def));
}

void LobbyScene::EdgeScroll() {
  EdgeScrollFrom(leftBox.Get(), true);
  EdgeScrollFrom(rightBox.Get(), false);
}

void LobbyScene::EdgeScrollFrom(engine::BoxCollider2D* box, bool bLeft) {
  if (!box) return;
  // Both edges refill this one buffer in turn, so its contents hold only until the next call.
  cameraCols.clear();
  box->OverlapCollider(engine::ContactFilter2D::NoFilter(), cameraCols);
  for (const engine::Ref<engine::Collider2D>& col : cameraCols)
    if (engine::Collider2D* c = col.Get(); c && c->gameObject()->name().starts_with(kCameraMoveInput)) CameraMoveMap(bLeft);
}

void LobbyScene::CameraMoveMap(bool bLeft) {
  engine::Transform* root = Root();
  if (!root) return;
  const float limit = screenBounceRatio * _screenMovableDistanceAmount;
  engine::Vector3 p = root->localPosition();
  const float step = kEdgeScrollSpeed * engine::Time::deltaTime();
  // The limit is tested before the step, so x can pass it by less than one step: at 50 frames a
  // second a step is 0.06, and 7.99 may become 8.05 with a limit of 8.
  if (bLeft && p.x < limit) p.x += step;
  else if (!bLeft && p.x > -limit) p.x -= step;
  else return;
  root->SetLocalPosition(p);
}

// ---- Entry, purchase and refusal ----

void LobbyScene::OnReleaseGameButton(LobbyContentButton* lobbyContentButton) {
  if (!lobbyContentButton || _isMoveToScene || _isReleaseGameButton) return;
  // Both guards stay set until EndUnlock or the end of the refusal clears them; an entry never
  // clears them.
  _isMoveToScene = _isReleaseGameButton = true;
  LobbyContentButton* button = lobbyContentButton;
  if (button->open) {
    EnterContent(button);
  } else if (GameData::Instance()->Heart() >= button->price()) {
    // Held as a Ref because the purchase ends later, when the button may be gone; EndUnlock
    // accepts null.
    engine::Ref<LobbyContentButton> ref(button);
    button->Buy(engine::BindTo(this, [this, ref] { EndUnlock(ref.Get()); }));
  } else {
    Refuse(button);
  }
}

// Reopening the flag is enough here, because purchases and refusals never switch the overlay
// buttons off.
void LobbyScene::ReleaseGuards() {
  _isMoveToScene = _isReleaseGameButton = false;
  _isTouchableAll = true;
}

void LobbyScene::EnterContent(LobbyContentButton* button) {
  AllTouchEnable(false);
  UISetter::Ggulung(button->gameObject());
  engine::Transform* root = Root();
  if (!root) {
    HandOver(button);
    return;
  }
  const float m = _screenMovableDistanceAmount;
  // A button at local x 5 is centred by moving the map to -5. One at 14 with a range of 10.3 stops
  // at -10.3 and stays off centre, so the map's end never comes into view.
  const float x = std::clamp(-button->transform()->localPosition().x, -m, m);
  engine::Ref<LobbyContentButton> ref(button);
  // Centre the button, then lift the map and zoom in a little before leaving.
  auto centred = engine::BindTo(this, [this, ref] {
    // Half a second has passed since the tap, so both objects are looked up again.
    LobbyContentButton* b = ref.Get();
    engine::Transform* r = Root();
    if (!b || !r) return;
    tw::LocalMoveY(r, b->transform()->localPosition().y * kEntryLiftRatio, {.duration = kEntryMoveSeconds});
    engine::Camera* cam = engine::Camera::main();
    if (!cam) {
      HandOver(b);
      return;
    }
    // The lift and the zoom last equally long, so the zoom's end alone can trigger the handover,
    // about a second after the tap.
    tw::OrthoSize(cam, kEntryCameraZoom * _startCamSize,
                  {.duration = kEntryMoveSeconds, .onComplete = engine::BindTo(this, [this, ref] {
                     if (LobbyContentButton* bb = ref.Get()) HandOver(bb);
                   })});
  });
  tw::LocalMoveX(root, x, {.duration = kEntryMoveSeconds, .onComplete = std::move(centred)});
}

void LobbyScene::HandOver(LobbyContentButton* button) {
  // Copied first, since the name is needed again after MoveScene.
  const std::string sceneName = button->sceneName;
  MoveScene(sceneName, ScreenEffectType::None);
  // The lobby's animations are cleared before the handover below, so she is not parked in the
  // middle of one. For the companion, a mix time of 0 clears track 0 without a blend.
  if (Character* cha = _character.Get()) cha->SetEmptyAni();
  if (engine::SkeletonAnimation* companion = _tuffaloo.Get())
    if (auto* state = companion->AnimationState()) state->SetEmptyAnimation(0, 0.0f);
  HandOverCharacter(sceneName);
}

void LobbyScene::EndUnlock(LobbyContentButton* button) {
  // Comes before the null check, so the lobby takes touches again even when the button is gone.
  ReleaseGuards();
  PlayKeySound("contents_unlock");
  if (!button) return;
  engine::Transform* at = button->transform();
  auto spawn = [at](const engine::Ref<engine::GameObject>& effect, engine::Vector3 position) {
    if (engine::GameObject* go = effect ? engine::Instantiate(effect.Get(), position, engine::Quaternion::Identity(), at)
                                        : nullptr)
      go->SetActive(true);
  };
  // Without a tag the effect appears at the button itself.
  const engine::Vector3 tagAt = button->tag ? button->tag->transform()->position() : at->position();
  // A shorter effect list merely leaves the effect out.
  if (particleList.size() > 4) spawn(particleList[4], tagAt);
  if (particleList.size() > 11) spawn(particleList[11], at->position() + engine::Vector3{0, 2, 0});
}

void LobbyScene::Refuse(LobbyContentButton* button) {
  PlayKeySound("contents_fail");
  engine::GameObject* tag = button->tag.Get();
  // Shared by both ways out: called at once when there is no tag, otherwise when the shake
  // completes.
  auto end = engine::BindTo(this, [this] { ReleaseGuards(); });
  if (!tag) {
    end();
    return;
  }
  engine::Transform* t = tag->transform();
  tw::SequenceHandle shake = tw::Tweens().Sequence({.target = engine::Ref<engine::Object>(t), .onComplete = end});
  shake.AppendInterval(kShakeSeconds);
  // The relative steps add up to zero, so the tag ends where it began: x, x - 0.05, x, x - 0.05,
  // x. With the opening pause this takes 0.5 s, and the guards hold throughout, so a second tap
  // cannot start another shake from a shifted position.
  for (float dx : {-kShakeStep, kShakeStep, -kShakeStep, kShakeStep})
    shake.Append(tw::LocalMoveX(t, dx, {.duration = kShakeSeconds, .relative = true}));
}

}  // namespace Game::Quilvara::Scripts::Lobby
