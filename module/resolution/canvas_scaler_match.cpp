/*
 * Finds the scaler once in Awake, then rewrites its match value each Update from the stored game
 * area.
 */
#include "module/resolution/canvas_scaler_match.h"

#include "module/resolution/resolution_manager.h"

namespace Pavix::Module::Resolution {

void CanvasScalerMatch::Awake() {
  _canvasScaler = engine::Ref<engine::ui::CanvasScaler>(GetComponent<engine::ui::CanvasScaler>());
  if (!_canvasScaler) engine::LogWarning("MODULE: CanvasScalerMatch on \"" + name() + "\" has no CanvasScaler");
}

void CanvasScalerMatch::Update() {
  engine::ui::CanvasScaler* scaler = _canvasScaler.Get();
  if (!scaler) return;
  engine::Vector2 area = ResolutionManager::Instance()->GameRealResolution();
  if (area.y <= 0.0f) return;
  // 960 x 720 gives 1.333, so width; 1280 x 720 is not below the constant, so height.
  scaler->matchWidthOrHeight = area.x / area.y < ResolutionManager::DEFAULT_ASPECT ? 0.0f : 1.0f;
}

}  // namespace Pavix::Module::Resolution
