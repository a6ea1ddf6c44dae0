// CanvasScaler: the scale of a root canvas's units against screen pixels.
//
// ConstantPixelSize uses `scaleFactor` as it is. ScaleWithScreenSize with
// MatchWidthOrHeight blends, on a log scale, the width ratio (match 0) and the
// height ratio (match 1) of the screen to `referenceResolution`; Expand takes
// the smaller ratio and Shrink the larger. The canvas reads the scale when it
// sizes itself (UI part, before events and before drawing).
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine::ui {

class CanvasScaler : public engine::Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  Vector2 referenceResolution{800.0f, 600.0f};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.0f;
  float scaleFactor = 1.0f;
  float referencePixelsPerUnit = 100.0f;

  // Canvas units to screen pixels for a screen of this size.
  float ScaleFor(Vector2 screenSize) const;
};

}  // namespace engine::ui
