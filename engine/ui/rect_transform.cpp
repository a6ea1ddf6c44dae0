/*
 * Derives the local position from anchors, pivot, anchored position and size delta, and turns
 * positions written from outside back into anchored ones. Setters follow one order: Sync() adopts
 * pending outside changes, the field changes, then Apply() writes the position and records it. A
 * local position that differs from that record is taken as an outside write. When the rectangle
 * changed, Apply() also passes the old one down to the children, which apply themselves in turn.
 */
#include "engine/ui/rect_transform.h"

#include "engine/ui/ui_system.h"

namespace engine::ui {
namespace {

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

RectTransform::RectTransform() {
  WatchLocalPosition();
  writtenLocal_ = localPosition_;
  lastRect_ = rect();
}

Rect RectTransform::ParentRect() const {
  const auto* p = dynamic_cast<const RectTransform*>(parent());
  return p ? p->rect() : Rect{};
}

// The pivot picks the point between the two anchors: in a parent 200 wide starting at 0, anchors
// 0.25 and 0.75 with pivot 0.5 give 50, 150 and so 100.
Vector2 RectTransform::AnchorReference(const Rect& parent) const {
  const Vector2 origin{parent.x, parent.y};
  const Vector2 lo = origin + Mul(anchorMin_, parent.size());
  const Vector2 hi = origin + Mul(anchorMax_, parent.size());
  return lo + Mul(hi - lo, pivot_);
}

Rect RectTransform::rect() const {
  const Vector2 size = Mul(ParentRect().size(), anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::Apply() {
  const Rect old = lastRect_;
  const Vector2 ref = AnchorReference(ParentRect());
  // The flag keeps OnLocalPositionSet() from taking this write for an outside one, which would
  // call Apply() again.
  writing_ = true;
  Transform::SetLocalPosition({ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, localPosition_.z});
  writing_ = false;
  writtenLocal_ = localPosition_;
  writtenParent_ = parent();
  lastRect_ = rect();
  const bool resized = !(lastRect_ == old);
  // A plain move stops here, since children are placed relative to this pivot. A pivot change goes
  // on, because it shifts the rectangle's origin.
  if (!resized) return;
  UiSystem::MarkLayoutChanged();  // sizes feed the layout pass
  NotifyChildren(old);
}

void RectTransform::NotifyChildren(const Rect& oldRect) {
  for (Transform* c : children())
    if (auto* rt = dynamic_cast<RectTransform*>(c)) rt->OnParentRectChanged(oldRect);
}

void RectTransform::AdoptOutsideChanges(const Rect& parentAtWrite) {
  const Vector2 ref = AnchorReference(parentAtWrite);
  anchoredPosition_ = {localPosition_.x - ref.x, localPosition_.y - ref.y};
  Apply();
}

void RectTransform::OnParentRectChanged(const Rect& oldParentRect) {
  // A pending outside write was made against the old parent rectangle and must be measured there.
  // If the anchor reference moves from 50 to 100, a local 70 becomes anchored 20 and then local
  // 120; measured against the new one it would stay at 70.
  if (!(localPosition_ == writtenLocal_)) AdoptOutsideChanges(oldParentRect);
  else Apply();
}

void RectTransform::Sync() {
  // An outside write wins over a new parent; adopting it also records that parent through Apply().
  if (!(localPosition_ == writtenLocal_)) AdoptOutsideChanges(ParentRect());
  else if (parent() != writtenParent_) Apply();
}

void RectTransform::OnLocalPositionSet() {
  if (!writing_) AdoptOutsideChanges(ParentRect());
}

Vector2 RectTransform::anchoredPosition() const {
  // A const getter cannot adopt an outside write, so it returns the value that adopting would
  // store.
  if (localPosition_ == writtenLocal_) return anchoredPosition_;
  const Vector2 ref = AnchorReference(ParentRect());
  return {localPosition_.x - ref.x, localPosition_.y - ref.y};
}

Vector3 RectTransform::anchoredPosition3D() const {
  const Vector2 a = anchoredPosition();
  return {a.x, a.y, localPosition_.z};
}

// Without Sync() first, a pending outside position would be lost when Apply() overwrites it from
// the stored anchored position.
void RectTransform::SetAnchorMin(Vector2 v) { Sync(); anchorMin_ = v; Apply(); }
void RectTransform::SetAnchorMax(Vector2 v) { Sync(); anchorMax_ = v; Apply(); }
void RectTransform::SetPivot(Vector2 v) { Sync(); pivot_ = v; Apply(); }
void RectTransform::SetAnchoredPosition(Vector2 v) { Sync(); anchoredPosition_ = v; Apply(); }
void RectTransform::SetSizeDelta(Vector2 v) { Sync(); sizeDelta_ = v; Apply(); }

void RectTransform::SetAnchoredPosition3D(Vector3 v) {
  Sync();
  anchoredPosition_ = {v.x, v.y};
  localPosition_.z = v.z;
  Apply();
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta_, pivot_); }
Vector2 RectTransform::offsetMax() const { return anchoredPosition() + Mul(sizeDelta_, Vector2{1, 1} - pivot_); }

// Moves the lower-left corner and leaves the upper-right in place. With anchored 10, delta 40 and
// pivot 0.5 the offsets are -10 and 30; setting the minimum to 0 gives delta 30 and anchored 15,
// so the maximum is still 30.
void RectTransform::SetOffsetMin(Vector2 v) {
  Sync();
  const Vector2 d = v - offsetMin();
  sizeDelta_ -= d;
  anchoredPosition_ += Mul(d, Vector2{1, 1} - pivot_);
  Apply();
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Sync();
  const Vector2 d = v - offsetMax();
  sizeDelta_ += d;
  anchoredPosition_ += Mul(d, pivot_);
  Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Sync();
  const Vector2 parent = ParentRect().size();
  // The anchors already supply part of the size: 150 in a parent of 200 with a span of 0.5 needs a
  // delta of 50, and a size below 100 makes it negative.
  if (axis == Axis::Horizontal) sizeDelta_.x = size - parent.x * (anchorMax_.x - anchorMin_.x);
  else sizeDelta_.y = size - parent.y * (anchorMax_.y - anchorMin_.y);
  Apply();
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
  const Rect r = rect();
  out[0] = {r.x, r.y, 0};
  out[1] = {r.x, r.yMax(), 0};
  out[2] = {r.xMax(), r.yMax(), 0};
  out[3] = {r.xMax(), r.y, 0};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  GetLocalCorners(out);
  for (int i = 0; i < 4; ++i) out[i] = TransformPoint(out[i]);
}

}  // namespace engine::ui
