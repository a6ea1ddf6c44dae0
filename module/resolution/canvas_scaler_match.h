// CanvasScalerMatch: each Update, sets the canvas scaler on its object to match
// the width (0) when the game area (ResolutionManager::GameRealResolution) is
// narrower than 16:9, else the height (1). Before any camera fit (a zero area)
// the scaler is left as it is.
#pragma once

#include "engine/core/core.h"
#include "engine/ui/canvas_scaler.h"

namespace Pavix::Module::Resolution {

class CanvasScalerMatch : public engine::Component {
 public:
  void Awake() override;
  void Update() override;

 private:
  engine::Ref<engine::ui::CanvasScaler> _canvasScaler;
};

}  // namespace Pavix::Module::Resolution
