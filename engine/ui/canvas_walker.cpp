/*
 * Walks a canvas's objects depth first and hands each live, enabled graphic to the visitor with
 * the state gathered on the way down. The starting state comes from the groups above the canvas,
 * and each object then folds in its own groups and mask.
 */
#include "engine/ui/canvas_walker.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask_2d.h"

namespace engine::ui {
namespace {

// The state is passed by value, so what one child adds to it never reaches its siblings.
void Walk(const GameObject* go, const Canvas& root, WalkState state, const std::function<void(Graphic&, const WalkState&)>& visit) {
  if (!go->activeInHierarchy() || !go->IsAlive()) return;
  // The walked canvas is exempt, since it draws itself and would otherwise end its own walk here.
  if (go != root.gameObject()) {
    const Canvas* nested = go->GetComponent<Canvas>();
    if (nested && nested->enabled() && nested->drawsItself()) return;
  }
  // Groups are folded in before any graphic is visited, so a group listed after a graphic on the
  // same object still affects it.
  for (auto& c : go->components()) {
    if (!c->IsAlive() || !c->enabled()) continue;
    if (auto* g = dynamic_cast<CanvasGroup*>(c.get())) {
      // With 0.5 inherited and 0.8 here the result is 0.4, or 0.8 when parents are ignored.
      state.alpha = g->ignoreParentGroups ? g->alpha : state.alpha * g->alpha;
      state.blocksRaycasts = g->ignoreParentGroups ? g->blocksRaycasts : state.blocksRaycasts && g->blocksRaycasts;
    }
  }
  // A mask clips the graphic on its own object as well as those below.
  if (const RectMask2D* m = go->GetComponent<RectMask2D>(); m && m->enabled()) state.masks.push_back(m);
  for (auto& c : go->components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && c->IsAlive() && c->enabled()) visit(*g, state);
  for (const Transform* t : go->transform()->children()) Walk(t->gameObject(), root, state, visit);
}

}  // namespace

void WalkCanvas(const Canvas& canvas, const std::function<void(Graphic&, const WalkState&)>& visit) {
  // Groups above the canvas still count (a canvas inside a faded panel).
  const GameObject* go = canvas.gameObject();
  WalkState start;
  if (const Transform* p = go->transform()->parent()) {
    const CanvasGroup::Effect e = CanvasGroup::At(p->gameObject());
    start.alpha = e.alpha;
    start.blocksRaycasts = e.blocksRaycasts;
  }
  Walk(go, canvas, start, visit);
}

}  // namespace engine::ui
