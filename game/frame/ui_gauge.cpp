/*
 * Turns a count into a visible fill by padding a mask, and slides the gauge in and out. Awake
 * measures the mask once; In empties the gauge and sets the maximum, SetCount moves the target,
 * and Update raises the shown fraction towards it through SetValue. Because In also clears the
 * count, SetCount has to follow it.
 */
#include "game/frame/ui_gauge.h"

#include <algorithm>

#include "engine/tween/transform_shortcuts.h"
#include "game/frame/ui_setter.h"

namespace Tavoli::Quilvara::Scripts::Common {

using engine::tween::Ease;

namespace {
engine::ui::Image* ChildImage(engine::Transform* parent, const char* name) {
  engine::Transform* child = parent ? parent->Find(name) : nullptr;
  return child ? child->GetComponent<engine::ui::Image>() : nullptr;
}
}  // namespace

// `rectTransform` must be assigned before the object first becomes active. The length is read only
// here, so a later resize is not followed.
void UIGauge::Awake() {
  engine::ui::RectTransform* area = rectTransform.Get();
  if (!area) {
    engine::LogWarning("GAME: UIGauge on " + name() + " has no rectTransform");
    return;
  }
  const engine::Rect r = area->rect();
  _maskSize = vertical ? r.height : r.width;
  _mask = engine::Ref<engine::ui::RectMask2D>(area->GetComponent<engine::ui::RectMask2D>());
  _back = engine::Ref<engine::ui::Image>(ChildImage(transform(), "Back"));
  _fill = engine::Ref<engine::ui::Image>(ChildImage(area, "Fill"));
}

void UIGauge::Update() {
  // The target is a fraction: count 1 of 4 gives 0.25, reached from empty in 1.25 s. Before In, 0
  // / 0 is NaN and the comparison is false, so nothing moves.
  if (_tempGauge < _currentCount / _maxCount) {
    _tempGauge += engine::Time::deltaTime() * kFillPerSecond;
    SetValue(_tempGauge);
  }
}

void UIGauge::SetValue(float value) {
  // For a length of 200, a value of 0.75 shows 150, pads 50 and puts the icon at +50, since its
  // position is measured from the middle.
  const float v = std::min(value, 1.0f) * _maskSize;
  engine::ui::RectMask2D* mask = _mask.Get();
  if (vertical) {
    if (mask) mask->padding = {0, 0, 0, _maskSize - v};
    if (engine::ui::Image* i = icon.Get()) i->transform()->SetLocalPosition({0, v - _maskSize / 2, 0});
  } else {
    if (mask) mask->padding = {0, 0, (_maskSize - v) / transform()->localScale().x, 0};
    if (engine::ui::Image* i = icon.Get()) i->transform()->SetLocalPosition({v - _maskSize / 2, 0, 0});
  }
}

void UIGauge::SetColor(engine::Color backColor, engine::Color fillColor) {
  if (engine::ui::Image* b = _back.Get()) b->SetColor(backColor);
  if (engine::ui::Image* f = _fill.Get()) f->SetColor(fillColor);
}

void UIGauge::Reset(float maxCnt) {
  // Activation comes first: on a gauge not yet awake it runs Awake, which supplies the length
  // SetValue needs.
  gameObject()->SetActive(true);
  _currentCount = 0.0f;
  _tempGauge = 0.0f;
  SetValue(0.0f);
  _maxCount = maxCnt;
}

void UIGauge::In(float maxCnt, Callback callback) {
  Reset(maxCnt);
  if (!vertical) return;
  // The move is relative, so x 10 ends at 168 and a second In without an Out would add another
  // 158.
  engine::tween::LocalMoveX(transform(), kSlide, {.duration = 0.5f, .ease = Ease::OutBack, .relative = true})
      .OnComplete(std::move(callback));
}

void UIGauge::In(float maxCnt, float endValue, Callback callback) {
  Reset(maxCnt);
  if (!vertical) return;
  // Here `endValue` is an absolute local x, so repeated calls end at the same place.
  engine::tween::LocalMoveX(transform(), endValue, {.duration = 0.5f, .ease = Ease::OutBack})
      .OnComplete(std::move(callback));
}

void UIGauge::Out(Callback callback) {
  if (!vertical) return;
  engine::Ref<engine::GameObject> self(gameObject());
  engine::tween::LocalMoveX(transform(), -kSlide, {.duration = 0.5f, .ease = Ease::InBack, .relative = true})
      .OnComplete([self, callback = std::move(callback)] {
        // Hiding comes before the callback, so a callback may show the gauge again with In.
        if (engine::GameObject* go = self.Get()) go->SetActive(false);
        if (callback) callback();
      });
}

}  // namespace Tavoli::Quilvara::Scripts::Common
