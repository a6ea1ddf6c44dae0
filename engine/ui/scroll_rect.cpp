/*
 * Scrolls by measuring the content and the view as boxes in the view's local space and moving the
 * content's anchored position. Offset is the shared step: it gives the correction that brings the
 * content back over the view, which dragging, springing back and clamping each apply in their own
 * way. OnBeginDrag records the starting points that OnDrag measures from, and LateUpdate glides or
 * springs the content once the drag is over. LateUpdate also estimates the velocity during a drag
 * and reports changes by comparing with the values it stored last time.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {

float& On(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

// Turns a pull past the edge into a shorter one that nears viewSize but does not reach it, keeping
// the sign: 100 past the edge of a view of 100 gives (1 - 1 / 1.55) * 100, about 35.
float RubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1.0f - 1.0f / (std::fabs(over) * 0.55f / viewSize + 1.0f)) * viewSize * Mathf::Sign(over);
}

// Critically damped spring towards `target` over about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * exp;
  float out = target + (change + temp) * exp;
  // A step that would pass the target lands on it with zero speed, so the spring doesn't swing
  // back and forth.
  if ((target - current > 0.0f) == (out > target)) {
    out = target;
    speed = dt > 0 ? (out - target) / dt : 0.0f;
  }
  return out;
}

}  // namespace

RectTransform* ScrollRect::ViewRect() const {
  if (RectTransform* v = viewport.Get()) return v;
  return dynamic_cast<RectTransform*>(transform());
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  const RectTransform* v = ViewRect();
  const Rect r = v ? v->rect() : Rect{};
  return {{r.x, r.y}, {r.xMax(), r.yMax()}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
  const RectTransform* c = content.Get();
  const RectTransform* v = ViewRect();
  if (!c || !v) return {};
  Vector3 corners[4];
  c->GetWorldCorners(corners);
  // Starting inside out lets the first corner set both ends; taking all four corners also covers
  // rotated or scaled content.
  Bounds b{{Mathf::Infinity, Mathf::Infinity}, {-Mathf::Infinity, -Mathf::Infinity}};
  for (const Vector3& w : corners) {
    const Vector3 p = v->InverseTransformPoint(w);
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  // Content smaller than the view counts as the view's size, grown about its pivot.
  const Bounds view = ViewBounds();
  for (int a = 0; a < 2; ++a) {
    // With a view 100 high, content 60 high and pivot y 1, the excess of 40 all goes below, so the
    // top edge stays put.
    const float excess = (At(view.max, a) - At(view.min, a)) - (At(b.max, a) - At(b.min, a));
    if (excess > 0) {
      const float pivot = At(c->pivot(), a);
      On(b.min, a) -= excess * pivot;
      On(b.max, a) += excess * (1.0f - pivot);
    }
  }
  return b;
}

Vector2 ScrollRect::Offset(Vector2 delta) const {
  Vector2 offset{};
  if (movementType == MovementType::Unrestricted) return offset;
  const Bounds view = ViewBounds();
  Bounds b = ContentBounds();
  for (int a = 0; a < 2; ++a) {
    if (!(a == 0 ? horizontal : vertical)) continue;
    const float lo = At(b.min, a) + At(delta, a), hi = At(b.max, a) + At(delta, a);
    // The content box is at least as large as the view, so at most one edge can have come inside
    // it. For a view 0..100, content -50..150 and delta 70, lo is 20 and the correction is -20.
    if (lo > At(view.min, a)) On(offset, a) = At(view.min, a) - lo;
    else if (hi < At(view.max, a)) On(offset, a) = At(view.max, a) - hi;
  }
  return offset;
}

bool ScrollRect::PointerLocal(const PointerEventData& e, Vector2& local) const {
  const RectTransform* v = ViewRect();
  const Canvas* canvas = GetComponentInParent<Canvas>();
  return v && canvas && canvas->ScreenToLocal(*v, e.position, local);
}

void ScrollRect::SetContentPosition(Vector2 p) {
  RectTransform* c = content.Get();
  if (!c) return;
  Vector2 cur = c->anchoredPosition();
  if (!horizontal) p.x = cur.x;
  if (!vertical) p.y = cur.y;
  // Skips the write when nothing moves, for instance when the only change was on a locked axis.
  if (p == cur) return;
  c->SetAnchoredPosition(p);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content) return;
  if (!PointerLocal(e, pointerStart_)) return;
  contentStart_ = content->anchoredPosition();
  // Taking hold of gliding content stops it.
  velocity_ = {};
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  Vector2 local;
  if (!dragging_ || !content || !PointerLocal(e, local)) return;
  // Measured from the start of the drag rather than added up per event, so the rubber shortening
  // doesn't build up.
  Vector2 pos = contentStart_ + (local - pointerStart_);
  // Offset expects a shift from where the content is now, not from where the drag began.
  const Vector2 offset = Offset(pos - content->anchoredPosition());
  // This puts the content exactly at the edge; Elastic then gives part of the pull back. In a view
  // of 100, 20 past the edge shows as about 9.9.
  pos += offset;
  if (movementType == MovementType::Elastic) {
    const Bounds view = ViewBounds();
    for (int a = 0; a < 2; ++a)
      if (At(offset, a) != 0) On(pos, a) -= RubberDelta(At(offset, a), At(view.max, a) - At(view.min, a));
  }
  SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button == PointerEventData::InputButton::Left) dragging_ = false;
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.Get();
  if (!c) return;
  const float dt = Engine::Current()->time().unscaledDeltaTime;
  const Vector2 offset = Offset({});
  if (!dragging_ && dt > 0 && (offset != Vector2{} || velocity_ != Vector2{})) {
    Vector2 pos = c->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
      if (movementType == MovementType::Elastic && At(offset, a) != 0) {
        float speed = At(velocity_, a);
        On(pos, a) = SmoothDamp(At(pos, a), At(pos, a) + At(offset, a), speed, elasticity, dt);
        On(velocity_, a) = std::fabs(speed) < 1.0f ? 0.0f : speed;
      } else if (inertia) {
        // Raising the rate to dt makes the slowing independent of the frame rate: at 0.135, 13.5%
        // of the speed is left after one second and about 37% after half a second.
        On(velocity_, a) *= std::pow(decelerationRate, dt);
        if (std::fabs(At(velocity_, a)) < 1.0f) On(velocity_, a) = 0.0f;
        On(pos, a) += At(velocity_, a) * dt;
      } else {
        On(velocity_, a) = 0.0f;
      }
    }
    if (movementType == MovementType::Clamped) pos += Offset(pos - c->anchoredPosition());
    SetContentPosition(pos);
  }
  const Vector2 now = c->anchoredPosition();
  if (dragging_ && inertia && dt > 0 && hasPrevious_) {
    const Vector2 v = (now - previous_) / dt;
    // Blends in the latest speed, by 20% at a dt of 0.02, so one uneven frame doesn't decide the
    // glide after the release.
    velocity_ = Vector2::Lerp(velocity_, v, dt * 10.0f);
  }
  // The value also changes when the content or the view is resized (a list that
  // grew), as the usual scroll views report it.
  const Vector2 sizes[2] = {c->rect().size(), ViewRect() ? ViewRect()->rect().size() : Vector2{}};
  // The first pass only records values, as there is nothing to compare with yet.
  if (hasPrevious_ && (now != previous_ || sizes[0] != previousSizes_[0] || sizes[1] != previousSizes_[1]))
    onValueChanged.Invoke(normalizedPosition());
  // Stores the position read before the event, so a move made by a listener is reported in the
  // next LateUpdate.
  previous_ = now;
  previousSizes_[0] = sizes[0];
  previousSizes_[1] = sizes[1];
  hasPrevious_ = true;
}

Vector2 ScrollRect::normalizedPosition() const {
  const Bounds view = ViewBounds(), b = ContentBounds();
  Vector2 out;
  for (int a = 0; a < 2; ++a) {
    const float hidden = (At(b.max, a) - At(b.min, a)) - (At(view.max, a) - At(view.min, a));
    // A view of 0..100 over content -50..150 hides 100 and gives 50 / 100 = 0.5. With nothing
    // hidden the division is skipped and the result is 0 or 1.
    On(out, a) = hidden > 1e-4f ? (At(view.min, a) - At(b.min, a)) / hidden : (At(view.min, a) > At(b.min, a) ? 1.0f : 0.0f);
  }
  return out;
}

void ScrollRect::SetNormalizedAxis(int axis, float value) {
  RectTransform* c = content.Get();
  if (!c) return;
  const Bounds view = ViewBounds(), b = ContentBounds();
  const float hidden = (At(b.max, axis) - At(b.min, axis)) - (At(view.max, axis) - At(view.min, axis));
  // The inverse of normalizedPosition: with 100 hidden, value 0.25 wants the content's minimum 25
  // below the view's. The value isn't clamped, and the write bypasses SetContentPosition, so it
  // also moves an axis locked for dragging.
  const float wantMin = At(view.min, axis) - value * hidden;
  Vector2 pos = c->anchoredPosition();
  On(pos, axis) += wantMin - At(b.min, axis);
  c->SetAnchoredPosition(pos);
  velocity_ = {};
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
  SetNormalizedAxis(0, p.x);
  SetNormalizedAxis(1, p.y);
}

}  // namespace engine::ui
