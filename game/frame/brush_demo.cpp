/*
 * Start readies whichever layers are set; afterwards the arm calls and Release merely switch touch
 * flags, and Release also returns the tool.
 */
#include "game/frame/brush_demo.h"

namespace Tavoli::Quilvara::Scripts::Common {

void BrushDemo::Start() {
  if (Scratch* s = scratch.Get()) {
    s->SketchInit();
    s->SketchStart();
  }
  if (Painting* p = painting.Get()) {
    p->SketchInit();
    p->SketchStart();
  }
  // Release moves the tool to this position, so it is read before the first drag.
  if (engine::GameObject* t = tool.Get()) toolHome_ = t->transform()->position();
}

void BrushDemo::ArmScratch() {
  if (Scratch* s = scratch.Get()) s->isTouchReady = true;
}

void BrushDemo::ArmPaint() {
  if (Painting* p = painting.Get()) p->isTouchReady = true;
}

void BrushDemo::Release() {
  if (Scratch* s = scratch.Get()) s->isTouchReady = false;
  if (Painting* p = painting.Get()) p->isTouchReady = false;
  if (engine::GameObject* t = tool.Get()) t->transform()->SetPosition(toolHome_);
}

}  // namespace Tavoli::Quilvara::Scripts::Common
