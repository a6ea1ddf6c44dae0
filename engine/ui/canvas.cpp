/*
 * Places a screen-space canvas over its view and collects the draws of its graphics. Camera use,
 * render space and event camera are settled by the outermost enabled canvas, while Place reads
 * this canvas's own renderMode. Place puts the scale into the transform, so the point conversions
 * and the mask clips need only the transform matrices and the camera. Enabling and disabling enter
 * and remove the canvas in the current UiSystem, if there is one.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/canvas_walker.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {
namespace {

// A disabled canvas counts as none, so the walks up the parents pass through it.
Canvas* EnabledCanvasOn(const Transform* t) {
  Canvas* c = t->gameObject()->GetComponent<Canvas>();
  return c && c->enabled() ? c : nullptr;
}

// Pixel bounds of a mask's padded rectangle on the target.
ClipRect MaskClip(const RectMask2D& m, const RenderView& view) {
  const Rect r = m.clipRect();
  const Matrix4x4 toWorld = m.transform()->localToWorldMatrix();
  // The box starts inverted, so the first corner sets every side; a rotated mask needs all four
  // corners.
  float x0 = Mathf::Infinity, y0 = Mathf::Infinity, x1 = -Mathf::Infinity, y1 = -Mathf::Infinity;
  for (Vector2 p : {Vector2{r.x, r.y}, Vector2{r.x, r.yMax()}, Vector2{r.xMax(), r.yMax()}, Vector2{r.xMax(), r.y}}) {
    Vector2 px;
    if (!view.ToPixels(toWorld.MultiplyPoint3x4(p), px)) return {};
    x0 = std::min(x0, px.x); y0 = std::min(y0, px.y); x1 = std::max(x1, px.x); y1 = std::max(y1, px.y);
  }
  // Tested on the local size, because min and max would turn a negative width into a positive box.
  if (r.width <= 0 || r.height <= 0) return {};
  return {static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)), static_cast<int>(std::lround(x1)),
          static_cast<int>(std::lround(y1))};
}

}  // namespace

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform()->parent(); t; t = t->parent())
    if (EnabledCanvasOn(t)) return false;
  return true;
}

Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  // Climbs on after a hit, so the outermost enabled canvas wins; with none above, this canvas is
  // its own root.
  for (const Transform* t = transform()->parent(); t; t = t->parent())
    if (Canvas* c = EnabledCanvasOn(t)) root = c;
  return root;
}

bool Canvas::drawsItself() const { return overrideSorting || isRootCanvas(); }

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

bool Canvas::usesCamera() const {
  const Canvas* root = rootCanvas();
  // ScreenSpaceCamera without a live camera falls back to the overlay path.
  return root->renderMode == RenderMode::WorldSpace || (root->renderMode == RenderMode::ScreenSpaceCamera && root->worldCamera);
}

Camera* Canvas::eventCamera() const {
  const Canvas* root = rootCanvas();
  if (!usesCamera()) return nullptr;
  // Only a world-space root gets past this line, since usesCamera already requires a camera in
  // ScreenSpaceCamera mode.
  if (Camera* c = root->worldCamera.Get()) return c;
  return Camera::main();
}

RenderSpace Canvas::renderSpace() const { return usesCamera() ? RenderSpace::World : RenderSpace::ScreenOverlay; }

Vector3 Canvas::sortingPoint() const { return transform()->position(); }

void Canvas::OnEnable() {
  if (UiSystem* ui = UiSystem::Current()) ui->AddCanvas(this);
}

void Canvas::OnDisable() {
  if (UiSystem* ui = UiSystem::Current()) ui->RemoveCanvas(this);
}

void Canvas::Place(Vector2 screen) {
  RectTransform* rt = rectTransform();
  if (!rt || renderMode == RenderMode::WorldSpace) { scale_ = 1.0f; return; }
  const CanvasScaler* scaler = gameObject()->GetComponent<CanvasScaler>();
  Camera* cam = renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.Get() : nullptr;
  Rect pixels{0, 0, screen.x, screen.y};
  if (cam) pixels = cam->pixelRect();
  scale_ = scaler && scaler->enabled() ? scaler->ScaleFor({pixels.width, pixels.height}) : 1.0f;
  // The scale is a divisor below, so zero, negative and non-finite results become 1.
  if (scale_ <= 0.0f || !std::isfinite(scale_)) scale_ = 1.0f;
  rt->SetAnchorMin({0.5f, 0.5f});
  rt->SetAnchorMax({0.5f, 0.5f});
  rt->SetPivot({0.5f, 0.5f});
  // 1920x1080 pixels at scale 1.5 give a canvas of 1280x720 units.
  rt->SetSizeDelta({pixels.width / scale_, pixels.height / scale_});
  float worldScale = scale_;
  if (cam) {
    const float h = std::max(1.0f, pixels.height);
    // Visible world height over pixel height: orthographic size 5 on 1000 pixels gives 0.01 units
    // per pixel, so at scale_ 2 a canvas unit spans 0.02. In perspective the height is taken at
    // planeDistance.
    const float unitsPerPixel = cam->orthographic() ? 2.0f * cam->orthographicSize() / h
                                                    : 2.0f * planeDistance * std::tan(cam->fieldOfView() * 0.5f * Mathf::Deg2Rad) / h;
    worldScale = unitsPerPixel * scale_;
    const Transform* ct = cam->transform();
    rt->SetRotation(ct->rotation());
    rt->SetPosition(ct->position() + ct->TransformDirection({0, 0, 1}) * planeDistance);
  } else {
    rt->SetRotation(Quaternion::Identity());
    // In overlay a world unit is a pixel; centring at half the size puts the lower left corner at
    // the origin.
    rt->SetPosition({pixels.width * 0.5f, pixels.height * 0.5f, 0.0f});
  }
  const Vector3 parentScale = rt->parent() ? rt->parent()->lossyScale() : Vector3::One();
  const auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
  // Divides out the parent's scale: 2 under a parent of 4 becomes 0.5. A zero parent axis leaves
  // the value undivided.
  rt->SetLocalScale({div(worldScale, parentScale.x), div(worldScale, parentScale.y), div(1.0f, parentScale.z)});
}

bool Canvas::ScreenToLocal(const RectTransform& rect, Vector2 screen, Vector2& local, const Camera* camera) const {
  if (!camera) camera = eventCamera();
  // A rect shrunk to nothing on an axis has no inside (and no inverse).
  const Vector3 scale = rect.lossyScale();
  if (scale.x == 0.0f || scale.y == 0.0f) return false;
  Vector3 world;
  if (!RectTransformUtility::ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
  const Vector3 p = rect.InverseTransformPoint(world);
  local = {p.x, p.y};
  return true;
}

bool Canvas::LocalToScreen(const RectTransform& rect, Vector2 local, Vector2& screen) const {
  const Vector3 world = rect.TransformPoint({local.x, local.y, 0.0f});
  if (Camera* cam = eventCamera()) {
    const Vector3 s = cam->WorldToScreenPoint(world);
    screen = {s.x, s.y};
    // A point behind the camera still fills `screen`, but returns false.
    return s.z >= 0.0f;
  }
  screen = {world.x, world.y};
  return true;
}

void Canvas::AppendDraws(const RenderView& view, DrawList& out) {
  if (!drawsItself()) return;
  const Canvas* root = rootCanvas();
  if (root->renderMode == RenderMode::ScreenSpaceCamera && root->worldCamera && view.camera != root->worldCamera.Get()) return;
  // Must precede the walk, which reads the laid-out rectangles.
  if (UiSystem* ui = UiSystem::Current()) ui->EnsureLaidOut();
  WalkCanvas(*this, [&](Graphic& g, const WalkState& st) {
    UiDrawContext ctx{view, out, st.alpha, false, {}};
    for (const RectMask2D* m : st.masks) {
      const ClipRect c = MaskClip(*m, view);
      // Nested masks narrow the clip: 0..100 and 50..150 leave 50..100. hasClip keeps the first
      // mask from being intersected with an unset clip.
      ctx.clip = ctx.hasClip ? ctx.clip.Intersect(c) : c;
      ctx.hasClip = true;
    }
    if (ctx.hasClip && ctx.clip.empty()) return;
    g.Draw(ctx);
  });
}

}  // namespace engine::ui
