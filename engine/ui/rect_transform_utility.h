// RectTransformUtility: conversions between screen points and the planes of
// rect transforms, for UI code that places world objects over UI or the reverse.
//
// Screen points are pixels with a bottom-left origin. The camera is the one that
// sees the rectangle (a camera or world canvas's camera); null stands for a
// screen-overlay canvas, whose world units are screen pixels. Main thread only.
#pragma once

#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

class RectTransformUtility {
 public:
  RectTransformUtility() = delete;

  // The screen point of a world point seen by `camera` (null: the point's x and y).
  static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
  // Where the ray through `screen` meets the plane of `rect` (world space); false
  // (and `world` left as it was) when the ray runs along the plane or the plane
  // lies behind the camera.
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen, const Camera* camera,
                                                 Vector3& world);
};

}  // namespace engine::ui
