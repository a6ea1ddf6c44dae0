// UIGauge: a UI gauge that fills through a rectangular mask towards
// current / maximum at 0.2 of its length a second (5 s from empty to full),
// with an icon riding the fill edge, and slides in and out.
//
// The shown fill never goes down and stops at the first frame at or past the
// target. A vertical gauge fills upward and slides in by +158 on local x (0.5 s,
// OutBack) and out by -158 (InBack, then hidden); a horizontal gauge fills
// rightward and neither slides nor calls back: In only resets and shows it, Out
// does nothing. The mask and the images are taken at creation: `_mask` on
// `rectTransform`, `_back` the child "Back" of the gauge's own object, `_fill`
// the child "Fill" of `rectTransform`. Main thread only.
#pragma once

#include <functional>

#include "engine/core/core.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"

namespace Tavoli::Quilvara::Scripts::Common {

class UIGauge : public engine::Component {
 public:
  using Callback = std::function<void()>;

  engine::Ref<engine::ui::RectTransform> rectTransform;
  engine::Ref<engine::ui::Image> icon;
  bool vertical = true;

  static constexpr float kFillPerSecond = 0.2f;
  static constexpr float kSlide = 158.0f;

  // The mask and the icon for a fill of `value` (0..1, more is full).
  void SetValue(float value);
  void SetGauge(float value) { SetValue(value); }
  void SetCount(float cnt) { _currentCount = cnt; }
  void SetColor(engine::Color backColor, engine::Color fillColor);
  // Shown, empty, maximum `maxCnt`; a vertical gauge slides in by +158 (or to
  // local x `endValue`) and then calls back.
  void In(float maxCnt, Callback callback = {});
  void In(float maxCnt, float endValue, Callback callback = {});
  void Out(Callback callback = {});

  float ShownValue() const { return _tempGauge; }
  float MaskSize() const { return _maskSize; }

  void Awake() override;
  void Update() override;

 private:
  void Reset(float maxCnt);

  float _tempGauge = 0.0f;
  float _maxCount = 0.0f;
  float _currentCount = 0.0f;
  float _maskSize = 0.0f;
  engine::Ref<engine::ui::RectMask2D> _mask;
  engine::Ref<engine::ui::Image> _back;
  engine::Ref<engine::ui::Image> _fill;
};

}  // namespace Tavoli::Quilvara::Scripts::Common
