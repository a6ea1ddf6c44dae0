// Slider: a value between minValue and maxValue shown by a fill rectangle and a
// handle, set by code or by pressing and dragging along it. The fill's anchors
// span the value's share of its parent along the direction, and the handle's
// anchors stand at that share. `value` is clamped to the range and rounded with
// wholeNumbers; onValueChanged runs when it changes (not for
// SetValueWithoutNotify). The fill and handle follow in the same call.
#pragma once

#include "engine/core/event.h"
#include "engine/core/type_registry.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class RectTransform;

class Slider : public Selectable, public IDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  Event<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEnable() override;
  void UpdateVisuals();

 private:
  void Set(float v, bool notify);
  void SetFromPointer(const PointerEventData& e);
  float value_ = 0.0f;
};

}  // namespace engine::ui

QV_ENUM_NAMES(engine::ui::Slider::Direction, {"LeftToRight", engine::ui::Slider::Direction::LeftToRight},
              {"RightToLeft", engine::ui::Slider::Direction::RightToLeft},
              {"BottomToTop", engine::ui::Slider::Direction::BottomToTop},
              {"TopToBottom", engine::ui::Slider::Direction::TopToBottom});
