// CameraAutoAspect: fits the main orthographic camera to the screen.
//
// With a = screen width / height: at or below 16:9 the whole design width shows
// (orthographic size = area.x / 100 / 2 / a), above it the whole design height
// (area.y / 100 / 2). The visible game area is held between 4:3 and 13:6: beyond
// 13:6 the camera's viewport leaves bars left and right, below 4:3 above and
// below (and the orthographic size becomes the 4:3 half height). Each refresh
// stores the game area in ResolutionManager (GameRealSize, GameRealResolution).
//
// Refreshes at creation and, while isRefreshPerUpdate, every Update, so a resize
// shows in the next frame. While the screen reports a width or height of 0 (a
// minimised window) the refresh is skipped and the last values stay.
#pragma once

#include "engine/core/core.h"
#include "engine/render/camera.h"

namespace Pavix::Module::Resolution {

class CameraAutoAspect : public engine::Component {
 public:
  bool isRefreshPerUpdate = true;

  void Awake() override;
  void Update() override;

  // The design area in pixels; also the manager's currentSafetyArea.
  void SetSafetyArea(engine::Vector2 area);
  void RefreshResolution();
  // Chooses the orthographic size for the design area on this screen.
  void SetCameraSize(engine::Vector2 areaSize);
  // Half extents (units) and pixel size of the visible game area.
  engine::Vector2 GetRealGameSize() const;
  engine::Vector2 GetRealGameResolution() const;
  // Viewport bars around the game area of these half extents.
  void SetViewportRect(engine::Vector2 gameSize);

  float cameraOrthograpicSize() const { return _cameraOrthograpicSize; }
  float cameraOrthograpicSizeWidth() const { return _cameraOrthograpicSizeWidth; }

 private:
  engine::Ref<engine::Camera> _camera;
  engine::Vector2 _deviceSafetyArea{};
  engine::Vector2 _gameRealSize{};
  float _cameraOrthograpicSize = 0.0f;
  float _cameraOrthograpicSizeWidth = 0.0f;
};

// The screen in pixels; false while either side is 0 (a minimised window).
bool ReadScreenSize(float& width, float& height);

}  // namespace Pavix::Module::Resolution
