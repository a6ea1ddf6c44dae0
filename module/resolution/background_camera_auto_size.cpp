/*
 * Copies the main camera's orthographic size to the camera on this object. Awake must find that
 * camera before Start or Update can copy anything.
 */
#include "module/resolution/background_camera_auto_size.h"

namespace Pavix::Module::Resolution {

void BackgroundCameraAutoSize::Awake() {
  _camera = engine::Ref<engine::Camera>(GetComponent<engine::Camera>());
  if (!_camera) engine::LogWarning("MODULE: BackgroundCameraAutoSize on \"" + name() + "\" has no Camera");
}

void BackgroundCameraAutoSize::FollowCameraSize(float size) {
  // Without a camera this does nothing; Awake has already logged the warning.
  if (engine::Camera* cam = _camera.Get()) cam->SetOrthographicSize(size);
}

void BackgroundCameraAutoSize::FollowMainCamera() {
  if (engine::Camera* main = engine::Camera::main()) FollowCameraSize(main->orthographicSize());
}

}  // namespace Pavix::Module::Resolution
