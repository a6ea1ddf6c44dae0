/*
 * Drives the princess selection as a chain of stages: Start resets the carried look and enters
 * StartStage, whose door routine and veil fade lead to the carousel. Update then feeds one signed
 * offset, taken from the finger or advanced by time, into CarouselUpdate; a completed step changes
 * _changeCount, from which SlotOf derives who stands where, and LayOut turns offset and slots into
 * positions and scales. Taps, finished turns and the skip button meet in OnMoveAndSelect, which
 * needs _selectCharacter set beforehand. CSelect plays the choice and MoveToLobby leaves, with
 * _isMoveScene making sure that the move happens once.
 */
#include "scenes/intro/intro_scene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/bind_to.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/graphics/render_shortcuts.h"
#include "engine/tween/transform_shortcuts.h"
#include "game/frame/game_data.h"
#include "game/frame/ui_setter.h"
#include "module/input/input_manager.h"
#include "module/services/firebase_manager.h"
#include "module/sound/extension.h"
#include "module/sound/sound_manager.h"

namespace Game::Quilvara::Scripts::Intro {

using Tavoli::Quilvara::Scripts::Common::GameData;
using Tavoli::Quilvara::Scripts::Common::UISetter;
namespace tw = engine::tween;

namespace {

// The front scale less kScaleChange equals the back scale (0.25 - 0.05 = 0.2), so a princess ends
// a step at the size she has at rest. Change the three together, or she jumps in size when the
// step completes.
constexpr float kFrontScale = 0.25f;
constexpr float kBackScale = 0.2f;
constexpr float kScaleChange = 0.05f;

// Without a sound extension the call does nothing, so the scene's flow never depends on sound.
void PlaySound(const std::string& key) {
  if (auto* ext = Pavix::Module::Sound::SoundManager::Instance()->Extension()) ext->Play(key, {});
}

void SetUniformScale(engine::Transform* t, float s) { t->SetLocalScale({s, s, s}); }

// A missing object gives an empty list, so a caller can loop over the result without a check of
// its own.
std::vector<engine::SpriteRenderer*> Sprites(engine::GameObject* go) {
  if (!go) return {};
  return go->GetComponentsInChildren<engine::SpriteRenderer>(true);
}

}  // namespace

// ---- Start and stages ---------------------------------------------------------------

void IntroScene::Start() {
  FirebaseManager::Instance()->SessionStart("Princess_Select");
  GameData& gd = *GameData::Instance();
  gd.aniPrefix = "03_intro/";
  PlaySound("bgm_intro");
  // The carried look of an earlier run does not reach the selection.
  gd.isHairAcc = false;
  gd.handItem = "";
  gd.originBodySlots.clear();
  gd.originArmSlots.clear();
  gd.originEyeSlots.clear();

  // The switches are collected from the drag effect before they are set; the effect then stays off
  // until the drag surface is pressed.
  _dragParticleSystemEmi.Collect(dragParticle.Get());
  _dragParticleSystemEmi.SetAll(false);

  for (size_t i = 0; i < characterRoot.size(); ++i) {
    IntroScene_Character* princess = characterRoot[i].Get();
    if (!princess) continue;
    // _changeCount is still 0 here, so index and slot are the same and princess i takes place i.
    // Later layouts take their positions from the paths instead.
    if (i < positions.size() && positions[i]) princess->transform()->SetPosition(positions[i]->position());
    if (auto* rig = princess->character.Get()) rig->SetAni(gd.aniPrefix + "idle", true);
  }
  // A wrong count is only logged. The scene goes on, since PathAt and the light methods check
  // their index, but SlotOf always works modulo 3.
  if (characterRoot.size() != 3 || path.size() != 3 || lights.size() != 3)
    engine::LogWarning("INTRO: the carousel needs three princesses, paths and lights; it has " +
                       std::to_string(characterRoot.size()) + ", " + std::to_string(path.size()) + " and " +
                       std::to_string(lights.size()));
  StartStage(0);
}

// Stage 1 can pass straight on to stage 2 by a nested call, so _stage may already be 2 when
// StartStage(1) returns.
void IntroScene::StartStage(int stage) {
  _stage = stage;
  GameData& gd = *GameData::Instance();
  switch (stage) {
    case 0:
      StartCoroutine(CDoor());
      break;
    case 1:
      UISetter::SetActive(enter.Get(), false);
      if (engine::SpriteRenderer* veil = whiteBack.Get()) {
        UISetter::SetActive(veil->gameObject(), false);
        // The veil is reused as the dimmer: hidden and turned black here, then shown again by
        // CSelect, which fades its alpha from 0 to 0.5.
        veil->SetColor({0, 0, 0, 1});
        veil->SetSortingOrder(1);
      }
      if (engine::GameObject* stageRoot = select.Get()) SetUniformScale(stageRoot->transform(), 1.0f);
      if (gd.IsFinishTutorial(0)) {
        StartStage(2);
        break;
      }
      // Stored as the turn begins: a visit left during the turn does not repeat it.
      gd.FinishTutorial(0);
      // The count must be set before the turn starts, because CarouselUpdate reads it at each
      // completed step. Three steps of 5 units at 15 units a second take about one second.
      _tutorialRotateCnt = kTutorialSteps;
      StartAutoTurn(0.01f, false);
      break;
    case 2: {
      // The first visit's three steps bring every princess back to her own slot.
      _changeCount = 0;
      _tutorialRotateCnt = 0;
      if (UserInput* bg = DragSurface()) bg->SetEnabled(true);
      for (const auto& ref : characterRoot) {
        IntroScene_Character* princess = ref.Get();
        if (!princess) continue;
        // The princess is captured as a Ref and looked up again on release, so one destroyed in
        // the meantime is passed over instead of being reached through a dangling pointer.
        princess->onReleaseAction = engine::BindTo(this, [this, p = ref] {
          if (IntroScene_Character* chosen = p.Get()) OnReleaseGameButton(chosen);
        });
      }
      // The handle is kept so that OnMoveAndSelect can stop the wandering lights once a choice is
      // made.
      _lightRoutine = StartCoroutine(CLightProcess());
      break;
    }
    default:
      engine::LogWarning("INTRO: no stage " + std::to_string(stage));
  }
}

engine::Routine IntroScene::CDoor() {
  PlaySound("intro_1_particle");
  UISetter::SetActive(enter.Get(), true);
  co_await engine::WaitForSeconds(2.0f);

  PlaySound("intro_1_door_open");
  if (engine::GameObject* door = enter.Get()) {
    for (const char* leaf : {"Door/L", "Door/R"}) {
      engine::Transform* t = door->transform()->Find(leaf);
      auto* spine = t ? t->gameObject()->GetComponent<engine::SkeletonAnimation>() : nullptr;
      if (spine)
        UISetter::SetAnimation(spine, "open", false);
      else
        engine::LogWarning(std::string("INTRO: the door has no skeleton \"") + leaf + "\"");
    }
    // The delay of 0.8 s and the 1.5 s of scaling add up to the 2.3 s waited below, so the veil
    // starts to fade as the door group is hidden. Change these times together.
    tw::Scale(door->transform(), 2.0f,
              {.duration = 1.5f, .ease = tw::Ease::InQuad, .delay = 0.8f,
               .onComplete = [d = enter] { UISetter::SetActive(d.Get(), false); }});
  }
  co_await engine::WaitForSeconds(2.3f);

  PlaySound("narr_princess_02");
  // Stage 1 starts from the end of the fade. With no veil there is no tween to call back, so it is
  // started directly; otherwise the scene would stay at the door.
  if (engine::SpriteRenderer* veil = whiteBack.Get())
    tw::Fade(veil, 0.0f,
             {.duration = 2.0f, .ease = tw::Ease::Linear, .onComplete = engine::BindTo(this, [this] { StartStage(1); })});
  else
    StartStage(1);
}

// ---- The carousel ---------------------------------------------------------------------

void IntroScene::Update() {
  GameScene::Update();
  // The effect follows the pointer on every frame, also without a drag; whether it emits is
  // decided by the press and release handlers.
  if (engine::GameObject* particle = dragParticle.Get()) {
    engine::Vector3 at = PointerPosition();
    at.z = 0.0f;
    particle->transform()->SetPosition(at);
  }
  if (!_isDraggableScreen) return;
  CarouselUpdate();
}

void IntroScene::CarouselUpdate() {
  // A turn by itself pushes the offset further from 0 in the direction of its sign. An offset of
  // exactly 0 would count as negative, which is why turns start at 0.01 or -0.01.
  if (_isAutoSetPosition) {
    const float step = kAutoSpeed * engine::Time::deltaTime();
    _pressPosXOffset += _pressPosXOffset > 0.0f ? step : -step;
  } else {
    // Start minus finger makes a drag to the left positive: pressed at x 2 and now at -1 gives an
    // offset of 3.
    _pressPosXOffset = _moveStartPosX - FingerX();
    if (std::fabs(_pressPosXOffset) < SELECT_BUTTON_BLOCK_DISTANCE) {
      // Back inside the dead zone: the carousel stands at rest again.
      const bool moved = _pressPosXOffset != 0.0f && _isDragging;
      _pressPosXOffset = 0.0f;
      if (moved) LayOut();
      return;
    }
    // Stays set when the finger returns to the dead zone, so the release after such a drag is not
    // taken for a tap.
    _isDragging = true;
  }

  if (_pressPosXOffset > 0.0f) {
    // Whatever exceeds the step length is dropped, so a slow frame still turns the carousel by
    // exactly one step.
    if (_pressPosXOffset >= kStepDistance) {
      _pressPosXOffset = 0.0f;
      _moveStartPosX = FingerX();
      ++_changeCount;
      // The slots are known before anything below asks who stands where.
      AssignSlots();
      if (_isAutoSetPosition) {
        // With a count of 3, the first two completed steps lower it to 2 and then 1 and restart
        // the offset at 0.01. The early return skips this frame's layout; the next frame lays out
        // from the new slots.
        if (_tutorialRotateCnt > 1) {
          --_tutorialRotateCnt;
          _pressPosXOffset = 0.01f;
          return;
        }
        // The third step arrives with the count at 1 and opens the choice. StartStage(2) resets
        // _changeCount from 3 to 0, which gives the same slots, since both are 0 modulo 3.
        if (_tutorialRotateCnt == 1) StartStage(2);
        _isAutoSetPosition = false;
        CharacterTouchEnable(true);
      }
      EndStep();
    }
  } else if (_pressPosXOffset <= -kStepDistance) {
    _pressPosXOffset = 0.0f;
    _moveStartPosX = FingerX();
    --_changeCount;
    // SlotOf converts the count to an unsigned type, where -1 would become a huge number and give
    // wrong slots. Wrapping to 2 is the same turn modulo 3. The forward count needs no wrap.
    if (_changeCount < 0) _changeCount = 2;
    AssignSlots();
    if (_isAutoSetPosition) {
      _isAutoSetPosition = false;
      CharacterTouchEnable(true);
    }
    EndStep();
  }
  // Runs after EndStep, so a completed step is laid out at rest in the same frame. A choice begun
  // there reads the princess's position only after CSelect's 0.1 s wait, when she already stands
  // in front.
  LayOut();
}

// A completed step: a turn towards a tapped princess ends in her choice, and a
// press turns the carousel one step at most.
void IntroScene::EndStep() {
  if (_isSelectCharacter) {
    // Cleared before the choice starts, so that a later step does not trigger it again.
    _isSelectCharacter = false;
    OnMoveAndSelect();
  }
  _isDraggableScreen = false;
}

// For example, index 2 with a count of 2 stands in slot 4 % 3 = 1.
int IntroScene::SlotOf(size_t i) const { return static_cast<int>((i + static_cast<size_t>(_changeCount)) % 3); }

void IntroScene::AssignSlots() {
  for (size_t i = 0; i < characterRoot.size(); ++i)
    if (IntroScene_Character* princess = characterRoot[i].Get()) princess->SetIdx(SlotOf(i));
}

void IntroScene::LayOut() {
  const float share = std::clamp(_pressPosXOffset / kStepDistance, -1.0f, 1.0f);
  for (size_t i = 0; i < characterRoot.size(); ++i) {
    IntroScene_Character* princess = characterRoot[i].Get();
    if (!princess) continue;
    const int slot = SlotOf(i);
    princess->SetIdx(slot);
    engine::Transform* t = princess->transform();
    // Forward, a princess walks her own slot's path. At an offset of 2.5 the share is 0.5: the
    // front one shrinks to 0.225, the one from slot 2 grows to 0.225, and the one in slot 1 keeps
    // her size.
    if (share > 0.0f) {
      if (auto* p = PathAt(slot)) t->SetPosition(p->GetPointAt(share));
      if (slot == 0) SetUniformScale(t, kFrontScale - kScaleChange * share);
      if (slot == 2) SetUniformScale(t, kBackScale + kScaleChange * share);
    } else if (share < 0.0f) {
      // Backward, she walks the previous slot's path from its end: at a share of -0.2, slot 1 uses
      // path 0 at point 0.8. Slot 0 uses path 2, as (0 + 2) % 3 is 2.
      if (auto* p = PathAt((slot + 2) % 3)) t->SetPosition(p->GetPointAt(share + 1.0f));
      if (slot == 0) SetUniformScale(t, kFrontScale + kScaleChange * share);
      if (slot == 1) SetUniformScale(t, kBackScale - kScaleChange * share);
    } else {
      // At rest: on the slot, where its path begins, the front one larger.
      if (auto* p = PathAt(slot)) t->SetPosition(p->GetPointAt(0.0f));
      SetUniformScale(t, slot == 0 ? kFrontScale : kBackScale);
    }
  }
}

// Null for an index out of range or an unset entry; LayOut then leaves the position alone but
// still sets the scale.
engine::tween::BezierPath* IntroScene::PathAt(int k) const {
  return k >= 0 && static_cast<size_t>(k) < path.size() ? path[static_cast<size_t>(k)].Get() : nullptr;
}

// The sign of `offset` picks the direction and must not be lost to 0. With `toSelect`, the end of
// the step chooses the princess in _selectCharacter, so she has to be stored first.
void IntroScene::StartAutoTurn(float offset, bool toSelect) {
  _pressPosXOffset = offset;
  _isDraggableScreen = true;
  _isAutoSetPosition = true;
  _isSelectCharacter = toSelect;
}

void IntroScene::StopDrag() { _isDraggableScreen = false; }

void IntroScene::StopCarousel() {
  _isDraggableScreen = false;
  _isAutoSetPosition = false;
  _isSelectCharacter = false;
  // _changeCount is untouched, so an unfinished step falls back to the slots it started from.
  if (_pressPosXOffset != 0.0f) {
    _pressPosXOffset = 0.0f;
    LayOut();
  }
}

// ---- Touches ----------------------------------------------------------------------------

void IntroScene::OnPressGameRoot(UserInput* /*input*/) {
  _isDragging = false;
  _isDraggableScreen = true;
  // The drag is measured from here, so the offset is 0 at the press wherever the finger lands.
  _moveStartPosX = FingerX();
  _dragParticleSystemEmi.SetAll(true);
  PlaySound("intro_1_princess_choice");
}

void IntroScene::OnReleaseGameRoot(UserInput* /*input*/) {
  // CarouselUpdate sets offsets inside the dead zone to 0, so a value other than 0 means a step
  // under way.
  if (_pressPosXOffset != 0.0f) {
    // A released drag is never pulled back: the step finishes in its direction.
    _isAutoSetPosition = true;
    // Takes effect at once, so IsEnterGameButton below finds no princess while the step finishes.
    // CarouselUpdate turns the colliders on again when it completes.
    CharacterTouchEnable(false);
  } else {
    StopDrag();
  }
  _dragParticleSystemEmi.SetAll(false);
  IntroScene_Character* princess = nullptr;
  // The order of the tests matters: IsEnterGameButton fills `princess`, which is null until then,
  // before her action is looked at. A finger that moved 0.3 units still counts as a tap.
  if (!_isDragging && std::fabs(_pressPosXOffset) < SELECT_BUTTON_BLOCK_DISTANCE && IsEnterGameButton(princess) &&
      princess->onReleaseAction) {
    // Touches and both buttons' listeners go before the action runs, so neither a second tap nor
    // back or skip can cut into the choice.
    DisableAllTouch();
    RemoveButtonListeners(true);
    auto action = princess->onReleaseAction;
    action();
  }
  _isDragging = false;
}

bool IntroScene::IsEnterGameButton(IntroScene_Character*& princess) {
  princess = nullptr;
  const engine::Vector3 at = PointerPosition();
  for (const auto& ref : characterRoot) {
    IntroScene_Character* p = ref.Get();
    UserInput* input = p ? p->userInput.Get() : nullptr;
    engine::Collider2D* area = input ? input->TouchCollider() : nullptr;
    // A switched-off collider is passed over here, which is how CharacterTouchEnable(false) blocks
    // taps.
    if (!area || !area->isActiveAndEnabled()) continue;
    if (area->OverlapPoint({at.x, at.y})) {
      princess = p;
      return true;
    }
  }
  return false;
}

void IntroScene::CharacterTouchEnable(bool enable) {
  auto apply = [this](bool on) {
    for (const auto& ref : characterRoot) {
      IntroScene_Character* p = ref.Get();
      UserInput* input = p ? p->userInput.Get() : nullptr;
      if (engine::Collider2D* area = input ? input->TouchCollider() : nullptr) area->SetEnabled(on);
    }
  };
  if (!enable) {
    apply(false);
    return;
  }
  // The lambda is copied into the routine, so it outlives this call.
  StartCoroutine(CDelay(0.1f, [apply] { apply(true); }));
}

void IntroScene::DisableAllTouch() {
  // Falls back to this component's own object when no scene root is set.
  engine::GameObject* root = sceneRoot.Get() ? sceneRoot.Get() : gameObject();
  for (UserInput* input : root->GetComponentsInChildren<UserInput>(true)) input->SetEnabled(false);
}

void IntroScene::RemoveButtonListeners(bool backToo) {
  if (backToo) {
    if (auto* b = backButton.Get()) b->onComplete.RemoveAllListeners();
  }
  if (auto* b = skipButton.Get()) b->onComplete.RemoveAllListeners();
}

IntroScene::UserInput* IntroScene::DragSurface() const {
  engine::GameObject* stageRoot = select.Get();
  engine::Transform* bg = stageRoot ? stageRoot->transform()->Find("Bg") : nullptr;
  UserInput* input = bg ? bg->gameObject()->GetComponent<UserInput>() : nullptr;
  if (!input) engine::LogWarning("INTRO: the stage has no drag surface \"Bg\"");
  return input;
}

// The pointer's world point (z 0): the mouse, else the first finger down, else
// (0, 0), as the input manager answers with no pointer (but without its warning,
// which a frame that lifts the holding finger would otherwise log).
engine::Vector3 IntroScene::PointerPosition() {
  auto* input = Pavix::Module::Input::InputManager::Instance();
  if (engine::Input::mousePresent()) return input->GetInputWorldPosition();
  if (engine::Input::touchCount() == 0) return {};
  engine::Camera* cam = input->MainCamera();
  if (!cam) return {};
  const engine::Vector2 p = engine::Input::GetTouch(0).position;
  // The depth passed is the camera's distance to the plane z = 0: a camera at z -10 gives 10. A
  // depth of 0 would not follow the finger in a perspective view.
  engine::Vector3 world = cam->ScreenToWorldPoint({p.x, p.y, -cam->transform()->position().z});
  world.z = 0.0f;
  return world;
}

// In world units, like kStepDistance, and 0 when there is no pointer.
float IntroScene::FingerX() { return PointerPosition().x; }

IntroScene_Character* IntroScene::CharacterInSlot(int slot) const {
  // Relies on the idx values last written by AssignSlots or LayOut, so ask only after the slots
  // are up to date.
  for (const auto& ref : characterRoot)
    if (IntroScene_Character* p = ref.Get(); p && p->idx == slot) return p;
  return nullptr;
}

// ---- The choice ----------------------------------------------------------------------

void IntroScene::OnReleaseGameButton(IntroScene_Character* princess) {
  if (!princess) return;
  // Stored before the switch, because both ways on, the direct choice and the turn that ends in
  // EndStep, read it.
  _selectCharacter = engine::Ref<IntroScene_Character>(princess);
  switch (princess->idx) {
    case 0:
      OnMoveAndSelect();
      break;
    // One step forward takes slot 2 to (2 + 1) % 3 = 0. Slot 1 falls to the default and turns
    // backward, so either back princess reaches the front in a single step.
    case 2:
      StartAutoTurn(0.01f, true);
      break;
    default:
      StartAutoTurn(-0.01f, true);
      break;
  }
}

void IntroScene::OnMoveAndSelect() {
  if (_lightRoutine.IsRunning()) StopCoroutine(_lightRoutine);
  // Starts at 1 because light 0 belongs to the front slot, where the chosen princess stands;
  // CSelect fades it in.
  for (size_t k = 1; k < lights.size(); ++k) UISetter::SetActive(lights[k].Get(), false);
  if (engine::GameObject* effect = lightParticle.Get()) engine::Destroy(effect);
  lightParticle = {};
  IntroScene_Character* chosen = _selectCharacter.Get();
  if (chosen && chosen->character) chosen->character->SetEmptyAni();
  StartCoroutine(CSelect());
}

engine::Routine IntroScene::CSelect() {
  co_await engine::WaitForSeconds(0.1f);
  IntroScene_Character* chosen = _selectCharacter.Get();
  // Looked up after the wait, as she may be gone by then; with no princess the routine ends
  // without a move to the lobby.
  if (!chosen) {
    engine::LogWarning("INTRO: no princess to choose");
    co_return;
  }
  const GameData& gd = *GameData::Instance();
  PlaySound("intro_1_princess_select");
  if (engine::SpriteRenderer* dim = whiteBack.Get()) {
    UISetter::SetActive(dim->gameObject(), true);
    tw::Fade(dim, 0.5f, {.duration = 0.5f, .fromValue = 0.0f});
  }
  if (!lights.empty()) FadeLight(0, 1.0f, false);
  for (const auto& ref : characterRoot)
    if (IntroScene_Character* p = ref.Get(); p && p != chosen) UISetter::SetActive(p->gameObject(), false);
  if (engine::GameObject* root = sceneRoot.Get()) tw::Scale(root->transform(), 1.15f, {.duration = 0.5f});
  PlaySound("intro_1_princess_joy");
  // Two ways lead to the lobby: the end of this animation and the 4 s wait below. The wait also
  // covers a princess without a rig, and _isMoveScene lets the first one win.
  if (auto* rig = chosen->character.Get())
    rig->SetAni(gd.aniPrefix + "joy_0" + std::to_string(chosen->RaceNumber()), false,
                engine::BindTo(this, [this] { MoveToLobby(); }));
  if (particleList.size() > 2) Place(particleList[2].Get(), chosen->transform()->position());
  co_await engine::WaitForSeconds(4.0f);
  MoveToLobby();
}

void IntroScene::MoveToLobby() {
  // Also stops a late call after OnBackButton, which sets the same flag.
  if (_isMoveScene) return;
  _isMoveScene = true;
  IntroScene_Character* chosen = _selectCharacter.Get();
  GameData& gd = *GameData::Instance();
  if (chosen) {
    if (auto* rig = chosen->character.Get()) rig->SetAni(gd.aniPrefix + "idle", true);
    // Written before the scene change is asked for; with no chosen princess the earlier race
    // stays.
    gd.selectRace = chosen->raceType;
  }
  MoveScene(gd.Lobby, ScreenEffectType::Fade);
}

// ---- Spotlights -----------------------------------------------------------------------

engine::Routine IntroScene::CLightProcess() {
  _currentLight = 0;
  TurnOnLight(0);
  co_await engine::WaitForSeconds(4.0f);
  // With light 1 current, the pick is (2 + 0) % 3 = 2 or (2 + 1) % 3 = 0, never 1 again.
  for (;;) {
    // Another light than the current one, each of the two as likely.
    const int picked = (_currentLight + 1 + engine::Random::Range(0, 2)) % 3;
    FadeLight(_currentLight, 0.0f, false);
    // While the carousel is moving no new light comes on, so no princess poses in mid-turn.
    // _currentLight keeps its value, and the next round picks again four seconds later.
    if (!_isDraggableScreen) {
      _currentLight = picked;
      TurnOnLight(picked);
    }
    co_await engine::WaitForSeconds(4.0f);
  }
}

void IntroScene::TurnOnLight(int idx) {
  if (idx < 0 || static_cast<size_t>(idx) >= lights.size() || !lights[static_cast<size_t>(idx)]) return;
  engine::GameObject* light = lights[static_cast<size_t>(idx)].Get();
  PlaySound("intro_1_spotlight");
  // The reference to the new copy is kept so that OnMoveAndSelect can destroy the effect when a
  // choice is made.
  if (particleList.size() > 1) lightParticle = engine::Ref<engine::GameObject>(Place(particleList[1].Get(), light->transform()->position()));
  FadeLight(idx, 1.0f, true);
  IntroScene_Character* princess = CharacterInSlot(idx);
  Tavoli::Quilvara::Scripts::Common::Character::Character* rig = princess ? princess->character.Get() : nullptr;
  // The light is already on by now; a slot without a princess or rig just gets no pose.
  if (!rig) return;
  const std::string number = std::to_string(princess->RaceNumber());
  const std::string prefix = GameData::Instance()->aniPrefix;
  PlaySound("intro_1_princess_pose_0" + number);
  // Rig and prefix are captured by value, so the return to idle needs neither this scene nor the
  // locals, and a destroyed rig is skipped.
  rig->SetAni(prefix + "pose_0" + number, false, [r = princess->character, prefix] {
    if (auto* again = r.Get()) again->SetAni(prefix + "idle", true);
  });
}

void IntroScene::FadeLight(int idx, float to, bool fromZero) {
  if (idx < 0 || static_cast<size_t>(idx) >= lights.size()) return;
  for (engine::SpriteRenderer* sprite : Sprites(lights[static_cast<size_t>(idx)].Get())) {
    tw::TweenDef def{.duration = 0.5f};
    // A start value is given only for a light being switched on, so that it rises from dark; other
    // fades leave it unset.
    if (fromZero) def.fromValue = 0.0f;
    tw::Fade(sprite, to, def);
  }
}

engine::GameObject* IntroScene::Place(engine::GameObject* effect, engine::Vector3 at) {
  if (!effect) return nullptr;
  engine::Transform* parent = effect->transform()->parent();
  engine::GameObject* copy = engine::Instantiate(effect, at, engine::Quaternion::Identity(), parent);
  // Activated explicitly, so the template itself can stay inactive in the scene.
  if (copy) copy->SetActive(true);
  return copy;
}

// Both parameters are taken by value because the routine resumes after its caller has returned;
// references to the caller's temporaries would dangle.
engine::Routine IntroScene::CDelay(float seconds, std::function<void()> action) {
  co_await engine::WaitForSeconds(seconds);
  if (action) action();
}

// ---- Back and skip ------------------------------------------------------------------

void IntroScene::OnBackButton() {
  GameScene::OnBackButton();
  // The scene is leaving: nothing turns or takes a touch behind the fade.
  StopCarousel();
  DisableAllTouch();
  // Set before the move home, so that a pending choice cannot send the scene to the lobby as well.
  _isMoveScene = true;
  MoveScene(GameData::Instance()->Home, ScreenEffectType::None);
}

void IntroScene::OnSkipButton() {
  GameScene::OnSkipButton();
  // Must come before the lookup of slot 0: it cancels a running turn, and any unfinished step is
  // laid out at rest, so the princess found is the one standing in front.
  StopCarousel();
  DisableAllTouch();
  // The back button keeps its listeners here, unlike after a tap on a princess.
  RemoveButtonListeners(false);
  _selectCharacter = engine::Ref<IntroScene_Character>(CharacterInSlot(0));
  OnMoveAndSelect();
}

}  // namespace Game::Quilvara::Scripts::Intro
