/*
 * Keeps a value within its range and shows it by moving the anchors of the fill and the handle.
 * Setters and pointer input alike go through Set, which limits the value, updates the visuals and
 * then notifies. Pointer input is first turned into a share of the moving part's parent, which
 * serves as the track.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {

bool Reversed(Slider::Direction d) { return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom; }
int AxisOf(Slider::Direction d) { return d == Slider::Direction::LeftToRight || d == Slider::Direction::RightToLeft ? 0 : 1; }
float& On(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

float Slider::normalizedValue() const {
  // An empty range has no share to compute and counts as 0.
  return maxValue != minValue ? Mathf::InverseLerp(minValue, maxValue, value_) : 0.0f;
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * Mathf::Clamp01(n)); }

void Slider::Set(float v, bool notify) {
  // std::clamp needs its bounds in order, and minValue may be the larger one.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  // Compared after rounding, so with wholeNumbers a drag from 2.1 to 2.4 stays at 2 and raises no
  // event.
  const bool changed = v != value_;
  value_ = v;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Applies the current range and direction to the stored value and places the visuals, without an
  // event.
  Set(value_, false);
}

void Slider::UpdateVisuals() {
  const int axis = AxisOf(direction);
  const float n = normalizedValue();
  if (RectTransform* fill = fillRect.Get()) {
    Vector2 lo = fill->anchorMin(), hi = fill->anchorMax();
    // Reversed, the fill grows from the far end: a share of 0.25 spans the anchors 0.75 to 1.
    On(lo, axis) = Reversed(direction) ? 1.0f - n : 0.0f;
    On(hi, axis) = Reversed(direction) ? 1.0f : n;
    fill->SetAnchorMin(lo);
    fill->SetAnchorMax(hi);
  }
  if (RectTransform* handle = handleRect.Get()) {
    Vector2 lo = handle->anchorMin(), hi = handle->anchorMax();
    On(lo, axis) = On(hi, axis) = Reversed(direction) ? 1.0f - n : n;
    handle->SetAnchorMin(lo);
    handle->SetAnchorMax(hi);
  }
}

void Slider::SetFromPointer(const PointerEventData& e) {
  RectTransform* moving = handleRect ? handleRect.Get() : fillRect.Get();
  auto* area = moving ? dynamic_cast<RectTransform*>(moving->parent()) : nullptr;
  const Canvas* canvas = GetComponentInParent<Canvas>();
  Vector2 local;
  if (!area || !canvas || !canvas->ScreenToLocal(*area, e.position, local)) return;
  const Rect r = area->rect();
  const int axis = AxisOf(direction);
  const float size = axis == 0 ? r.width : r.height;
  if (size <= 0) return;
  // r.x depends on the pivot, so it is subtracted first: local x 0 in a rect from -50 with width
  // 200 gives 50 / 200 = 0.25, or 0.75 when reversed.
  float n = ((axis == 0 ? local.x - r.x : local.y - r.y)) / size;
  n = Mathf::Clamp01(n);
  SetNormalizedValue(Reversed(direction) ? 1.0f - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable() && e.button == PointerEventData::InputButton::Left) SetFromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
  // Checked on each drag event, since the slider may stop being interactable while held.
  if (IsInteractable() && e.button == PointerEventData::InputButton::Left) SetFromPointer(e);
}

}  // namespace engine::ui
