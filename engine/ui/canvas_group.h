// CanvasGroup: alpha, interactability and raycast blocking for a whole subtree.
// Alphas multiply down the hierarchy; a group with ignoreParentGroups stops the
// walk at itself. Read when drawing, raycasting and by widgets' IsInteractable.
#pragma once

#include "engine/core/component.h"

namespace engine::ui {

class CanvasGroup : public engine::Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // The values in force at an object: product of alphas, and of the two flags.
  struct Effect { float alpha = 1.0f; bool interactable = true; bool blocksRaycasts = true; };
  static Effect At(const GameObject* go);
};

}  // namespace engine::ui
