// EventSystem: turns the pointer into UI events.
//
// One pointer drives the events: the mouse when one is present (pointer id -1),
// else the first finger down (its finger id) until it lifts. Each frame, in the
// UiEvents phase (before Start and Update), the UI part raycasts the pointer
// over the raycast-target graphics of every canvas, topmost first in draw order,
// and the event system delivers, in this order: down (press frame), enter and
// exit as the hovered object changes (also during a press), begin drag, drag,
// and on the release frame up, click and end drag.
//
// Delivery follows the usual rules: an event goes to the first object from the
// hit object up through its parents that has an enabled component implementing
// the handler; enter and exit go to every object entered or left below the
// common ancestor. Up goes to the object that got the down; click only when the
// release lands on that same object and no drag of another object took over the
// press. Components that are disabled, or on inactive objects, get nothing.
//
// IsPointerOverGameObject answers for the mouse, and per finger for touches
// (every finger down this frame is raycast, not only the event pointer). Handlers
// may destroy objects, deactivate them or open popups: the targets are kept as
// Refs and read again after each call.
#pragma once

#include <functional>
#include <map>

#include "engine/core/component.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {
class InputSystem;
}

namespace engine::ui {

class EventSystem : public engine::Component {
 public:
  using Raycaster = std::function<RaycastResult(Vector2 screenPosition)>;
  static constexpr int kMousePointerId = -1;

  // The event system the UI part uses: the first enabled one (or null).
  static EventSystem* current();

  int pixelDragThreshold = 10;

  bool IsPointerOverGameObject() const { return IsPointerOverGameObject(kMousePointerId); }
  bool IsPointerOverGameObject(int pointerId) const;
  GameObject* currentSelectedGameObject() const { return selected_.Get(); }
  void SetSelectedGameObject(GameObject* go);
  // The data of the event pointer (position, press, ...); null when there is none.
  const PointerEventData* pointerData() const;

  // The UiEvents phase: reads the frame's input, raycasts and delivers.
  void Process(const InputSystem& input, const Raycaster& raycast, float unscaledTime);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct PointerFrame { int id; Vector2 position; bool pressed, released, present; };
  PointerFrame ReadPointer(const InputSystem& input);
  void ProcessPress(PointerEventData& data, const Ref<GameObject>& over, float now);
  void ProcessRelease(PointerEventData& data, const Ref<GameObject>& over, bool exitAll);
  void ProcessDrag(PointerEventData& data);
  void HandleExitAndEnter(PointerEventData& data, GameObject* newEnter);
  void UpdateOver(const InputSystem& input, const Raycaster& raycast, const PointerFrame& pointer, const RaycastResult& hit);

  std::map<int, PointerEventData> pointers_;
  std::map<int, bool> over_;
  int activeFinger_ = kMousePointerId;
  bool hasPointer_ = false;
  Ref<GameObject> selected_;
};

// Sends an event to the first object from `go` up its parents that has an enabled
// component implementing H; returns that object (null when there was none or the
// handler destroyed it).
template <class H>
GameObject* ExecuteHierarchy(GameObject* go, PointerEventData& data, void (H::*fn)(PointerEventData&));
// The object that would receive an event of kind H from `go` (or null).
template <class H>
GameObject* GetEventHandler(GameObject* go);

}  // namespace engine::ui

#include "engine/core/transform.h"

namespace engine::ui {

namespace detail {
template <class H>
bool HasHandler(GameObject* go) {
  for (auto& c : go->components())
    if (c->IsAlive() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
  return false;
}
// Calls every enabled handler of kind H on the object; false when it has none.
template <class H>
bool Execute(GameObject* go, PointerEventData& data, void (H::*fn)(PointerEventData&)) {
  if (!go || !go->IsAlive()) return false;
  std::vector<Ref<Component>> targets;
  for (auto& c : go->components())
    if (c->IsAlive() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
  for (const Ref<Component>& r : targets) {
    Component* c = r.Get();
    if (c && c->isActiveAndEnabled()) (dynamic_cast<H*>(c)->*fn)(data);
  }
  return !targets.empty();
}
}  // namespace detail

template <class H>
GameObject* GetEventHandler(GameObject* go) {
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    if (detail::HasHandler<H>(t->gameObject())) return t->gameObject();
  return nullptr;
}

template <class H>
GameObject* ExecuteHierarchy(GameObject* go, PointerEventData& data, void (H::*fn)(PointerEventData&)) {
  const Ref<GameObject> target(GetEventHandler<H>(go));
  if (GameObject* t = target.Get()) detail::Execute<H>(t, data, fn);
  return target.Get();  // null when the handler destroyed it
}

}  // namespace engine::ui
