// Pointer events: the data a handler receives and the handler interfaces.
//
// Any component may implement one or more of the interfaces below (a Component
// subclass that also inherits IPointerDownHandler, ...). The event system (see
// event_system.h) calls them in the UiEvents phase, on enabled components of
// active objects only. The data is the event system's own and lives for the
// press; handlers read it during the call and must not keep the pointer.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine::ui {

// The topmost raycast-target graphic under the pointer.
struct RaycastResult {
  Ref<GameObject> gameObject;
  Vector2 screenPosition;
  int sortingOrder = 0;  // of the graphic's canvas
  int depth = 0;         // draw index within its canvas
  bool isValid() const { return static_cast<bool>(gameObject); }
};

class PointerEventData {
 public:
  enum class InputButton { Left = 0, Right = 1, Middle = 2 };

  int pointerId = -1;            // -1 the mouse, else the finger id
  Vector2 position;              // screen pixels, bottom-left origin
  Vector2 delta;                 // since the previous frame
  Vector2 pressPosition;         // where the current press began
  InputButton button = InputButton::Left;
  float clickTime = 0.0f;        // unscaled time of the last click
  int clickCount = 0;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;

  // Objects the press and hover are bound to (empty when none).
  GameObject* pointerEnter() const { return pointerEnter_.Get(); }
  GameObject* pointerPress() const { return pointerPress_.Get(); }
  GameObject* rawPointerPress() const { return rawPointerPress_.Get(); }
  GameObject* pointerDrag() const { return pointerDrag_.Get(); }
  bool IsPointerMoving() const { return delta.SqrMagnitude() > 0.0f; }

  Ref<GameObject> pointerEnter_;
  Ref<GameObject> pointerPress_;
  Ref<GameObject> rawPointerPress_;
  Ref<GameObject> pointerDrag_;
};

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine::ui
