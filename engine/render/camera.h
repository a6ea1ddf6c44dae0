// Camera: looks along its object's forward axis (+z at identity rotation) and
// draws the renderers whose object layer is in its culling mask.
//
// Orthographic (the default): orthographicSize is half the visible height in
// units. Perspective: fieldOfView is the vertical angle in degrees, changeable
// every frame. The viewport rect (0..1 fractions of the target) places the view;
// the area outside it is left as it was, which gives bars when the scene clears
// the screen first. Cameras draw in order of depth (lower first) into their target
// texture, or into the screen frame when they have none; clear flags decide what
// is cleared first (solid colour: the viewport to the background colour; depth
// or nothing: nothing, since there is no depth buffer).
//
// Screen points are pixels with a bottom-left origin (as pointer positions are
// given) and z the distance from the camera in units. Render() draws the camera
// once, at once, into its target (the photo capture does so). Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"
#include "engine/render/texture.h"

namespace engine {

struct Ray {
  Vector3 origin;
  Vector3 direction{0, 0, 1};  // unit length
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
 public:
  // The first enabled camera tagged "MainCamera" on an active object; null when none.
  static Camera* main();
  // Every enabled camera on an active object, in order of depth.
  static std::vector<Camera*> allCameras();

  bool orthographic() const { return orthographic_; }
  void SetOrthographic(bool o) { orthographic_ = o; }
  float orthographicSize() const { return orthoSize_; }
  void SetOrthographicSize(float s) { orthoSize_ = s; }
  float fieldOfView() const { return fov_; }
  void SetFieldOfView(float degrees) { fov_ = degrees; }
  float nearClipPlane() const { return near_; }
  void SetNearClipPlane(float n) { near_ = n; }
  float farClipPlane() const { return far_; }
  void SetFarClipPlane(float f) { far_ = f; }

  Rect rect() const { return rect_; }  // viewport, 0..1 of the target
  void SetRect(Rect r) { rect_ = r; }
  Rect pixelRect() const;               // viewport in target pixels
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;                 // viewport width / height in pixels

  int cullingMask() const { return cullingMask_; }
  void SetCullingMask(int m) { cullingMask_ = m; }
  float depth() const { return depth_; }
  void SetDepth(float d) { depth_ = d; }
  CameraClearFlags clearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags f) { clearFlags_ = f; }
  Color backgroundColor() const { return background_; }
  void SetBackgroundColor(Color c) { background_ = c; }
  std::shared_ptr<RenderTexture> targetTexture() const { return target_; }
  void SetTargetTexture(std::shared_ptr<RenderTexture> t) { target_ = std::move(t); }

  Matrix4x4 worldToCameraMatrix() const;  // view space looks along +z
  Matrix4x4 projectionMatrix() const;     // view space -> clip space (-1..1)
  // World -> (target pixel x, pixel y, depth, w) before the divide.
  Matrix4x4 worldToPixelsMatrix() const;

  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  Ray ScreenPointToRay(Vector3 screen) const;
  Ray ViewportPointToRay(Vector3 viewport) const;

  // Draws this camera now into its target texture (or the screen frame).
  void Render();

 private:
  int targetWidth() const;
  int targetHeight() const;
  bool orthographic_ = true;
  float orthoSize_ = 5.0f;
  float fov_ = 60.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  Rect rect_{0, 0, 1, 1};
  int cullingMask_ = -1;
  float depth_ = 0.0f;
  CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
  Color background_{0.19f, 0.30f, 0.47f, 1.0f};
  std::shared_ptr<RenderTexture> target_;
};

}  // namespace engine

QV_ENUM_NAMES(engine::CameraClearFlags, {"Skybox", engine::CameraClearFlags::Skybox},
              {"SolidColor", engine::CameraClearFlags::SolidColor}, {"Depth", engine::CameraClearFlags::Depth},
              {"Nothing", engine::CameraClearFlags::Nothing});
