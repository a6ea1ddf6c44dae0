/*
 * Sets either axis of its own rectangle to the minimum or preferred size that LayoutUtility
 * reports.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/ui/rect_transform.h"

namespace engine::ui {

void ContentSizeFitter::Fit(int axis) {
  auto* rt = dynamic_cast<RectTransform*>(transform());
  const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
  // An unconstrained axis keeps its size, and an object without a RectTransform is left alone.
  if (!rt || mode == FitMode::Unconstrained) return;
  const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis) : LayoutUtility::GetPreferredSize(*rt, axis);
  rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace engine::ui
