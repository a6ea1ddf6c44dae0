/*
 * Reduces what an object's components report to one size per query, and runs the layout pass over
 * a hierarchy. The rebuild flattens the active rectangles into a parent-first list and uses it
 * twice per axis: backward to gather sizes, forward to set rectangles.
 */
#include "engine/ui/layout_utility.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {

template <class F>
float Largest(const RectTransform& rect, F value) {
  // Starting at 0 drops negative answers: reports of -1 and 2 give 2, and -1 alone gives 0.
  float best = 0.0f;
  for (auto& c : rect.gameObject()->components()) {
    if (!c->IsAlive() || !c->enabled()) continue;
    if (auto* e = dynamic_cast<ILayoutElement*>(c.get())) best = std::max(best, value(*e));
  }
  return best;
}

// Parents go in before their children, which RunAxis relies on. An inactive object drops its whole
// subtree, and so does a child that is not a RectTransform, even if rectangles lie below it.
void Collect(RectTransform* rt, std::vector<RectTransform*>& out) {
  if (!rt->gameObject()->activeInHierarchy()) return;
  out.push_back(rt);
  for (Transform* c : rt->children())
    if (auto* child = dynamic_cast<RectTransform*>(c)) Collect(child, out);
}

template <class F>
void ForEach(RectTransform* rt, F fn) {
  for (auto& c : rt->gameObject()->components())
    if (c->IsAlive() && c->enabled()) fn(c.get());
}

void RunAxis(const std::vector<RectTransform*>& order, int axis) {
  // Backward, every descendant comes before its ancestors, so a group finds its children's inputs
  // ready.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    ForEach(*it, [axis](Component* c) {
      if (auto* e = dynamic_cast<ILayoutElement*>(c))
        axis == 0 ? e->CalculateLayoutInputHorizontal() : e->CalculateLayoutInputVertical();
    });
  }
  for (RectTransform* rt : order) {
    // Controllers of the object's own rectangle go first, so a group on the same object divides
    // the new size and not the old one.
    for (bool self : {true, false}) {
      ForEach(rt, [axis, self](Component* c) {
        auto* l = dynamic_cast<ILayoutController*>(c);
        if (!l || l->controlsSelf() != self) return;
        axis == 0 ? l->SetLayoutHorizontal() : l->SetLayoutVertical();
      });
    }
  }
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& r, int axis) {
  return Largest(r, [axis](const ILayoutElement& e) { return axis == 0 ? e.minWidth() : e.minHeight(); });
}
float LayoutUtility::GetPreferredSize(const RectTransform& r, int axis) {
  return Largest(r, [axis](const ILayoutElement& e) {
    // A preferred size never falls below the same element's minimum: min 50 with preferred 30
    // counts as 50.
    return axis == 0 ? std::max(e.minWidth(), e.preferredWidth()) : std::max(e.minHeight(), e.preferredHeight());
  });
}
float LayoutUtility::GetFlexibleSize(const RectTransform& r, int axis) {
  return Largest(r, [axis](const ILayoutElement& e) { return axis == 0 ? e.flexibleWidth() : e.flexibleHeight(); });
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
  if (!root) return;
  std::vector<RectTransform*> order;
  Collect(root, order);
  RunAxis(order, 0);
  RunAxis(order, 1);
}

}  // namespace engine::ui
