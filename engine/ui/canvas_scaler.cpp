/*
 * Turns a screen size into one scale by comparing it with the reference resolution, falling back
 * to 1 for sizes that cannot be divided or put through a logarithm.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float CanvasScaler::ScaleFor(Vector2 screen) const {
  if (uiScaleMode != ScaleMode::ScaleWithScreenSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
  const float w = screen.x / referenceResolution.x;
  const float h = screen.y / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand: return std::min(w, h);
    case ScreenMatchMode::Shrink: return std::max(w, h);
    case ScreenMatchMode::MatchWidthOrHeight: break;
  }
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Ratios 2 and 0.5 with match 0.5 have logs 1 and -1, which blend to 0 and a scale of 1, where a
  // plain average would give 1.25.
  const float logScale = std::log2(w) + (std::log2(h) - std::log2(w)) * match;
  return std::exp2(logScale);
}

}  // namespace engine::ui
