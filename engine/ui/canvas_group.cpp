/*
 * Answers one query by climbing from the object to the top of its hierarchy and folding in each
 * enabled group; a null object yields the defaults.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"

namespace engine::ui {

CanvasGroup::Effect CanvasGroup::At(const GameObject* go) {
  Effect e;
  for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    bool stop = false;
    for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      e.alpha *= g->alpha;
      e.interactable = e.interactable && g->interactable;
      e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
      // The flag ends the climb only after this object's other groups are folded in.
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) break;
  }
  return e;
}

}  // namespace engine::ui
