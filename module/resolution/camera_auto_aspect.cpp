/*
 * Fits the camera to a safety area on a screen of any aspect, and keeps the game's picture between
 * MIN_ASPECT and MAX_ASPECT with a centred viewport. The camera size comes first, then the real
 * game size and resolution, which are shared through ResolutionManager, and last the viewport.
 * World sizes here are half extents, as orthographic sizes are.
 */
#include "module/resolution/camera_auto_aspect.h"

#include "engine/render/screen.h"
#include "module/resolution/resolution_manager.h"

namespace Pavix::Module::Resolution {

using engine::Vector2;
using RM = ResolutionManager;

bool ReadScreenSize(float& width, float& height) {
  width = static_cast<float>(engine::Screen::width());
  height = static_cast<float>(engine::Screen::height());
  // False for a screen with no width or height; callers then leave early and never divide by zero.
  return width > 0.0f && height > 0.0f;
}

void CameraAutoAspect::Awake() {
  _camera = engine::Ref<engine::Camera>(GetComponent<engine::Camera>());
  if (!_camera) engine::LogWarning("MODULE: CameraAutoAspect on \"" + name() + "\" has no Camera");
  // Must precede the refresh, which reads the stored area.
  SetSafetyArea({static_cast<float>(RM::DEFAULT_SAFETY_AREA_WIDTH), static_cast<float>(RM::DEFAULT_SAFETY_AREA_HEIGHT)});
  RefreshResolution();
}

void CameraAutoAspect::Update() {
  if (isRefreshPerUpdate) RefreshResolution();
}

// Takes effect on the camera at the next RefreshResolution.
void CameraAutoAspect::SetSafetyArea(Vector2 area) {
  _deviceSafetyArea = area;
  RM::Instance()->currentSafetyArea = area;
}

void CameraAutoAspect::RefreshResolution() {
  float w = 0.0f, h = 0.0f;
  if (!ReadScreenSize(w, h)) return;
  // Sets the two half extents that GetRealGameSize and SetViewportRect read, so it must run first.
  SetCameraSize(_deviceSafetyArea);
  _gameRealSize = GetRealGameSize();
  RM::Instance()->SetGameRealSize(_gameRealSize);
  RM::Instance()->SetGameRealResolution(GetRealGameResolution());
  SetViewportRect(_gameRealSize);
}

void CameraAutoAspect::SetCameraSize(Vector2 area) {
  float w = 0.0f, h = 0.0f;
  if (!ReadScreenSize(w, h)) return;
  const float a = w / h;
  // Screens at or below the default aspect fit the area's width, wider ones its height. If PPU
  // were 100, an area 1000 wide at aspect 0.5 would give 1000 / 100 * 0.5 / 0.5 = 10, and a half
  // width of 5.
  float size = RM::DEFAULT_ASPECT >= a ? area.x / RM::PPU * 0.5f / a : area.y / RM::PPU * 0.5f;
  if (engine::Camera* cam = _camera.Get()) cam->SetOrthographicSize(size);
  _cameraOrthograpicSize = size;
  _cameraOrthograpicSizeWidth = a * size;
}

Vector2 CameraAutoAspect::GetRealGameSize() const {
  float w = 0.0f, h = 0.0f;
  if (!ReadScreenSize(w, h)) return _gameRealSize;
  const float a = w / h;
  // Too wide a screen has its width cut to MAX_ASPECT; too narrow a one has its height cut to
  // MIN_ASPECT.
  if (a > RM::MAX_ASPECT) return {_cameraOrthograpicSize * RM::MAX_ASPECT, _cameraOrthograpicSize};
  if (a < RM::MIN_ASPECT) return {_cameraOrthograpicSizeWidth, _cameraOrthograpicSizeWidth / RM::MIN_ASPECT};
  return {_cameraOrthograpicSizeWidth, _cameraOrthograpicSize};
}

Vector2 CameraAutoAspect::GetRealGameResolution() const {
  float w = 0.0f, h = 0.0f;
  if (!ReadScreenSize(w, h)) return RM::Instance()->GameRealResolution();
  const float a = w / h;
  if (a > RM::MAX_ASPECT) return {RM::MAX_ASPECT * h, h};
  if (a < RM::MIN_ASPECT) return {w, w / RM::MIN_ASPECT};
  return {w, h};
}

void CameraAutoAspect::SetViewportRect(Vector2 gameSize) {
  float w = 0.0f, h = 0.0f;
  if (!ReadScreenSize(w, h) || _cameraOrthograpicSize <= 0.0f || _cameraOrthograpicSizeWidth <= 0.0f) return;
  engine::Camera* cam = _camera.Get();
  if (!cam) return;
  // The share of the screen the game fills. If MAX_ASPECT were 1.5, a screen of aspect 2 would
  // give 0.75, with a margin of 0.125 on each side.
  const float vw = gameSize.x / _cameraOrthograpicSizeWidth;
  const float vh = gameSize.y / _cameraOrthograpicSize;
  cam->SetRect({(1.0f - vw) / 2.0f, (1.0f - vh) / 2.0f, vw, vh});
  // The cut viewport has aspect MIN_ASPECT, not w / h, so the size is worked out again for it.
  // Otherwise the taller full-screen size would show more than the area's width.
  if (RM::MIN_ASPECT >= w / h) cam->SetOrthographicSize(_deviceSafetyArea.x / RM::PPU * 0.5f / RM::MIN_ASPECT);
}

}  // namespace Pavix::Module::Resolution
