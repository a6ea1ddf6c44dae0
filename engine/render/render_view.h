// RenderView: what a renderer needs to know about the camera it is drawn for.
//
// Built by the render service for each camera (or for the screen-overlay pass,
// where world units are target pixels) and handed to Renderer::AppendDraws.
// Plain data; valid for one call.
#pragma once

#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace engine {

class Camera;

struct RenderView {
  const Camera* camera = nullptr;  // null: screen-overlay pass (world units are pixels)
  int targetWidth = 0;
  int targetHeight = 0;
  Rect viewport;                   // pixels of the target the camera draws into
  Matrix4x4 worldToPixels;         // world -> (pixel x, pixel y, depth, w), before the divide
  Vector3 cameraPosition;
  Vector3 cameraForward{0, 0, 1};
  Vector3 cameraRight{1, 0, 0};
  Vector3 cameraUp{0, 1, 0};
  bool orthographic = true;

  // Target pixels of a world point; false when it lies behind the camera.
  bool ToPixels(Vector3 world, Vector2& out) const;
  // The map from a plane of an object (its local x-y plane, z = 0) to target pixels.
  Homography PlaneToPixels(const Matrix4x4& localToWorld) const;
  // Texels `source` drawn over `localRect` of the object's plane (flips mirror the
  // texture inside the rect). False when the quad is behind the camera or degenerate.
  bool QuadTransform(const Matrix4x4& localToWorld, Rect localRect, Rect source, bool flipX, bool flipY,
                     Homography& out) const;
  // True when every corner of `source` maps in front of the camera (w > 0).
  static bool InFront(const Homography& texelsToPixels, Rect source);
  // Distance along the camera's forward axis (sorting: farther draws first).
  float Depth(Vector3 world) const { return Vector3::Dot(world - cameraPosition, cameraForward); }
  ClipRect viewportClip() const;
};

}  // namespace engine
