// BackgroundCameraAutoSize: keeps a second camera (a background layer) at the
// main camera's orthographic size: once when it starts, then every Update while
// isRefreshUpdate. Without a main camera it leaves its camera as it is.
#pragma once

#include "engine/core/core.h"
#include "engine/render/camera.h"

namespace Pavix::Module::Resolution {

class BackgroundCameraAutoSize : public engine::Component {
 public:
  bool isRefreshUpdate = true;

  void Awake() override;
  void Start() override { FollowMainCamera(); }
  void Update() override {
    if (isRefreshUpdate) FollowMainCamera();
  }

  // Sets this object's camera to an orthographic size.
  void FollowCameraSize(float size);
  void SetRefreshUpdate(bool enable) { isRefreshUpdate = enable; }

 private:
  void FollowMainCamera();
  engine::Ref<engine::Camera> _camera;
};

}  // namespace Pavix::Module::Resolution
