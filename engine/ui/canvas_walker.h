// CanvasWalker: visits the graphics a canvas draws, in drawing order, with what
// the hierarchy above each one imposes: the product of canvas-group alphas,
// whether raycasts are blocked, and the rectangular masks that clip it. Nested
// canvases that draw on their own are skipped (they are walked by themselves).
// Shared by drawing and raycasting so both see the same order and clipping.
#pragma once

#include <functional>
#include <vector>

namespace engine::ui {

class Canvas;
class Graphic;
class RectMask2D;

struct WalkState {
  float alpha = 1.0f;
  bool blocksRaycasts = true;
  std::vector<const RectMask2D*> masks;  // outermost first
};

void WalkCanvas(const Canvas& canvas, const std::function<void(Graphic&, const WalkState&)>& visit);

}  // namespace engine::ui
