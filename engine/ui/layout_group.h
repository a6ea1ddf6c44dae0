// Layout groups: place the active children of a rectangle in a row or a column.
//
// HorizontalOrVerticalLayoutGroup reports the sizes its children need (as a
// layout element) and sets their rectangles (as a layout controller), with the
// usual rules: padding, spacing, child alignment, control of the children's
// sizes (their preferred sizes when on, their own sizes when off), forced
// expansion into spare room, and the children's scale when asked. Children are
// anchored to the group's top-left corner on the axes it controls. Runs in the
// UI layout pass (see layout_utility.h).
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_codecs.h"
#include "engine/text/text_layout.h"
#include "engine/ui/layout_utility.h"

namespace engine::ui {

class RectTransform;
using TextAnchor = engine::text::TextAnchor;

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
  constexpr bool operator==(const RectOffset&) const = default;
};

class HorizontalOrVerticalLayoutGroup : public engine::Component, public ILayoutElement, public ILayoutController {
 public:
  RectOffset padding;
  float spacing = 0.0f;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool reverseArrangement = false;
  bool childControlWidth = true;
  bool childControlHeight = true;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool childScaleWidth = false;
  bool childScaleHeight = false;

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  float minWidth() const override { return totals_[0].min; }
  float preferredWidth() const override { return totals_[0].preferred; }
  float flexibleWidth() const override { return totals_[0].flexible; }
  float minHeight() const override { return totals_[1].min; }
  float preferredHeight() const override { return totals_[1].preferred; }
  float flexibleHeight() const override { return totals_[1].flexible; }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1); }

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  struct Sizes { float min = 0, preferred = 0, flexible = 0; };
  std::vector<RectTransform*> Children() const;
  Sizes ChildSizes(const RectTransform& child, int axis) const;
  float StartOffset(int axis, float requiredWithoutPadding) const;
  float Alignment(int axis) const;
  void CalcAlongAxis(int axis);
  void SetChildrenAlongAxis(int axis);
  void PlaceChild(RectTransform& child, int axis, float pos, float size, bool setSize) const;

  bool vertical_;
  Sizes totals_[2];
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace engine::ui

// Padding in scene data: [left, right, top, bottom] or {"left": .., ...}.
template <>
struct engine::FieldCodec<engine::ui::RectOffset> {
  static void Read(engine::ui::RectOffset& o, const Json& j, FieldLoader&) {
    if (j.is_array()) {
      o = {static_cast<int>(JsonFloat(j, 0, static_cast<float>(o.left))), static_cast<int>(JsonFloat(j, 1, static_cast<float>(o.right))),
           static_cast<int>(JsonFloat(j, 2, static_cast<float>(o.top))), static_cast<int>(JsonFloat(j, 3, static_cast<float>(o.bottom)))};
    } else if (j.is_object()) {
      o = {j.value("left", o.left), j.value("right", o.right), j.value("top", o.top), j.value("bottom", o.bottom)};
    }
  }
  static void Copy(engine::ui::RectOffset& d, const engine::ui::RectOffset& s, const CloneMap&) { d = s; }
};
