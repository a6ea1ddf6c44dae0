// Layout: how UI elements tell their sizes and how controllers use them.
//
// An element (Text, Image, a layout group) reports min, preferred and flexible
// sizes per axis; a controller (layout groups, ContentSizeFitter) sets sizes and
// positions of rectangles from them. The UI part's layout pass runs in the Render
// phase, before drawing and before end-of-frame routines, so code that waits for
// the end of the frame sees texts sized to their content. The pass, per canvas:
// horizontal inputs bottom-up, horizontal controllers top-down, then the same for
// the vertical axis (heights of wrapped text depend on the widths just set).
// Code that needs sizes at once calls LayoutRebuilder::ForceRebuildLayoutImmediate.
#pragma once

namespace engine::ui {

class RectTransform;

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float minWidth() const { return 0.0f; }
  virtual float preferredWidth() const = 0;
  virtual float flexibleWidth() const { return -1.0f; }
  virtual float minHeight() const { return 0.0f; }
  virtual float preferredHeight() const = 0;
  virtual float flexibleHeight() const { return -1.0f; }
};

class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
  // Controllers of their own rectangle (fitters) run before those of children.
  virtual bool controlsSelf() const { return false; }
};

namespace LayoutUtility {
// The largest value any enabled element on the object reports (0 without one);
// flexible sizes below 0 count as 0.
float GetMinSize(const RectTransform& rect, int axis);
float GetPreferredSize(const RectTransform& rect, int axis);
float GetFlexibleSize(const RectTransform& rect, int axis);
inline float GetPreferredWidth(const RectTransform& r) { return GetPreferredSize(r, 0); }
inline float GetPreferredHeight(const RectTransform& r) { return GetPreferredSize(r, 1); }
}  // namespace LayoutUtility

namespace LayoutRebuilder {
// Runs the layout pass over the hierarchy of `root` now.
void ForceRebuildLayoutImmediate(RectTransform* root);
}  // namespace LayoutRebuilder

}  // namespace engine::ui
