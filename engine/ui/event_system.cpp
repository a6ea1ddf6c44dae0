/*
 * Turns mouse or touch input into handler calls on UI objects, following one pointer at a time.
 * Each Process reads the pointer, raycasts under it, refreshes the over table, and then runs
 * press, release, or hover and drag, in that order. The per-pointer event data carries the press,
 * drag and hover targets from one frame to the next. Targets are held as Refs because a handler
 * may destroy an object in the middle of a sequence.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {
namespace {

constexpr float kDoubleClickSeconds = 0.3f;

// Finds the nearest shared ancestor, counting the objects themselves: for a panel and its own
// child it is the panel. Null when either is null or they share no ancestor.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
  if (!a || !b) return nullptr;
  for (Transform* t = a->transform(); t; t = t->parent())
    for (Transform* u = b->transform(); u; u = u->parent())
      if (t == u) return t->gameObject();
  return nullptr;
}

// The chain from `go` up to (not including) `stop`, as Refs.
std::vector<Ref<GameObject>> ChainBelow(GameObject* go, GameObject* stop) {
  std::vector<Ref<GameObject>> out;
  // A null stop lets the chain run to the top of the hierarchy.
  for (Transform* t = go ? go->transform() : nullptr; t && t->gameObject() != stop; t = t->parent())
    out.emplace_back(t->gameObject());
  return out;
}

}  // namespace

EventSystem* EventSystem::current() {
  Engine* e = Engine::Current();
  UiSystem* ui = e ? e->TryGet<UiSystem>() : nullptr;
  return ui ? ui->currentEventSystem() : nullptr;
}

void EventSystem::OnEnable() {
  if (UiSystem* ui = Engine::Current()->TryGet<UiSystem>()) ui->AddEventSystem(this);
}

void EventSystem::OnDisable() {
  if (UiSystem* ui = Engine::Current()->TryGet<UiSystem>()) ui->RemoveEventSystem(this);
  // Exits go out while the pointer data still exists, so objects under a pointer are not left in
  // their hovered state.
  for (auto& [id, data] : pointers_) HandleExitAndEnter(data, nullptr);
  pointers_.clear();
  over_.clear();
  hasPointer_ = false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  auto it = over_.find(pointerId);
  // An unknown id and a pointer over nothing both read as false.
  return it != over_.end() && it->second;
}

void EventSystem::SetSelectedGameObject(GameObject* go) { selected_ = Ref<GameObject>(go); }

const PointerEventData* EventSystem::pointerData() const {
  if (!hasPointer_) return nullptr;
  auto it = pointers_.find(activeFinger_);
  return it == pointers_.end() ? nullptr : &it->second;
}

EventSystem::PointerFrame EventSystem::ReadPointer(const InputSystem& input) {
  // A present mouse wins, and touches are then not looked at.
  if (input.mousePresent()) {
    const Vector3 m = input.mousePosition();
    return {kMousePointerId, {m.x, m.y}, input.GetMouseButtonDown(0), input.GetMouseButtonUp(0), true};
  }
  const std::vector<Touch>& touches = input.touches();
  auto held = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == activeFinger_; });
  // The followed finger is kept for as long as it is listed. Otherwise only a finger that has just
  // landed is taken up, so one already resting on the screen cannot start halfway through a
  // gesture.
  if (!hasPointer_ || held == touches.end()) {
    held = std::find_if(touches.begin(), touches.end(), [](const Touch& t) { return t.phase == TouchPhase::Began; });
  }
  // The old id is returned with `present` false, which tells Process to end whatever that finger
  // had started.
  if (held == touches.end()) return {activeFinger_, {}, false, false, false};
  const bool released = held->phase == TouchPhase::Ended || held->phase == TouchPhase::Canceled;
  return {held->fingerId, held->position, held->phase == TouchPhase::Began, released, true};
}

void EventSystem::UpdateOver(const InputSystem& input, const Raycaster& raycast, const PointerFrame& pointer,
                             const RaycastResult& hit) {
  over_.clear();
  // The followed pointer reuses the raycast already made; other fingers get their own below, so
  // IsPointerOverGameObject can answer for them too.
  if (pointer.present) over_[pointer.id] = hit.isValid();
  if (input.mousePresent()) return;
  for (const Touch& t : input.touches())
    if (!over_.contains(t.fingerId)) over_[t.fingerId] = raycast(t.position).isValid();
}

void EventSystem::Process(const InputSystem& input, const Raycaster& raycast, float now) {
  const PointerFrame pointer = ReadPointer(input);
  if (!pointer.present) {
    // The finger is gone without a release we saw (cancelled, or lifted between frames).
    if (hasPointer_) {
      auto it = pointers_.find(activeFinger_);
      // With no object under it and every hover ended, the pressed object still gets its up and a
      // running drag its end.
      if (it != pointers_.end()) ProcessRelease(it->second, Ref<GameObject>(), true);
      pointers_.erase(activeFinger_);
      hasPointer_ = false;
    }
    UpdateOver(input, raycast, pointer, {});
    return;
  }
  if (hasPointer_ && pointer.id != activeFinger_) pointers_.erase(activeFinger_);
  activeFinger_ = pointer.id;
  hasPointer_ = true;
  // This must be asked before the lookup below, which creates the entry. A new pointer has no
  // earlier position, so its delta is zero instead of a jump from the origin.
  const bool fresh = !pointers_.contains(pointer.id);
  PointerEventData& data = pointers_[pointer.id];
  data.pointerId = pointer.id;
  data.delta = fresh ? Vector2{} : pointer.position - data.position;
  data.position = pointer.position;
  const RaycastResult hit = raycast(pointer.position);
  data.pointerCurrentRaycast = hit;
  UpdateOver(input, raycast, pointer, hit);
  // Press comes before release, so a tap that starts and ends within one frame still gets both its
  // down and its up.
  if (pointer.pressed) ProcessPress(data, hit.gameObject, now);
  if (pointer.released) {
    const bool touch = pointer.id != kMousePointerId;
    ProcessRelease(data, hit.gameObject, touch);
    // A lifted finger is forgotten, while the mouse keeps its entry because it goes on hovering.
    if (touch) { pointers_.erase(pointer.id); hasPointer_ = false; }
    return;
  }
  HandleExitAndEnter(data, data.pointerCurrentRaycast.gameObject.Get());
  ProcessDrag(data);
}

void EventSystem::ProcessPress(PointerEventData& data, const Ref<GameObject>& overRef, float now) {
  data.eligibleForClick = true;
  data.delta = {};
  data.dragging = false;
  data.useDragThreshold = true;
  data.pressPosition = data.position;
  data.pointerPressRaycast = data.pointerCurrentRaycast;
  // A press elsewhere clears the selection; it survives when the press lands on the selected
  // object or on something whose down handler is that object.
  if (GameObject* sel = selected_.Get(); sel && GetEventHandler<IPointerDownHandler>(overRef.Get()) != sel && overRef.Get() != sel)
    selected_.Reset();
  HandleExitAndEnter(data, overRef.Get());  // a finger enters where it lands
  // Handlers may destroy objects: every target is held as a Ref and read again after each call.
  Ref<GameObject> pressed(GetEventHandler<IPointerDownHandler>(overRef.Get()));
  // An object that handles only clicks is recorded as pressed all the same, because ProcessRelease
  // clicks nothing but the recorded press.
  if (GameObject* p = pressed.Get()) detail::Execute<IPointerDownHandler>(p, data, &IPointerDownHandler::OnPointerDown);
  else pressed = Ref<GameObject>(GetEventHandler<IPointerClickHandler>(overRef.Get()));
  if (pressed && pressed == data.pointerPress_ && now - data.clickTime < kDoubleClickSeconds) ++data.clickCount;
  else data.clickCount = 1;
  data.clickTime = now;
  data.pointerPress_ = pressed;
  data.rawPointerPress_ = overRef;
  // The drag target is settled at the press, so a drag stays with the object it started on
  // wherever the pointer goes.
  data.pointerDrag_ = Ref<GameObject>(GetEventHandler<IDragHandler>(overRef.Get()));
}

void EventSystem::ProcessRelease(PointerEventData& data, const Ref<GameObject>& overRef, bool exitAll) {
  // The press is copied as a Ref and read again before the click, since the up handler may destroy
  // the object.
  const Ref<GameObject> pressed = data.pointerPress_;
  if (GameObject* p = pressed.Get()) detail::Execute<IPointerUpHandler>(p, data, &IPointerUpHandler::OnPointerUp);
  // The click goes out only if the release is over the same handler that was pressed; sliding off
  // before letting go cancels it.
  GameObject* clickTarget = GetEventHandler<IPointerClickHandler>(overRef.Get());
  if (GameObject* p = pressed.Get(); p && p == clickTarget && data.eligibleForClick)
    detail::Execute<IPointerClickHandler>(p, data, &IPointerClickHandler::OnPointerClick);
  if (GameObject* d = data.pointerDrag(); d && data.dragging)
    detail::Execute<IEndDragHandler>(d, data, &IEndDragHandler::OnEndDrag);
  // The press and drag are cleared before the exits below, so exit handlers see a pointer that
  // holds nothing.
  data.eligibleForClick = false;
  data.dragging = false;
  data.pointerPress_.Reset();
  data.rawPointerPress_.Reset();
  data.pointerDrag_.Reset();
  // A finger leaves everything when it lifts, whereas a mouse stays over what is under it.
  HandleExitAndEnter(data, exitAll ? nullptr : overRef.Get());
}

void EventSystem::ProcessDrag(PointerEventData& data) {
  GameObject* drag = data.pointerDrag();
  if (!drag || !data.IsPointerMoving()) return;
  if (!data.dragging) {
    const float threshold = static_cast<float>(pixelDragThreshold);
    // Squares are compared to avoid a root. With a threshold of 10, a move of (6, 7) gives 85
    // against 100 and waits, while (8, 7) gives 113 and starts the drag.
    if (data.useDragThreshold && (data.pressPosition - data.position).SqrMagnitude() < threshold * threshold) return;
    detail::Execute<IBeginDragHandler>(drag, data, &IBeginDragHandler::OnBeginDrag);
    data.dragging = true;
    // The begin handler may have destroyed the target, so it is read again before going on.
    drag = data.pointerDrag();
    if (!drag) return;
  }
  // A drag of another object takes the press over: it gets its up, and no click.
  if (GameObject* p = data.pointerPress(); p && p != drag) {
    detail::Execute<IPointerUpHandler>(p, data, &IPointerUpHandler::OnPointerUp);
    data.eligibleForClick = false;
    data.pointerPress_.Reset();
    data.rawPointerPress_.Reset();
  }
  if (GameObject* d = data.pointerDrag()) detail::Execute<IDragHandler>(d, data, &IDragHandler::OnDrag);
}

void EventSystem::HandleExitAndEnter(PointerEventData& data, GameObject* target) {
  GameObject* entered = data.pointerEnter();
  // A pointer that stays on the same object ends here, so enter and exit are sent on changes only.
  if (entered == target) return;
  // Only the parts below the shared ancestor are told: moving from one button to its sibling sends
  // an exit and an enter, and their panel hears nothing. A null target has no shared ancestor, so
  // the whole old chain gets its exit.
  GameObject* root = CommonRoot(entered, target);
  for (const Ref<GameObject>& r : ChainBelow(entered, root))
    if (GameObject* go = r.Get()) detail::Execute<IPointerExitHandler>(go, data, &IPointerExitHandler::OnPointerExit);
  // Set between the two loops, so exit handlers still see the old object in the data and enter
  // handlers the new one.
  data.pointerEnter_ = Ref<GameObject>(target);
  for (const Ref<GameObject>& r : ChainBelow(target, root))
    if (GameObject* go = r.Get()) detail::Execute<IPointerEnterHandler>(go, data, &IPointerEnterHandler::OnPointerEnter);
}

}  // namespace engine::ui
