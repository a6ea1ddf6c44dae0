/*
 * Fills an engine's type registry with the module's components, giving some of them fields and
 * methods under string names. The check at the top lets the whole set be added once per engine.
 */
#include "module/resolution/register.h"

#include "engine/core/engine.h"
#include "module/resolution/background_camera_auto_size.h"
#include "module/resolution/camera_auto_aspect.h"
#include "module/resolution/canvas_scaler_match.h"
#include "module/resolution/resolution_manager.h"
#include "module/resolution/sprite_adjustment.h"
#include "module/resolution/zoom_in_out_manager.h"

namespace Pavix::Module::Resolution {

void RegisterResolutionTypes(engine::Engine& engine) {
  engine::TypeRegistry& types = engine.types();
  // CameraAutoAspect stands for the whole set: once it is found nothing below runs, so a second
  // call on the same engine adds nothing twice.
  if (types.Find(typeid(CameraAutoAspect))) return;
  types.Add<ResolutionManager>("ResolutionManager");
  types.Add<CameraAutoAspect>("CameraAutoAspect")
      .Field("isRefreshPerUpdate", &CameraAutoAspect::isRefreshPerUpdate)
      .Method("RefreshResolution", &CameraAutoAspect::RefreshResolution);
  types.Add<BackgroundCameraAutoSize>("BackgroundCameraAutoSize")
      .Field("isRefreshUpdate", &BackgroundCameraAutoSize::isRefreshUpdate)
      .Method("FollowCameraSize", &BackgroundCameraAutoSize::FollowCameraSize)
      .Method("SetRefreshUpdate", &BackgroundCameraAutoSize::SetRefreshUpdate);
  types.Add<CanvasScalerMatch>("CanvasScalerMatch");
  types.Add<SpriteAdjustment>("SpriteAdjustment")
      .Field("collider", &SpriteAdjustment::collider)
      .Field("_ePreset", &SpriteAdjustment::_ePreset)
      .Field("offset", &SpriteAdjustment::offset)
      .Field("updateAnchor", &SpriteAdjustment::updateAnchor)
      .Method("UpdateAnchor", &SpriteAdjustment::UpdateAnchor);
  // Scene data binds a button's onClick to OnZoomInOut, so the method has to be listed here. The
  // strings are separate from the C++ names, and renaming a member does not change them.
  types.Add<ZoomInOutManager>("ZoomInOutManager")
      .Field("cameraAutoAspect", &ZoomInOutManager::cameraAutoAspect)
      .Field("backgroundCameraAutoSize", &ZoomInOutManager::backgroundCameraAutoSize)
      .Field("zoomInOutButton", &ZoomInOutManager::zoomInOutButton)
      .Method("OnZoomInOut", &ZoomInOutManager::OnZoomInOut);
}

}  // namespace Pavix::Module::Resolution
