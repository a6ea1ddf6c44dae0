// RectTransform: the placement of a UI object as a rectangle in its parent's
// rectangle.
//
// The rectangle is given by anchors (fractions of the parent's rectangle), a
// pivot (a fraction of its own), the anchored position (pivot relative to the
// anchor reference point) and the size delta (size beyond the anchors' span).
// The local position of the Transform is derived from those and kept in step:
// a change of this rectangle moves and resizes the children at once. A local or
// world position written through Transform (tweens, SetPosition, SetParent with
// the world position kept) becomes the new anchored position; a re-parent that
// keeps local values keeps the anchored position instead. A parent that is not a
// RectTransform counts as a zero rectangle at its origin.
//
// An object gets one through GameObject::ReplaceTransform (scene data does it for
// a "RectTransform" entry). Touched by whoever sets it and by the UI part's
// layout pass (Render phase); safe to change from any hook or callback.
#pragma once

#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace engine::ui {

class RectTransform : public engine::Transform {
 public:
  enum class Axis { Horizontal, Vertical };

  RectTransform();

  Vector2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 v);
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 v);
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 v);
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 v);
  Vector3 anchoredPosition3D() const;
  void SetAnchoredPosition3D(Vector3 v);
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 v);
  // Corner offsets from the anchors: lower-left and upper-right.
  Vector2 offsetMin() const;
  void SetOffsetMin(Vector2 v);
  Vector2 offsetMax() const;
  void SetOffsetMax(Vector2 v);

  // The rectangle in local space: (-pivot * size, size).
  Rect rect() const;
  // Corners in local and world space: bottom-left, top-left, top-right, bottom-right.
  void GetLocalCorners(Vector3 out[4]) const;
  void GetWorldCorners(Vector3 out[4]) const;
  // Sets the size along one axis, keeping the anchors (as layout does).
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // Brings the derived local position up to date after outside changes (a new
  // parent); the UI part runs it over each canvas before events and drawing.
  void Sync();

 protected:
  // A local position written from outside becomes the new anchored position.
  void OnLocalPositionSet() override;

 private:
  Rect ParentRect() const;
  Vector2 AnchorReference(const Rect& parent) const;
  // Recomputes the local position from the anchors and tells the children.
  void Apply();
  void AdoptOutsideChanges(const Rect& parentAtWrite);
  void OnParentRectChanged(const Rect& oldParentRect);
  void NotifyChildren(const Rect& oldRect);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_{};
  Vector2 sizeDelta_{100.0f, 100.0f};
  // What this component last wrote, to tell outside writes apart.
  Vector3 writtenLocal_{};
  const Transform* writtenParent_ = nullptr;
  Rect lastRect_{};
  bool writing_ = false;
};

}  // namespace engine::ui
