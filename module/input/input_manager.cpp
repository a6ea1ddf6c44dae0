/*
 * Turns the mouse or one finger into press, drag and release calls on a single UserInput. Each
 * frame Update passes the pointer to Pick, Drag or InputRelease; Pick stores the target and its
 * offset from the pointer, Drag moves it by them, and Release clears them. Targets sit in a list
 * sorted with the highest order first, so the first hit is the topmost one.
 */
#include "module/input/input_manager.h"

#include <algorithm>

#include "module/input/user_input.h"
#include "module/input/util.h"

namespace Pavix::Module::Input {

namespace {
// Compared with a squared length, so it stands for a move of 0.00001 world units.
constexpr float kMinDragSqrDistance = 1e-10f;
constexpr const char* kNoTouchWarning =
    "Touch Input 상태가 아닌데 터치좌표 호출함수가 실행되었음. return Vector3.zero";

// A cancelled touch counts as ended; otherwise its target would stay held.
bool IsEnded(engine::TouchPhase p) { return p == engine::TouchPhase::Ended || p == engine::TouchPhase::Canceled; }
}  // namespace

void InputManager::Awake() {
  PersistentSingleton<InputManager>::Awake();
  if (!IsAlive()) return;
  _targetFingerID = -1;
}

engine::Camera* InputManager::MainCamera() {
  engine::Camera* cam = _mainCamera.Get();
  // The cached camera is looked up again once it is gone or disabled. The result can still be
  // null, which ScreenToWorld handles.
  if (!cam || !cam->isActiveAndEnabled()) {
    cam = engine::Camera::main();
    _mainCamera = engine::Ref<engine::Camera>(cam);
  }
  return cam;
}

engine::Vector3 InputManager::ScreenToWorld(engine::Vector3 screen) {
  engine::Camera* cam = MainCamera();
  if (!cam) {
    engine::LogWarningOnce("minput.nocamera", "INPUT: no main camera to turn the pointer into a world point; using (0, 0)");
    return {};
  }
  engine::Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
  // Flattened to z = 0 so that the camera's depth never enters the drag distance.
  w.z = 0.0f;
  return w;
}

// --- Each frame ------------------------------------------------------------------

void InputManager::Update() {
  if (_pause) {
    // Runs on every paused frame; with nothing held it only resets the fields.
    Release(false);
    return;
  }
  if (engine::Input::mousePresent()) MouseUpdate();
  else TouchUpdate();
  // Comes after the pointer handling, so a press made in the same frame is let go as well.
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) InputRelease();
}

void InputManager::OnApplicationPause(bool paused) {
  if (paused) Release(false);
}

void InputManager::MouseUpdate() {
  if (engine::Input::GetMouseButtonDown(0)) {
    Pick(ScreenToWorld(engine::Input::mousePosition()), Util::IsMouseOverUI(), -1);
  } else if (engine::Input::GetMouseButton(0)) {
    Drag(ScreenToWorld(engine::Input::mousePosition()));
  } else if (engine::Input::GetMouseButtonUp(0)) {
    InputRelease();
  }
}

void InputManager::TouchUpdate() {
  const int count = engine::Input::touchCount();
  if (count == 0) {
    _targetFingerID = -1;  // the current target, if any, waits for a release
    return;
  }
  for (int i = 0; i < count; ++i) {
    const engine::Touch t = engine::Input::GetTouch(i);
    if (t.phase == engine::TouchPhase::Began) {
      // Further fingers are ignored while one holds a target. A finger that hit UI or empty space
      // does not claim the id, so the next one can still pick.
      if (_targetFingerID == -1) Pick(ScreenToWorld(t.position), Util::IsTouchOverUI(i), t.fingerId);
    } else if (t.fingerId == _targetFingerID && _targetFingerID != -1) {
      if (t.phase == engine::TouchPhase::Moved) Drag(ScreenToWorld(t.position));
      else if (IsEnded(t.phase)) InputRelease();
    }
  }
}

// --- Press, drag, release ----------------------------------------------------------

void InputManager::Pick(engine::Vector3 p, bool overUI, int finger) {
  if (overUI) {
    OnTouchStartEvent.Invoke(ETouchType::UI, p);
    return;
  }
  CleanNullTargets();
  UserInput* target = FindTarget(p);
  if (!target) {
    OnTouchStartEvent.Invoke(ETouchType::None, p);
    return;
  }
  _inputTarget = engine::Ref<UserInput>(target);
  if (finger != -1) _targetFingerID = finger;
  target->SetIsClicked(true);
  _prevInputPosition = p;
  const engine::Vector3 at = target->transform()->position();
  // x and y are relative to the pointer, but z is the target's own. A target at (2, 1, 5) pressed
  // at (1.5, 1) stores (0.5, 0, 5); dragging to (3, 2) puts it at (3.5, 2, 5).
  _targetOffset = {at.x - p.x, at.y - p.y, at.z};
  if (finger == -1) target->SetIsEnter(true);
  // All press state is set before the listeners run, and the target is not touched afterwards,
  // since a listener may destroy it.
  target->onPress.Invoke(target);
  OnTouchStartEvent.Invoke(ETouchType::UserInput, p);
}

