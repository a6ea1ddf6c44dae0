// Registers the resolution module's component types (ResolutionManager,
// CameraAutoAspect, BackgroundCameraAutoSize, CanvasScalerMatch,
// SpriteAdjustment, ZoomInOutManager) with an engine's type registry.
#pragma once

namespace engine {
class Engine;
}

namespace Pavix::Module::Resolution {

void RegisterResolutionTypes(engine::Engine& engine);

}  // namespace Pavix::Module::Resolution
