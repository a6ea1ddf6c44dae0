/*
 * Lays out child rectangles in a row or column, one axis at a time. The CalculateLayoutInput
 * methods first sum or maximise the children's sizes into totals_; SetChildrenAlongAxis then
 * divides the group's actual size by those totals and has PlaceChild write the result. The totals
 * for an axis must therefore be computed before its children are placed, with the same children
 * and settings. Both steps treat the stacking axis and the axis across it differently.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {

float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAxis(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

}  // namespace

// Inactive, dead and non-RectTransform children take no space. Measuring and placing both use this
// list, so they agree on membership and order.
std::vector<RectTransform*> HorizontalOrVerticalLayoutGroup::Children() const {
  std::vector<RectTransform*> out;
  for (Transform* c : transform()->children()) {
    auto* rt = dynamic_cast<RectTransform*>(c);
    if (rt && rt->gameObject()->activeInHierarchy() && rt->IsAlive()) out.push_back(rt);
  }
  if (reverseArrangement) std::reverse(out.begin(), out.end());
  return out;
}

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis) const {
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  Sizes s;
  if (control) {
    s = {LayoutUtility::GetMinSize(child, axis), LayoutUtility::GetPreferredSize(child, axis), LayoutUtility::GetFlexibleSize(child, axis)};
  } else {
    // A child whose size is not controlled counts with its present size as both minimum and
    // preferred.
    s.min = s.preferred = Axis(child.sizeDelta(), axis);
  }
  // Forced expansion gives the child at least one share of spare space; a larger flexible size is
  // kept.
  if (expand) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}

float HorizontalOrVerticalLayoutGroup::Alignment(int axis) const {
  const int a = static_cast<int>(childAlignment);
  return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

// With size 200, padding 10 on both sides and 100 required, the surplus is 80; centred, the
// content starts at 10 + 40 = 50.
float HorizontalOrVerticalLayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
  const auto* rt = static_cast<const RectTransform*>(transform());
  const float required = requiredWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
  const float surplus = Axis(rt->rect().size(), axis) - required;
  return (axis == 0 ? padding.left : padding.top) + surplus * Alignment(axis);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) {
  const float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  const bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
  // True when the axis runs across the stacking direction: y for a row, x for a column. The
  // largest child then decides the size, instead of the sum.
  const bool across = vertical_ != (axis == 1);
  Sizes t{pad, pad, 0.0f};
  const auto children = Children();
  for (RectTransform* c : children) {
    const Sizes s = ChildSizes(*c, axis);
    const float scale = useScale ? Axis(Vector2(c->localScale()), axis) : 1.0f;
    if (across) {
      t.min = std::max(s.min * scale + pad, t.min);
      t.preferred = std::max(s.preferred * scale + pad, t.preferred);
      t.flexible = std::max(s.flexible, t.flexible);
    } else {
      t.min += s.min * scale + spacing;
      t.preferred += s.preferred * scale + spacing;
      t.flexible += s.flexible;
    }
  }
  // The loop adds one spacing per child, but there is one gap fewer. An empty group keeps just its
  // padding.
  if (!across && !children.empty()) {
    t.min -= spacing;
    t.preferred -= spacing;
  }
  t.preferred = std::max(t.min, t.preferred);
  totals_[axis] = t;
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputHorizontal() { CalcAlongAxis(0); }
void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1); }

void HorizontalOrVerticalLayoutGroup::PlaceChild(RectTransform& child, int axis, float pos, float size, bool setSize) const {
  // Anchor the axis to the left (x) or top (y) edge, as the group measures from there.
  Vector2 amin = child.anchorMin(), amax = child.anchorMax();
  SetAxis(amin, axis, axis == 0 ? 0.0f : 1.0f);
  SetAxis(amax, axis, axis == 0 ? 0.0f : 1.0f);
  child.SetAnchorMin(amin);
  child.SetAnchorMax(amax);
  Vector2 sd = child.sizeDelta();
  if (setSize) SetAxis(sd, axis, size);
  child.SetSizeDelta(sd);
  const float s = Axis(sd, axis);
  const float scale = (axis == 0 ? childScaleWidth : childScaleHeight) ? Axis(Vector2(child.localScale()), axis) : 1.0f;
  Vector2 ap = child.anchoredPosition();
  const float pivot = Axis(child.pivot(), axis);
  // Positions are measured from the left or top edge to the child's near edge, while
  // anchoredPosition refers to the pivot and y points up. For pos 10, size 40, pivot 0.5 and scale
  // 1, x is 30 and y is -30.
  SetAxis(ap, axis, axis == 0 ? pos + s * pivot * scale : -pos - s * (1.0f - pivot) * scale);
  child.SetAnchoredPosition(ap);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
  const auto* rt = static_cast<const RectTransform*>(transform());
  const float size = Axis(rt->rect().size(), axis);
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
  const float alignment = Alignment(axis);
  const auto children = Children();
  auto scaleOf = [&](RectTransform* c) { return useScale ? Axis(Vector2(c->localScale()), axis) : 1.0f; };
  if (vertical_ != (axis == 1)) {
    const float inner = size - (axis == 0 ? padding.horizontal() : padding.vertical());
    for (RectTransform* c : children) {
      const Sizes s = ChildSizes(*c, axis);
      // With inner 180, minimum 20 and preferred 50, a rigid child gets 50 and a flexible one 180.
      const float required = std::clamp(inner, s.min, s.flexible > 0 ? size : s.preferred);
      const float start = StartOffset(axis, required * scaleOf(c));
      // A child that keeps its own size is aligned within the slot instead of filling it.
      const float offset = control ? 0.0f : (required - Axis(c->sizeDelta(), axis)) * alignment;
      PlaceChild(*c, axis, start + offset, required, control);
    }
    return;
  }
  float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
  float flexMultiplier = 0.0f;
  const Sizes& t = totals_[axis];
  const float surplus = size - t.preferred;
  if (surplus > 0) {
    // With nothing flexible, the children move as one block. The preferred total already contains
    // the padding, which StartOffset adds again, so it is taken off here.
    if (t.flexible == 0) pos = StartOffset(axis, t.preferred - (axis == 0 ? padding.horizontal() : padding.vertical()));
    else if (t.flexible > 0) flexMultiplier = surplus / t.flexible;
  }
  // Below the preferred size, children shrink evenly towards their minimum: totals of 100 and 200
  // in a size of 150 give 0.5. The test avoids dividing by zero when both totals are equal.
  const float lerp = t.min != t.preferred ? std::clamp((size - t.min) / (t.preferred - t.min), 0.0f, 1.0f) : 0.0f;
  for (RectTransform* c : children) {
    const Sizes s = ChildSizes(*c, axis);
    // A surplus of 60 over 3 flexible shares gives 20 per share, so children with 1 and 2 shares
    // grow by 20 and 40.
    const float childSize = s.min + (s.preferred - s.min) * lerp + s.flexible * flexMultiplier;
    const float offset = control ? 0.0f : (childSize - Axis(c->sizeDelta(), axis)) * alignment;
    PlaceChild(*c, axis, pos + offset, childSize, control);
    pos += childSize * scaleOf(c) + spacing;
  }
}

}  // namespace engine::ui
