/*
 * Finds the enabled cameras and converts points between world, view, viewport and target pixels.
 * The chain is world to view (position and rotation), view to clip (projection), clip to pixels
 * (viewport rectangle), and worldToPixelsMatrix joins the three. The inverse direction is computed
 * directly from the size or field of view instead of inverting that matrix, so a change to the
 * projection has to be made in ScreenToWorldPoint as well.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/render_service.h"
#include "engine/render/screen.h"

namespace engine {

// Searches in depth order, so of several tagged cameras the one with the lowest depth is returned.
Camera* Camera::main() {
  for (Camera* c : allCameras())
    if (c->gameObject()->CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  if (!Engine::Current()) return out;
  for (Camera* c : FindObjectsOfType<Camera>())
    if (c->isActiveAndEnabled()) out.push_back(c);
  // The stable sort keeps cameras of equal depth in the order they were found.
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
  return out;
}

int Camera::targetWidth() const { return target_ ? target_->width() : Screen::width(); }
int Camera::targetHeight() const { return target_ ? target_->height() : Screen::height(); }

Rect Camera::pixelRect() const {
  // Clamping the edges, not the width, cuts off what hangs outside the target: x -0.25 with width
  // 0.5 leaves 0 to 0.25, a quarter of the width.
  float x0 = Mathf::Clamp01(rect_.x), y0 = Mathf::Clamp01(rect_.y);
  float x1 = Mathf::Clamp01(rect_.xMax()), y1 = Mathf::Clamp01(rect_.yMax());
  float w = static_cast<float>(targetWidth()), h = static_cast<float>(targetHeight());
  return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
  Rect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  Transform* t = transform();
  // The object's scale is left out on purpose of the matrix: a scaled camera object doesn't zoom
  // the view, and ScreenToWorldPoint ignores scale too.
  return Matrix4x4::TRS(t->position(), t->rotation(), {1, 1, 1}).Inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
  Matrix4x4 p;
  // A far plane that isn't beyond the near one is replaced by near + 1, since f - n is a divisor
  // below.
  const float n = near_, f = far_ > near_ ? far_ : near_ + 1.0f, a = aspect();
  if (orthographic_) {
    float size = std::fabs(orthoSize_) > 1e-6f ? orthoSize_ : 1e-6f;
    p.at(0, 0) = 1.0f / (size * a);
    p.at(1, 1) = 1.0f / size;
    p.at(2, 2) = 2.0f / (f - n);
    // Maps near to -1 and far to 1: with n = 1 and f = 3 the depth is z - 2.
    p.at(2, 3) = -(f + n) / (f - n);
  } else {
    float fov = std::clamp(fov_, 1e-3f, 179.0f);
    float k = 1.0f / std::tan(fov * 0.5f * Mathf::Deg2Rad);
    p.at(0, 0) = k / a;
    p.at(1, 1) = k;
    p.at(2, 2) = (f + n) / (f - n);
    p.at(2, 3) = -2.0f * f * n / (f - n);
    // w becomes the view-space z, so the later divide shrinks things with distance; behind the
    // camera w is negative.
    p.at(3, 2) = 1.0f;
    p.at(3, 3) = 0.0f;
  }
  return p;
}

Matrix4x4 Camera::worldToPixelsMatrix() const {
  Rect r = pixelRect();
  Matrix4x4 v;
  // Scales -1..1 to the viewport: x 100 and width 800 take -1 to 100 and 1 to 900.
  v.at(0, 0) = r.width * 0.5f;
  v.at(0, 3) = r.x + r.width * 0.5f;
  v.at(1, 1) = r.height * 0.5f;
  v.at(1, 3) = r.y + r.height * 0.5f;
  return v * projectionMatrix() * worldToCameraMatrix();
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  // z comes from view space, not from the projected depth, so that the result can be passed back
  // to ScreenToWorldPoint.
  Vector3 c = worldToCameraMatrix().MultiplyPoint3x4(world);
  Vector4 p = worldToPixelsMatrix() * Vector4{world.x, world.y, world.z, 1.0f};
  float w = std::fabs(p.w) > 1e-12f ? p.w : 1e-12f;
  return {p.x / w, p.y / w, c.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  Rect r = pixelRect();
  // Undoes the viewport scaling; a viewport with no size yields its centre, 0.
  float nx = r.width > 0 ? (screen.x - r.x) / r.width * 2.0f - 1.0f : 0.0f;
  float ny = r.height > 0 ? (screen.y - r.y) / r.height * 2.0f - 1.0f : 0.0f;
  Vector3 local;
  if (orthographic_) {
    local = {nx * orthoSize_ * aspect(), ny * orthoSize_, screen.z};
  } else {
    float t = std::tan(std::clamp(fov_, 1e-3f, 179.0f) * 0.5f * Mathf::Deg2Rad);
    // Half the visible height at distance z is t * z: at 90 degrees t is 1, so ny 0.5 at z 10 lies
    // 5 units up.
    local = {nx * t * aspect() * screen.z, ny * t * screen.z, screen.z};
  }
  Transform* tr = transform();
  return tr->position() + tr->rotation() * local;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const { return ScreenToViewportPoint(WorldToScreenPoint(world)); }
Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const { return ScreenToWorldPoint(ViewportToScreenPoint(vp)); }

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  Rect r = pixelRect();
  return {r.width > 0 ? (s.x - r.x) / r.width : 0.0f, r.height > 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
  Vector3 origin = ScreenToWorldPoint({screen.x, screen.y, near_});
  // Orthographic rays are all parallel to the forward axis. Perspective rays fan out from the
  // camera's position through the near-plane point, which needs a near distance above zero to have
  // a direction.
  Vector3 dir = orthographic_ ? transform()->rotation() * Vector3{0, 0, 1} : (origin - transform()->position()).Normalized();
  return {origin, dir};
}

Ray Camera::ViewportPointToRay(Vector3 vp) const { return ScreenPointToRay(ViewportToScreenPoint(vp)); }

void Camera::Render() {
  if (RenderService* rs = CurrentRenderService()) rs->RenderCamera(*this);
}

}  // namespace engine