UserInput* InputManager::FindTarget(engine::Vector3 p) {
  for (const engine::Ref<UserInput>& ref : _inputTargetList) {
    UserInput* u = ref.Get();
    // Unusable targets are skipped, not treated as blocking, so the press reaches the one beneath.
    if (!u || !(u->useClick || u->useDrag) || !u->Interactable()) continue;
    engine::Collider2D* area = u->TouchCollider();
    if (area && area->OverlapPoint({p.x, p.y})) return u;
  }
  return nullptr;
}

void InputManager::Drag(engine::Vector3 p) {
  UserInput* target = _inputTarget.Get();
  if (!target || !target->Interactable() || !target->useDrag) return;
  const engine::Vector3 d = p - _prevInputPosition;
  // The previous position is kept here, so slow moves add up: a step of 0.000006 is skipped, but a
  // second one makes 0.000012 and passes.
  if (d.x * d.x + d.y * d.y + d.z * d.z < kMinDragSqrDistance) return;
  target->Move({p.x + _targetOffset.x, p.y + _targetOffset.y, _targetOffset.z});
  target->onDrag.Invoke(target);
  _prevInputPosition = p;
}

void InputManager::InputRelease() { Release(PointerLive()); }

void InputManager::Release(bool pointerLive) {
  if (_releasing) return;  // called from an onRelease listener: the outer release finishes
  if (UserInput* target = _inputTarget.Get()) {
    // A listener may call Remove, which resets `_inputTarget`; this second reference still finds
    // the target if it is alive.
    const engine::Ref<UserInput> held(target);
    target->SetIsClicked(false);
    bool over = false;
    // Without a live pointer GetInputWorldPosition would log a warning and return (0, 0), which
    // could wrongly count as over the target.
    if (pointerLive) {
      const engine::Vector3 p = GetInputWorldPosition();
      engine::Collider2D* area = target->TouchCollider();
      over = area && area->OverlapPoint({p.x, p.y});
    }
    // Listeners of onRelease can read from this flag whether the pointer was still over the
    // target; it is cleared after they have run.
    target->SetIsEnter(over);
    _releasing = true;
    target->onRelease.Invoke(target);
    _releasing = false;
    if (UserInput* still = held.Get()) still->SetIsEnter(false);
  }
  _inputTarget.Reset();
  _targetFingerID = -1;
}

// A cancelled touch of the holding finger is still this frame's touch: its point
// tells whether the release was over the target.
bool InputManager::PointerLive() const {
  if (engine::Input::mousePresent()) return true;
  engine::Touch t;
  return HoldingTouch(t);
}

bool InputManager::HoldingTouch(engine::Touch& out) const {
  if (_targetFingerID == -1) return false;
  for (int i = 0, n = engine::Input::touchCount(); i < n; ++i) {
    engine::Touch t = engine::Input::GetTouch(i);
    // Matched by finger id, because a touch's index can change between frames.
    if (t.fingerId == _targetFingerID) {
      out = t;
      return true;
    }
  }
  return false;
}

engine::Vector3 InputManager::GetInputWorldPosition() {
  if (engine::Input::mousePresent()) return ScreenToWorld(engine::Input::mousePosition());
  engine::Touch t;
  if (HoldingTouch(t)) return ScreenToWorld(t.position);
  engine::LogWarning(kNoTouchWarning);
  return {};
}

InputManager::State InputManager::GetState() const {
  if (engine::Input::mousePresent()) return State::Mouse;
  if (engine::Input::touchCount() > 0) return State::Touch;
  return State::None;
}

// --- The target list ---------------------------------------------------------------

void InputManager::Add(UserInput* input) {
  if (!input) return;
  const bool known = std::any_of(_inputTargetList.begin(), _inputTargetList.end(),
                                 [&](const engine::Ref<UserInput>& r) { return r.handle() == input->handle(); });
  if (!known) _inputTargetList.emplace_back(input);
  // Sorts even when the input is already known, so adding it again applies a changed order.
  SortByZOrder();
}

void InputManager::Remove(UserInput* input) {
  if (!input) return;
  const engine::Handle h = input->handle();
  std::erase_if(_inputTargetList, [&](const engine::Ref<UserInput>& r) { return r.handle() == h; });
  // Removing the held target ends its drag without calling onRelease.
  if (_inputTarget.handle() == h) _inputTarget.Reset();
}

void InputManager::CleanNullTargets() {
  std::erase_if(_inputTargetList, [](const engine::Ref<UserInput>& r) {
    UserInput* u = r.Get();
    // An input must have its collider before Add, as the sort there drops it otherwise.
    return !u || !u->TouchCollider();
  });
}

void InputManager::SortByZOrder() {
  CleanNullTargets();
  // Stable: targets of equal sorting order keep the order they registered in.
  std::stable_sort(_inputTargetList.begin(), _inputTargetList.end(),
                   [](const engine::Ref<UserInput>& a, const engine::Ref<UserInput>& b) {
                     // Needs no null check, because the clean-up above has just removed dead
                     // entries.
                     return a->GetZOrder() > b->GetZOrder();
                   });
}

// A negative result puts a ahead of b, and so first in line for a press. The order lasts until the
// next Add, which sorts by Z order again.
void InputManager::Sort(const std::function<int(UserInput* a, UserInput* b)>& comparison) {
  if (!comparison) return;
  CleanNullTargets();
  std::stable_sort(_inputTargetList.begin(), _inputTargetList.end(),
                   [&](const engine::Ref<UserInput>& a, const engine::Ref<UserInput>& b) {
                     return comparison(a.Get(), b.Get()) < 0;
                   });
}

}  // namespace Pavix::Module::Input
