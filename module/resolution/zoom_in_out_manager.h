// ZoomInOutManager: a test tool for looking at the camera fit. Its button
// (bind onClick to OnZoomInOut in scene data) tweens the fitted camera's
// orthographic size to half its size at creation and back, over 1 s, with the
// button disabled meanwhile and its label reading "Zoom In" or "Zoom Out".
// Turn the camera fit's isRefreshPerUpdate off to keep the zoom on screen.
#pragma once

#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "module/resolution/background_camera_auto_size.h"
#include "module/resolution/camera_auto_aspect.h"

namespace Pavix::Module::Resolution {

class ZoomInOutManager : public engine::Component {
 public:
  engine::Ref<CameraAutoAspect> cameraAutoAspect;
  engine::Ref<BackgroundCameraAutoSize> backgroundCameraAutoSize;  // not used
  engine::Ref<engine::ui::Button> zoomInOutButton;

  void Awake() override;
  void OnZoomInOut();

  bool isZoomIn() const { return _isZoomIn; }

 private:
  void ShowLabel();

  engine::Ref<engine::Camera> _cam;
  bool _isZoomIn = true;
  [[maybe_unused]] bool _canZoomInOut = true;  // not used
  float _startCamSize = 0.0f;
  float _endCamSize = 0.0f;
  engine::Ref<engine::ui::Text> _zoomInOutText;
};

}  // namespace Pavix::Module::Resolution
