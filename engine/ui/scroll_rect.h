// ScrollRect: drags its content inside a viewport (itself when none is set),
// horizontally, vertically or both.
//
// Past the content's edges a drag stretches like rubber (Elastic, springing
// back over about `elasticity` seconds after the release), stops hard
// (Clamped), or goes on (Unrestricted). After a release the content keeps
// gliding with `inertia`, slowing by `decelerationRate` per second. Content
// smaller than the viewport counts as the viewport's size (it stays put).
// normalizedPosition is (0, 0) at the bottom-left of the content and (1, 1) at
// the top-right; onValueChanged runs with it (in LateUpdate) whenever the content
// moved or the content or the view changed size. The motion runs in LateUpdate
// on unscaled time.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/type_registry.h"
#include "engine/ui/pointer_event_data.h"

namespace engine::ui {

class RectTransform;

class ScrollRect : public engine::Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  Event<Vector2> onValueChanged;

  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }
  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 p);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(0, v); }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(1, v); }

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void LateUpdate() override;

 private:
  struct Bounds { Vector2 min, max; };
  RectTransform* ViewRect() const;
  Bounds ViewBounds() const;
  Bounds ContentBounds() const;
  Vector2 Offset(Vector2 delta) const;
  bool PointerLocal(const PointerEventData& e, Vector2& local) const;
  void SetContentPosition(Vector2 anchored);
  void SetNormalizedAxis(int axis, float value);

  Vector2 velocity_{};
  Vector2 pointerStart_{};
  Vector2 contentStart_{};
  Vector2 previous_{};
  Vector2 previousSizes_[2]{};  // the content's and the view's, at the last LateUpdate
  bool dragging_ = false;
  bool hasPrevious_ = false;
};

}  // namespace engine::ui

QV_ENUM_NAMES(engine::ui::ScrollRect::MovementType, {"Unrestricted", engine::ui::ScrollRect::MovementType::Unrestricted},
              {"Elastic", engine::ui::ScrollRect::MovementType::Elastic},
              {"Clamped", engine::ui::ScrollRect::MovementType::Clamped});
