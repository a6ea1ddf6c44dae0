// ContentSizeFitter: sizes its own rectangle to what the elements on the same
// object ask for (a Text's preferred size, a layout group's totals), per axis.
// Runs in the UI layout pass before the controllers of the children.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/layout_utility.h"

namespace engine::ui {

class ContentSizeFitter : public engine::Component, public ILayoutController {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };

  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }
  bool controlsSelf() const override { return true; }

 private:
  void Fit(int axis);
};

}  // namespace engine::ui
