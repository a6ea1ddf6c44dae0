// BrushDemo: the director of the brush demo scene. It prepares a scratch layer
// and a tinted paint layer and turns their touch on. As a stage does, it arms a
// layer when the child presses its tool and disarms it on the release: the
// scratch board is a touch target of its own (drawn by the finger), and the
// spray is a draggable tool whose tip is the paint layer's brushPosition; a
// released spray goes back to where it started.
#pragma once

#include "engine/core/core.h"
#include "game/frame/painting.h"
#include "game/frame/scratch.h"

namespace Tavoli::Quilvara::Scripts::Common {

class BrushDemo : public engine::Component {
 public:
  engine::Ref<Scratch> scratch;
  engine::Ref<Painting> painting;
  engine::Ref<engine::GameObject> tool;  // the spray

  void Start() override;
  void ArmScratch();
  void ArmPaint();
  void Release();

 private:
  engine::Vector3 toolHome_{};
};

}  // namespace Tavoli::Quilvara::Scripts::Common
