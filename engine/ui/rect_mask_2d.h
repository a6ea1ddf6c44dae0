// RectMask2D: clips the graphics below it to its rectangle, inset by `padding`
// (x left, y bottom, z right, w top, canvas units; negative values grow it).
// Clipping is an axis-aligned pixel rectangle (the bounds of the padded
// rectangle on the target), nested masks intersect, and raycasts outside the
// padded rectangle pass through the graphics below it. Read when drawing and
// raycasting; change `padding` at any time (a gauge does so every frame).
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine::ui {

class RectMask2D : public engine::Component {
 public:
  Vector4 padding{};

  // The padded rectangle in the mask's local space.
  Rect clipRect() const;
};

}  // namespace engine::ui
