/*
 * Shows a position as a row of toggles cloned from one template, with the toggle at the current
 * index switched on.
 */
#include "scenes/home/dot_navigation.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace MoreApp {

void DotNavigation::Init(int count) {
  if (!dotTemplate) return;
  engine::GameObject* original = dotTemplate->gameObject();
  original->SetActive(false);
  for (int i = 0; i < count; ++i) {
    // Copies are appended to _toggleList, so call Clear before a second Init or the earlier dots
    // stay in the row.
    engine::GameObject* dot = engine::Instantiate(original, original->transform()->parent());
    dot->SetActive(true);
    _toggleList.emplace_back(dot->GetComponent<engine::ui::Toggle>());
  }
  On(0);
}

// An index outside the list switches every dot off.
void DotNavigation::On(int idx) {
  for (size_t i = 0; i < _toggleList.size(); ++i)
    if (engine::ui::Toggle* t = _toggleList[i].Get()) t->SetIsOn(static_cast<int>(i) == idx);
}

void DotNavigation::Clear() {
  for (const engine::Ref<engine::ui::Toggle>& t : _toggleList)
    if (t) engine::Destroy(t->gameObject());
  _toggleList.clear();
}

}  // namespace MoreApp
